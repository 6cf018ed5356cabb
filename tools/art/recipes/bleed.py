"""Bleeds: each backdrop's art continued past the 768 x 1024 design area, for
screens of other shapes than 3:4 under the fit layout. The game draws a
bleed over the whole screen, at twice its pixel size, on its backdrop's place:
a frame with the backdrop's own place left empty, so what waits off the
design area (panels, tools sliding in) stays out of sight as on a 3:4 screen.

A bleed draws the backdrop's surroundings on from the backdrop's own pieces:
the wall with its motif, panelling and rail, floor, a ceiling with lamps
above, the things standing by the edge (plant, chair) whole; the desk's top
and front with drawers, cupboards and a rug; the patient choice's stage; the
map's hills, path and sky; the close-ups' own scenes. Never a copy of
something the player treats. It then takes the backdrop's own pixels inside
(the outer INSET units stay the room's, as a backdrop's outline along its
edge would show as a seam), is halved in resolution, as only the screen's
rims show it, and is emptied inside but for the rim and GUARD texels of the
backdrop: the game draws no more of it than its rim, and what smoothing
reads beyond that must be the backdrop's own colours."""

import math

import cairo
import numpy as np

import artlib as A
from artlib import Entry

from . import common, level1, level2, level3, level4, level6, menus

# Past the design area on each side, in design units: 16:9 landscape needs
# 526 to the left and right, a 9:21 phone 384 above and below.
MARGIN_X, MARGIN_Y = 576, 448
BLEED_SCALE = 2
INSET = BLEED_SCALE
GUARD = 2
BOX_W, BOX_H = 768, 1024


def _backdrop(file):
    for mod in (menus, level1, level2, level3, level4, level6, common):
        for e in getattr(mod, "ENTRIES", []):
            if e.file == file:
                return e
    raise KeyError(file)


def _premultiplied(surf):
    surf.flush()
    w, h = surf.get_width(), surf.get_height()
    buf = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, surf.get_stride())
    return buf[:, :w * 4].reshape(h, w, 4).copy()


def _paint(ctx, arr):
    h, w = arr.shape[:2]
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_ARGB32, w)
    data = np.zeros((h, stride), dtype=np.uint8)
    data[:, :w * 4] = arr.reshape(h, w * 4)
    surf = cairo.ImageSurface.create_for_data(bytearray(data.tobytes()), cairo.FORMAT_ARGB32, w, h, stride)
    ctx.set_source_surface(surf, 0, 0)
    ctx.paint()


def _halve(arr):
    h, w = arr.shape[:2]
    quads = arr.astype(np.uint32).reshape(h // 2, 2, w // 2, 2, 4)
    return ((quads.sum(axis=(1, 3)) + 2) // 4).astype(np.uint8)


# --- the rooms carried on: the backdrops' own wall, panelling and floor,
# drawn in the design area's pixels (y down) over the whole bleed, so they
# meet the backdrop's edges where it ends ---

X0, X1 = -MARGIN_X, BOX_W + MARGIN_X
Y0, Y1 = -MARGIN_Y, BOX_H + MARGIN_Y


def wall(ctx, wall_h, top, bottom, motif, step, base=None):
    """A.wallpaper's wall, its motif rows and stripes carried on every way."""
    if base:
        ctx.rectangle(X0, Y0, X1 - X0, Y1 - Y0)
        ctx.set_source(A.vgrad(0, BOX_H, *base))
        ctx.fill()
    ctx.rectangle(X0, Y0, X1 - X0, wall_h - Y0)
    ctx.set_source(A.vgrad(0, wall_h, A.lighten(top, 0.35), bottom))
    ctx.fill()
    for j in range(Y0 // step - 1, int(wall_h) // step + 1):
        y = step // 2 + j * step
        if y >= wall_h:
            continue
        for i in range(X0 // step - 2, X1 // step + 2):
            x = step // 2 + (step // 2 if j % 2 else 0) + i * step
            if motif == "plus":
                A.plus_path(ctx, x, y, step * 0.2, 0.34)
            elif motif == "dot":
                A.circle(ctx, x, y, step * 0.05)
            elif motif == "heart":
                A.heart_path(ctx, x, y, step * 0.2)
            ctx.set_source_rgba(1, 1, 1, 0.45)
            ctx.fill()
    for k in range(X0 // (2 * step) - 1, X1 // (2 * step) + 1):
        ctx.rectangle(k * 2 * step, Y0, step * 0.5, wall_h - Y0)
        ctx.set_source_rgba(1, 1, 1, 0.12)
        ctx.fill()


def panelling(ctx, y0, y1, colour):
    """A.wainscot, its four panels repeated on either side under one rail
    (each copy's rail would end in an outline on the design area's edge)."""
    for dx in (-2 * BOX_W, -BOX_W, 0, BOX_W, 2 * BOX_W):
        ctx.save()
        ctx.translate(dx, 0)
        A.wainscot(ctx, BOX_W, y0, y1, colour)
        ctx.restore()
    rail(ctx, y0 - 10, 20)


def rail(ctx, y, h):
    """A chair rail across the whole bleed, outlined along its length only."""
    ctx.rectangle(X0 - 10, y, X1 - X0 + 20, h)
    A.fill_stroke(ctx, A.vgrad(y, y + h, "white", "grey_light"), width=3)


def tiled(ctx, y0, y1, colour, grout, size=48):
    """_kit.tiles carried on either side."""
    ctx.rectangle(X0, y0, X1 - X0, y1 - y0)
    A.set_paint(ctx, grout)
    ctx.fill()
    for j, y in enumerate(range(int(y0), int(y1), size)):
        for x in range(-size // 2 * (j % 2) + (X0 // size - 1) * size, X1 + size, size):
            A.rounded_rect(ctx, x + 2, y + 2, size - 4, min(size - 4, y1 - y - 2), 6)
            ctx.set_source(A.vgrad(y, y + size, A.lighten(colour, 0.4), colour))
            ctx.fill()


def floor(ctx, y0, colour="floor", planks=True):
    """A.floor (or a plain floor) carried on to the sides and down: its
    boards fan out from the design area's middle as they do inside it."""
    ctx.rectangle(X0, y0, X1 - X0, Y1 - y0)
    if planks:
        ctx.set_source(A.vgrad(y0, BOX_H, A.lighten(colour, 0.1), A.darken(colour, 0.1)))
    else:
        ctx.set_source(A.vgrad(y0, BOX_H, colour, colour + "_dark"))
    ctx.fill()
    if not planks:
        return
    cx = BOX_W / 2
    reach = (Y1 - y0) / (BOX_H - y0)
    for i in range(-24, 25):
        ctx.new_path()
        ctx.move_to(cx + i * 60, y0)
        ctx.line_to(cx + i * 60 + i * 90 * reach, Y1)
        A.stroke(ctx, A.alpha(A.darken(colour, 0.25), 0.5), 2)
    yy, k = y0, 0
    while yy < Y1:
        yy += 24 + k * 10
        k += 1
        ctx.new_path()
        ctx.move_to(X0, yy)
        ctx.line_to(X1, yy)
        A.stroke(ctx, A.alpha(A.darken(colour, 0.2), 0.35), 2)


def _hill_side(ctx, x, y, dx, dy, out, c, wave, seed):
    """One hill band carried on from its edge point (x, y), leaving with the
    backdrop's own end slope (dx, dy) towards `out` (X0 or X1), then rolling."""
    sgn = 1 if out > x else -1
    k = 60.0 / abs(dx)
    ctx.new_path()
    ctx.move_to(x, y)
    pts = [(x, y)]
    step = 150
    for j in range(1, 6):
        pts.append((x + sgn * j * step, y + (wave if (j + seed) % 2 else -wave) + (5 * j if sgn > 0 else 0)))
    cx1, cy1 = x + dx * k, y + dy * k
    ctx.curve_to(cx1, cy1, pts[1][0] - sgn * 50, pts[1][1], *pts[1])
    for a, b in zip(pts[1:], pts[2:]):
        ctx.curve_to(a[0] + sgn * 50, a[1], b[0] - sgn * 50, b[1], *b)
    top = ctx.copy_path()
    ctx.line_to(pts[-1][0], Y1)
    ctx.line_to(x, Y1)
    ctx.close_path()
    ctx.set_source(A.vgrad(y - 60, BOX_H, A.lighten(c, 0.15), c))
    ctx.fill()
    ctx.append_path(top)
    A.stroke(ctx, "outline", 3)
    return pts


def hills(ctx):
    """The level map's sky, clouds and hills carried on: each band leaves the
    design area with its own slope and rolls on with trees and flowers; the
    path runs on down past the bottom edge."""
    ctx.rectangle(X0, Y0, X1 - X0, Y1 - Y0)
    ctx.set_source(A.vgrad(0, BOX_H, "sky", "green_light", mid="sky_light"))
    ctx.fill()
    # a sky with something in it above the design area, and clouds at the sides
    ctx.new_path()
    A.circle(ctx, 610, -250, 56)
    A.fill_stroke(ctx, A.rad(600, -262, 60, [(0, "yellow_light"), (1, "yellow")]))
    for (cx, cy, s_) in ((-300, 60, 100), (1090, 110, 90), (-170, -200, 80), (960, -250, 70),
                         (180, -120, 90), (430, -300, 70), (690, -90, 60), (60, -380, 60), (-420, 300, 70),
                         (1200, 330, 80), (300, -420, 50)):
        A.cloud(ctx, cx, cy, s_, 0.95)
    for (bx, by) in ((330, -180), (360, -200), (520, -140), (-250, 180), (1020, 240)):
        ctx.new_path()
        ctx.move_to(bx - 12, by)
        ctx.curve_to(bx - 8, by - 8, bx - 3, by - 8, bx, by)
        ctx.curve_to(bx + 3, by - 8, bx + 8, by - 8, bx + 12, by)
        A.stroke(ctx, "outline", 3)
    bands = ((330, A.mix("green_light", "sky", 0.35)), (430, "green_light"),
             (620, A.mix("green_light", "green", 0.5)), (820, "green"))
    for i, (y, c) in enumerate(bands):
        # the backdrop's end slopes: (200, -60 + 10 i) at its left, (148, 40) at its right
        left = _hill_side(ctx, 0, y, -200, 60 - 10 * i, X0, c, 24 + 6 * i, i)
        right = _hill_side(ctx, BOX_W, y - 10, 148, 40, X1, c, 24 + 6 * i, i + 1)
        for side, pts in ((-1, left), (1, right)):
            for j, (px_, py_) in enumerate(pts[1:5]):
                if (i + j) % 2 == 0 and i > 0:
                    menus.tree(ctx, px_ + side * 40, py_ + 110 + 20 * i, 0.55 + 0.12 * i, seed=7 + i * 5 + j)
                for f in range(3):
                    fx, fy = px_ - side * (30 + f * 38), py_ + 60 + ((f * 37 + j * 11) % 50)
                    for k in range(5):
                        a = k * 2 * 3.14159 / 5
                        A.circle(ctx, fx + 7 * math.cos(a), fy + 7 * math.sin(a), 6)
                        A.fill_stroke(ctx, ["pink", "yellow", "white", "purple_light"][(f + j + i) % 4], width=2)
                    A.circle(ctx, fx, fy, 5)
                    A.set_paint(ctx, "orange")
                    ctx.fill()
    # the front hill under the design area, then the path on down from where it leaves it (252, h + 40)
    ctx.rectangle(0, BOX_H - 4, BOX_W, Y1 - BOX_H + 4)
    ctx.set_source(A.vgrad(760, BOX_H, A.lighten("green", 0.15), "green"))
    ctx.fill()
    pts = [(230, Y1 + 40), (262, BOX_H + 220), (252, BOX_H + 40), menus.LEVEL_AT[0]]
    for wdt, color in ((92, "outline"), (84, "yellow_light"), (6, None)):
        ctx.new_path()
        A.smooth_open(ctx, pts)
        if color is None:
            ctx.set_dash([18, 22])
            A.stroke(ctx, A.alpha("white", 0.9), wdt)
            ctx.set_dash([])
        else:
            A.stroke(ctx, color, wdt)
    for (tx, ty, s_, seed) in ((560, BOX_H + 250, 0.9, 11), (90, BOX_H + 330, 0.8, 12), (660, BOX_H + 430, 0.75, 13),
                               (420, BOX_H + 400, 0.7, 14), (-120, BOX_H + 200, 0.8, 15), (900, BOX_H + 300, 0.8, 16)):
        menus.tree(ctx, tx, ty, s_, seed)
    for j in range(40):
        fx, fy = -500 + (j * 197) % 1800, BOX_H + 30 + (j * 83) % 400
        if 180 < fx < 330:
            continue
        for k in range(5):
            a = k * 2 * math.pi / 5
            A.circle(ctx, fx + 7 * math.cos(a), fy + 7 * math.sin(a), 6)
            A.fill_stroke(ctx, ["pink", "yellow", "white", "purple_light"][j % 4], width=2)
        A.circle(ctx, fx, fy, 5)
        A.set_paint(ctx, "orange")
        ctx.fill()




def plant(seed):
    """_kit.clinic_room's plant by the right edge (its seed the room's), drawn
    whole so its leaves and shadow run on past the design area."""
    return lambda ctx: A.potted_plant(ctx, 690, 900, 0.9, pot="orange", seed=seed)


def chair(colour):
    """The exam armchair of levels 1 and 4, whose shadow reaches the edge."""
    return lambda ctx: level1.armchair(ctx, 585, 360, 840, color=colour)


def clinic(wall_, wall2, motif, wains, tiles=None, props=()):
    """_kit.clinic_room's wall, panelling (or tiles) and floor, and the
    backdrop's things near its edges (props, drawn in its pixels) whole."""
    def draw(ctx):
        wall(ctx, 640, wall_, wall2, motif, 64, base=(A.lighten(wall_, 0.2), wall2))
        ceiling(ctx, wall2)
        panelling(ctx, 560, 760, wains)
        if tiles:
            tiled(ctx, 570, 760, *tiles)
            rail(ctx, 560, 12)
        floor(ctx, 760)
        for p_ in props:
            p_(ctx)
    return draw


CEILING_Y = -262


def ceiling(ctx, shade, lamp_x=(200, 570)):
    """Above the wall on tall screens: a cornice, the ceiling and pendant
    lamps hanging into the wall's top (clear of the heads-up buttons'
    corner)."""
    ctx.rectangle(X0, Y0, X1 - X0, CEILING_Y - Y0)
    ctx.set_source(A.vgrad(Y0, CEILING_Y, A.lighten(shade, 0.6), A.lighten(shade, 0.3)))
    ctx.fill()
    # its boards, running away from the viewer
    for i in range(-30, 31):
        ctx.new_path()
        ctx.move_to(BOX_W / 2 + i * 64, CEILING_Y)
        ctx.line_to(BOX_W / 2 + i * 40, Y0)
        A.stroke(ctx, A.alpha(A.darken(shade, 0.2), 0.35), 2)
    ctx.rectangle(X0, CEILING_Y, X1 - X0, 24)
    A.fill_stroke(ctx, A.vgrad(CEILING_Y, CEILING_Y + 24, "white", "grey_light"), width=3)
    ctx.rectangle(X0, CEILING_Y + 24, X1 - X0, 8)
    A.fill_stroke(ctx, "white", width=2)
    for i, x in enumerate(tuple(lamp_x) + (-330, BOX_W + 330)):
        y = -150 + (i % 2) * 20
        ctx.new_path()
        ctx.move_to(x, CEILING_Y + 32)
        ctx.line_to(x, y - 40)
        A.stroke(ctx, "outline", 3)
        ctx.new_path()
        A.ellipse(ctx, x, y + 8, 60, 40)
        ctx.set_source(A.rad(x, y + 8, 60, [(0, A.alpha("yellow_light", 0.55)), (1, A.alpha("yellow_light", 0.0))]))
        ctx.fill()

        def shade_path(c, x=x, y=y):
            c.new_sub_path()
            c.move_to(x - 46, y)
            c.curve_to(x - 40, y - 44, x + 40, y - 44, x + 46, y)
            c.close_path()
        A.shape_fill(ctx, shade_path, A.vgrad(y - 40, y, A.lighten(shade, 0.1), A.darken(shade, 0.15)),
                     shadow=True, shadow_kw=dict(dy=4, blur=4, alpha_=0.2))
        A.ellipse(ctx, x, y + 2, 16, 10)
        A.fill_stroke(ctx, "yellow_light", width=2.5)


def title_room(ctx):
    wall(ctx, BOX_H, "sky", "blue_light", "plus", 72)
    ceiling(ctx, "blue_light", lamp_x=(230, 640))
    panelling(ctx, 700, 890, "teal_light")
    floor(ctx, 890)


def party_room(ctx):
    wall(ctx, BOX_H, "pink_light", A.mix("pink_light", "purple_light", 0.5), "heart", 70)
    ceiling(ctx, "purple_light", lamp_x=(150, 620))
    floor(ctx, menus.FLOOR_Y)
    # the bunting on along the wall: its curve repeats every screen's width, hung from the same points
    for dx in (-2 * BOX_W, -BOX_W, BOX_W, 2 * BOX_W):
        ctx.new_path()
        A.smooth_open(ctx, [(dx, 40), (dx + 192, 90), (dx + 384, 60), (dx + 576, 90), (dx + BOX_W, 40)])
        A.stroke(ctx, "outline", 3)
    colors = ["red", "yellow", "teal", "blue", "green", "orange", "purple"]
    for i in range(-24, 40):
        if 0 <= i < 16:
            continue
        t = (i + 0.5) / 16
        x = t * BOX_W
        y = 40 + 50 * math.sin(t * math.pi * 2) ** 2 * 0.9 + 8
        ctx.new_path()
        ctx.move_to(x - 20, y - 6)
        ctx.line_to(x + 20, y - 6)
        ctx.line_to(x, y + 34)
        ctx.close_path()
        A.fill_stroke(ctx, colors[i % len(colors)], width=3)


def level1_room(ctx):
    wall(ctx, BOX_H, "wall", "wall_dark", "plus", 64)
    ceiling(ctx, "teal_light")
    panelling(ctx, 610, 840, "teal_light")
    floor(ctx, 840, planks=False)
    chair("teal")(ctx)


def _knob(ctx, x, y, r=9):
    A.circle(ctx, x, y, r)
    A.fill_stroke(ctx, A.rad(x - 3, y - 3, r + 2, [(0, "yellow_light"), (1, "yellow_dark")]), width=2.5)


def rug(ctx, y0, y1):
    """A striped rug on the floor below the design area, wider than any screen."""
    A.rounded_rect(ctx, -420, y0, BOX_W + 840, y1 - y0 + 40, 30)
    A.fill_stroke(ctx, A.vgrad(y0, y1, "pink_light", "pink"), width=3)
    for k, c in enumerate(("white", "teal_light", "white")):
        yy = y0 + 20 + k * 22
        ctx.rectangle(-400, yy, BOX_W + 800, 8)
        A.set_paint(ctx, A.alpha(c, 0.7))
        ctx.fill()
    for x in range(-400, BOX_W + 420, 48):
        A.circle(ctx, x, y0 + 90, 6)
        A.set_paint(ctx, A.alpha("white", 0.7))
        ctx.fill()


def desk_front(ctx):
    """The desk carried on: its wooden top past the tray on either side (the
    tray ends inside the design area), then its front down to the screen's
    bottom: a lip, a row of drawers, cupboard doors, a plinth, the floor and
    a rug."""
    h = common.DESK_H
    top = 14
    A.soft_shadow(ctx, lambda c: c.rectangle(X0, top, X1 - X0, h - top), dy=-4, blur=8, alpha_=0.3)
    ctx.rectangle(X0, top, X1 - X0, h - top)
    ctx.set_source(A.vgrad(top, h, "wood_light", "wood_dark"))
    ctx.fill()
    ctx.new_path()
    ctx.move_to(X0, top)
    ctx.line_to(X1, top)
    A.stroke(ctx, "outline", A.OUTLINE_W)
    # the backdrop's grain runs from (0, yy) to (768, yy + 5); on past it
    for i, yy in enumerate((60, 96, 140, 176)):
        for pts in ([(X0, yy + 4), (-300, yy - 5 + i), (-120, yy + 3), (0, yy)],
                    [(BOX_W, yy + 5), (900, yy - 2 - i), (1100, yy + 6), (X1, yy)]):
            ctx.new_path()
            A.smooth_open(ctx, pts)
            A.stroke(ctx, A.alpha("wood_dark", 0.35), 2.5)
    ctx.rectangle(X0, top + 6, X1 - X0, 8)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()
    # the front: the top's thickness first, in the colour the design area ends with, then its lip
    ctx.rectangle(X0, h - INSET, X1 - X0, 18 + INSET)
    A.set_paint(ctx, "wood_dark")
    ctx.fill()
    lip = h + 18
    ctx.rectangle(X0, lip, X1 - X0, 16)
    A.fill_stroke(ctx, A.vgrad(lip, lip + 16, "wood", "wood_dark"), width=3)
    front_top, front_bottom = lip + 16, lip + 330
    ctx.rectangle(X0, front_top, X1 - X0, front_bottom - front_top)
    A.fill_stroke(ctx, A.vgrad(front_top, front_bottom, A.darken("wood", 0.05), A.darken("wood_dark", 0.1)), width=3)
    pitch = 192
    for k in range(X0 // pitch - 1, X1 // pitch + 1):
        x = k * pitch
        # drawers
        A.shape_fill(ctx, lambda c, x=x: A.rounded_rect(c, x + 12, front_top + 12, pitch - 24, 104, 14),
                     A.vgrad(front_top + 12, front_top + 116, A.lighten("wood_light", 0.1), "wood"), width=3,
                     shadow=True, shadow_kw=dict(dy=3, blur=3, alpha_=0.2))
        A.rounded_rect(ctx, x + 24, front_top + 22, pitch - 48, 10, 5)
        ctx.set_source_rgba(1, 1, 1, 0.3)
        ctx.fill()
        A.rounded_rect(ctx, x + pitch / 2 - 32, front_top + 58, 64, 16, 8)
        A.fill_stroke(ctx, A.vgrad(front_top + 58, front_top + 74, "yellow_light", "yellow_dark"), width=2.5)
        # cupboard doors under them, two to a drawer
        for j in range(2):
            dx = x + 12 + j * (pitch - 24) / 2
            dw = (pitch - 24) / 2 - 6
            A.rounded_rect(ctx, dx + j * 6, front_top + 132, dw, 170, 12)
            A.fill_stroke(ctx, A.vgrad(front_top + 132, front_top + 302, "wood_light", "wood"), width=3)
            A.rounded_rect(ctx, dx + j * 6 + 14, front_top + 148, dw - 28, 138, 8)
            A.stroke(ctx, A.alpha("wood_dark", 0.45), 3)
            _knob(ctx, dx + j * 6 + (dw - 16 if j == 0 else 16), front_top + 217, 8)
    plinth = front_bottom
    ctx.rectangle(X0, plinth, X1 - X0, 26)
    A.fill_stroke(ctx, A.vgrad(plinth, plinth + 26, "wood_dark", A.darken("wood_dark", 0.2)), width=3)
    A.soft_shadow(ctx, lambda c: c.rectangle(X0, plinth + 26, X1 - X0, 10), dy=6, blur=6, alpha_=0.3)
    ctx.rectangle(X0, plinth + 26, X1 - X0, h + MARGIN_Y - plinth)
    ctx.set_source(A.vgrad(plinth + 26, h + MARGIN_Y, A.lighten("floor", 0.1), "floor"))
    ctx.fill()
    for yy in range(plinth + 50, h + MARGIN_Y, 30):
        ctx.new_path()
        ctx.move_to(X0, yy)
        ctx.line_to(X1, yy)
        A.stroke(ctx, A.alpha(A.darken("floor", 0.2), 0.35), 2)
    rug(ctx, plinth + 60, h + MARGIN_Y)


def stage(ctx):
    """The patient choice's wavy band carried on to either side (its own
    picture, repeated) and, below it, the front of the stage the patients
    stand on: a rim, a skirt of pleats with stars, footlights, the floor."""
    e = _backdrop("Layer-34-copy-7.png")
    surf, c = A.canvas(e.w, e.h)
    e.draw(c, e.w, e.h)
    arr = _premultiplied(surf)
    # the band's closing outline at its two ends would show as seams
    arr[:, :6] = arr[:, 6:7]
    arr[:, -6:] = arr[:, -7:-6]
    for k in range(X0 // e.w - 1, X1 // e.w + 1):
        if k == 0:
            continue
        ctx.save()
        ctx.translate(k * e.w, 0)
        _paint(ctx, arr)
        ctx.restore()
    y = e.h
    ctx.rectangle(X0, y, X1 - X0, 24)
    A.fill_stroke(ctx, A.vgrad(y, y + 24, "yellow", "orange"), width=3)
    skirt = y + 24
    bottom = y + 300
    for i, x in enumerate(range(X0 - 48, X1 + 48, 48)):
        ctx.rectangle(x, skirt, 48, bottom - skirt)
        c_ = "pink" if i % 2 else "pink_light"
        ctx.set_source(A.lin(x, 0, x + 48, 0, [(0, A.darken(c_, 0.06)), (0.5, A.lighten(c_, 0.1)), (1, A.darken(c_, 0.06))]))
        ctx.fill()
    ctx.new_path()
    for i, x in enumerate(range(X0 - 48, X1 + 96, 96)):
        ctx.move_to(x, skirt)
        ctx.curve_to(x + 10, skirt + 40, x + 86, skirt + 40, x + 96, skirt)
    ctx.line_to(X1 + 96, skirt)
    ctx.close_path()
    A.fill_stroke(ctx, A.vgrad(skirt, skirt + 32, "yellow_light", "yellow"), width=3)
    for i, x in enumerate(range(X0, X1, 96)):
        A.star_path(ctx, x + 48, skirt + 120 + (30 if i % 2 else 0), 18)
        A.fill_stroke(ctx, "yellow", width=2.5)
    ctx.rectangle(X0, bottom, X1 - X0, 20)
    A.fill_stroke(ctx, A.vgrad(bottom, bottom + 20, "wood", "wood_dark"), width=3)
    for x in range(X0, X1, 128):
        A.ellipse(ctx, x + 64, bottom + 4, 20, 9)
        A.fill_stroke(ctx, A.rad(x + 64, bottom + 2, 20, [(0, "white"), (1, "yellow_light")]), width=2.5)
    ctx.rectangle(X0, bottom + 20, X1 - X0, e.h + MARGIN_Y - bottom)
    ctx.set_source(A.vgrad(bottom + 20, e.h + MARGIN_Y, A.lighten("floor", 0.1), "floor"))
    ctx.fill()
    rug(ctx, bottom + 60, e.h + MARGIN_Y)


def _hollowed(arr, above, w, h):
    """Empties the backdrop's own place in a halved bleed but for a rim of
    INSET units and, inside it, GUARD texels of the backdrop itself: the game
    draws no more of the bleed than the rim, and a smoothed texture read at
    the rim's inner edge takes in its next texels, which must be the
    backdrop's colours (an empty texel's colour is anything the palette
    chose, and drew a line along the edge)."""
    out = arr.copy()
    t = INSET // BLEED_SCALE + GUARD
    top = (above // BLEED_SCALE + t) if above else 0
    bottom = (above + h) // BLEED_SCALE - t
    left, right = MARGIN_X // BLEED_SCALE + t, (MARGIN_X + w) // BLEED_SCALE - t
    out[top:bottom, left:right] = 0
    return out


def _full(file, above, below, room=None):
    """The backdrop `file` with MARGIN_X to either side, `above` units up and
    `below` down, at full resolution: the room drawn on past it when given
    (the backdrop's own pixels inside but for INSET at its rim), else the
    backdrop mirrored at its sides and its top and bottom rows drawn on."""
    e = _backdrop(file)
    surf, ctx = A.canvas(e.w, e.h)
    e.draw(ctx, e.w, e.h)
    arr = _premultiplied(surf)
    if room:
        big, bctx = A.canvas(e.w + 2 * MARGIN_X, e.h + above + below)
        bctx.translate(MARGIN_X, above)
        room(bctx)
        out = _premultiplied(big)
        # the room's own rim: a backdrop's outline along its edge would show as a seam
        # (a band's top is its own edge: the room above it is another backdrop's)
        t = INSET if above else 0
        out[above + t:above + e.h - INSET, MARGIN_X + INSET:MARGIN_X + e.w - INSET] = arr[t:e.h - INSET, INSET:e.w - INSET]
    else:
        out = np.pad(arr, ((0, 0), (MARGIN_X, MARGIN_X), (0, 0)), mode="symmetric")
        out = np.pad(out, ((above, below), (0, 0), (0, 0)), mode="edge")
    return out


def under_the_lens(out, above):
    """The close-up's bleed dimmed as the magnifier's frame dims the design
    area, darkest at the top and clear above the desk, rim and all, so no edge
    shows where the design area ends."""
    y = np.arange(out.shape[0], dtype=np.float64) - above
    a = np.clip(0.45 * (1 - y / (BOX_H - 210)), 0, 0.45)[:, None, None]
    shade = np.array(A.col("shadow")[:3][::-1]) * 255     # premultiplied BGR
    dimmed = out[..., :3] * (1 - a) + shade * a * (out[..., 3:4] / 255.0)
    out[..., :3] = np.clip(dimmed + 0.5, 0, 255).astype(np.uint8)


def _desk_under(out, above, h):
    """A level's backdrop bleed where the desk lies over its bottom edge: the
    desk's own bottom colour, so where the two bleeds' soft inner edges
    overlap the backdrop's brighter rim does not show through as a line."""
    e = _backdrop("desk_pnl.png")
    surf, ctx = A.canvas(e.w, e.h)
    e.draw(ctx, e.w, e.h)
    row = _premultiplied(surf)[-1]
    row = np.pad(row, ((MARGIN_X, MARGIN_X), (0, 0)), mode="edge")
    out[above + h - 8:above + h + 8] = row[None]


def extended(file, above, below, room=None, desk=False):
    e = _backdrop(file)
    out = _full(file, above, below, room)
    if room is through_the_lens:
        under_the_lens(out, above)
    if desk:
        _desk_under(out, above, e.h)
    return _hollowed(_halve(out), above, e.w, e.h)


def through_the_lens(ctx):
    """Level 6's close-up: its room carried on as L6_bg.png's bleed draws it,
    zoomed and blurred as L6_bg_02.png is (dimmed by `under_the_lens`)."""
    from PIL import Image, ImageFilter
    src = _full("L6_bg.png", MARGIN_Y, MARGIN_Y, L6_ROOM)
    # the room is opaque: its premultiplied BGRA is plain RGBA once reordered
    img = Image.fromarray(np.ascontiguousarray(src[..., [2, 1, 0, 3]]), "RGBA").filter(ImageFilter.GaussianBlur(6))
    surf = A.rgba_to_surface(np.asarray(img))
    ctx.save()
    ctx.translate(435, BOX_H - 440)
    ctx.scale(2, 2)
    ctx.translate(-BOX_W / 2, -BOX_H / 2)
    ctx.set_source_surface(surf, -MARGIN_X, -MARGIN_Y)
    ctx.paint()
    ctx.restore()


def bleed(file, above, below, room=None, desk=False):
    def draw(ctx, w, h):
        _paint(ctx, extended(file, above, below, room, desk))
    return draw


def _entry(backdrop, depicts, room=None):
    e = _backdrop(backdrop)
    name = backdrop[:-len(".png")] + "_bleed.png"
    w = (e.w + 2 * MARGIN_X) // BLEED_SCALE
    h = (e.h + 2 * MARGIN_Y) // BLEED_SCALE
    desk = backdrop.startswith("L")
    return Entry(name, w, h, depicts, bleed(backdrop, MARGIN_Y, MARGIN_Y, room, desk),
                 fit="centred on %s at %dx scale: %d design units past it left and right, %d above and below"
                 % (backdrop, BLEED_SCALE, MARGIN_X, MARGIN_Y))


def _band(backdrop, depicts, room):
    """A band along the bottom of the design area (the desk, the patient
    choice's strip): carried on to the sides and down to the screen's edge,
    its top on the backdrop's top."""
    e = _backdrop(backdrop)
    name = backdrop[:-len(".png")] + "_bleed.png"
    return Entry(name, (e.w + 2 * MARGIN_X) // BLEED_SCALE, (e.h + MARGIN_Y) // BLEED_SCALE, depicts,
                 bleed(backdrop, 0, MARGIN_Y, room),
                 fit="top edge on %s's top at %dx scale, %d design units past it left and right, %d below"
                 % (backdrop, BLEED_SCALE, MARGIN_X, MARGIN_Y))


L6_ROOM = clinic("yellow_light", A.mix("yellow_light", "orange", 0.25), "heart", "orange", props=(plant(23),))

ENTRIES = [
    _entry("mainscreen_bg.png", "title room carried on: wall above, floor below, the room to either side",
           title_room),
    _entry("main_level_screen_bg.png", "patient-choice party room carried on past the screen", party_room),
    _entry("levelscreen_bg.png", "level map carried on: sky above, hills below and to either side", hills),
    _entry("L1_bg.png", "level 1 and 5 clinic room carried on past the screen", level1_room),
    _entry("L2_bg.png", "level 2 clinic room carried on past the screen",
           clinic("sky_light", "sky", "heart", "blue_light", props=(plant(8),))),
    _entry("L2_lag_bg.png", "level 2 knee close-up: its drapes, sky wall, leg and trousers on past the screen, no graze",
           lambda ctx: level2.lag_scene(ctx, X0, Y0, X1, Y1, wound_=False)),
    _entry("L2_lag_bg_ch_2.png", "the second patient's knee close-up carried on likewise",
           lambda ctx: level2.lag_scene(ctx, X0, Y0, X1, Y1, skin="skin2", cloth="purple", wound_=False)),
    _entry("L3_bg1.png", "level 3 wash room carried on past the screen",
           clinic("pink_light", A.mix("pink_light", "purple_light", 0.5), "dot", "purple_light",
                  tiles=("white", "purple_light"), props=(plant(11),))),
    _entry("L4_bg.png", "level 4 clinic room carried on past the screen",
           clinic("green_light", A.mix("green_light", "teal_light", 0.5), "plus", "teal_light",
                  props=(chair("orange"), plant(17)))),
    _entry("L6_bg_02.png", "level 6 close-up's blurred room carried on past the screen, dimmed as under the lens",
           through_the_lens),
    _entry("L6_bg.png", "level 6 room carried on past the screen", L6_ROOM),
    _band("desk_pnl.png", "the desk carried on to either side, its drawers and cupboards down to the floor and a rug",
          desk_front),
    _band("Layer-34-copy-7.png", "the patient choice's wavy band carried on to either side, the stage's front below",
          stage),
]

FIT_NOTES = """Bleeds: drawn at half resolution and shown at twice their size, so one
bleed pixel is two design units; %d units past the design area left and right
(16:9 landscape needs 526), %d above and below (a 9:21 phone needs 384).""" % (MARGIN_X, MARGIN_Y)
