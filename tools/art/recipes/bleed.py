"""Bleeds: each backdrop's art continued past the 768 x 1024 design area, for
screens of other shapes than 3:4 under the fit layout. The game draws a
bleed over the whole screen, at twice its pixel size, on its backdrop's place:
a frame with the backdrop's own place left empty, so what waits off the
design area (panels, tools sliding in) stays out of sight as on a 3:4 screen.

A bleed is the backdrop's own recipe, drawn once at full size, then carried
outwards: mirrored at its left and right edges (the wall, panelling and floor
run on into the room on either side), its top and bottom rows drawn on up and
down to the edge (wall above, floor or desk front below), and halved in
resolution, as only the screen's rims show it. The frame reaches INSET units
into the design area, so its soft inner edge never shows past it."""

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
    """A.wainscot, its four panels repeated on either side."""
    for dx in (-2 * BOX_W, -BOX_W, 0, BOX_W, 2 * BOX_W):
        ctx.save()
        ctx.translate(dx, 0)
        A.wainscot(ctx, BOX_W, y0, y1, colour)
        ctx.restore()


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


def hills(ctx):
    """The level map's sky and the hills' bands run on at their edges' heights."""
    ctx.rectangle(X0, Y0, X1 - X0, Y1 - Y0)
    ctx.set_source(A.vgrad(0, BOX_H, "sky", "green_light", mid="sky_light"))
    ctx.fill()
    for (cx, cy, s) in ((-300, 60, 100), (1090, 110, 90), (-170, -200, 80), (960, -250, 70)):
        A.cloud(ctx, cx, cy, s, 0.95)
    for i, (y, c) in enumerate(((330, A.mix("green_light", "sky", 0.35)), (430, "green_light"),
                                (620, A.mix("green_light", "green", 0.5)), (820, "green"))):
        # each band reaches into the design area, where its closing outline stays hidden
        for left, right, x0, x1 in ((y, y, X0, 40), (y - 10, y - 10, BOX_W - 40, X1)):
            ctx.new_path()
            ctx.move_to(x0, left)
            ctx.curve_to((2 * x0 + x1) / 3, left - 20, (x0 + 2 * x1) / 3, right + 10, x1, right)
            ctx.line_to(x1, Y1)
            ctx.line_to(x0, Y1)
            ctx.close_path()
            A.fill_stroke(ctx, A.vgrad(y - 60, BOX_H, A.lighten(c, 0.15), c), width=3)


# Rooms whose backdrop's bottom row is drawn on down instead (the level map's path).
ROWS_DRAWN_ON = (hills,)


def clinic(wall_, wall2, motif, wains, tiles=None):
    """_kit.clinic_room's wall, panelling (or tiles) and floor."""
    def draw(ctx):
        wall(ctx, 640, wall_, wall2, motif, 64, base=(A.lighten(wall_, 0.2), wall2))
        panelling(ctx, 560, 760, wains)
        if tiles:
            tiled(ctx, 570, 760, *tiles)
            ctx.rectangle(X0, 560, X1 - X0, 12)
            A.fill_stroke(ctx, A.vgrad(560, 572, "white", "grey_light"), width=3)
        floor(ctx, 760)
    return draw


def title_room(ctx):
    wall(ctx, BOX_H, "sky", "blue_light", "plus", 72)
    panelling(ctx, 700, 890, "teal_light")
    floor(ctx, 890)


def party_room(ctx):
    wall(ctx, BOX_H, "pink_light", A.mix("pink_light", "purple_light", 0.5), "heart", 70)
    floor(ctx, menus.FLOOR_Y)


def level1_room(ctx):
    wall(ctx, BOX_H, "wall", "wall_dark", "plus", 64)
    panelling(ctx, 610, 840, "teal_light")
    floor(ctx, 840, planks=False)


def _hollowed(arr, above, w, h):
    """Empties the backdrop's own place in a halved bleed but for a rim of
    INSET units; the first empty texels keep the rim's colour, faintly, so the
    renderer's smoothing of the inner edge does not darken it."""
    out = arr.copy()
    t = INSET // BLEED_SCALE
    top = (above // BLEED_SCALE + t) if above else 0
    bottom = (above + h) // BLEED_SCALE - t
    left, right = MARGIN_X // BLEED_SCALE + t, (MARGIN_X + w) // BLEED_SCALE - t
    faint = (arr[top:bottom, left:right].astype(np.uint32) * 8 + 127) // 255
    out[top:bottom, left:right] = faint.astype(np.uint8)
    out[top + 1:bottom - 1, left + 1:right - 1] = 0
    return out


def extended(file, above, below, room=None):
    """The backdrop `file` with MARGIN_X to either side, `above` units up and
    `below` down: the room drawn on past it when given, else the backdrop
    mirrored at its sides and its top and bottom rows drawn on; empty where
    the design area is (but for INSET at its rim)."""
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
        out[above:above + e.h, MARGIN_X + INSET:MARGIN_X + e.w - INSET] = arr[:, INSET:e.w - INSET]
        if room in ROWS_DRAWN_ON:
            # a row above the backdrop's bottom outline
            out[above + e.h - INSET:] = out[above + e.h - 8]
    else:
        out = np.pad(arr, ((0, 0), (MARGIN_X, MARGIN_X), (0, 0)), mode="symmetric")
        out = np.pad(out, ((above, below), (0, 0), (0, 0)), mode="edge")
    return _hollowed(_halve(out), above, e.w, e.h)


def bleed(file, above, below, room=None):
    def draw(ctx, w, h):
        _paint(ctx, extended(file, above, below, room))
    return draw


def _entry(backdrop, depicts, room=None):
    e = _backdrop(backdrop)
    name = backdrop[:-len(".png")] + "_bleed.png"
    w = (e.w + 2 * MARGIN_X) // BLEED_SCALE
    h = (e.h + 2 * MARGIN_Y) // BLEED_SCALE
    return Entry(name, w, h, depicts, bleed(backdrop, MARGIN_Y, MARGIN_Y, room),
                 fit="centred on %s at %dx scale: %d design units past it left and right, %d above and below"
                 % (backdrop, BLEED_SCALE, MARGIN_X, MARGIN_Y))


def _band(backdrop, depicts):
    """A band along the bottom of the design area (the desk, the patient
    choice's strip): carried on to the sides and down to the screen's edge,
    its top on the backdrop's top."""
    e = _backdrop(backdrop)
    name = backdrop[:-len(".png")] + "_bleed.png"
    return Entry(name, (e.w + 2 * MARGIN_X) // BLEED_SCALE, (e.h + MARGIN_Y) // BLEED_SCALE, depicts,
                 bleed(backdrop, 0, MARGIN_Y),
                 fit="top edge on %s's top at %dx scale, %d design units past it left and right, %d below"
                 % (backdrop, BLEED_SCALE, MARGIN_X, MARGIN_Y))


ENTRIES = [
    _entry("mainscreen_bg.png", "title room carried on: wall above, floor below, the room to either side",
           title_room),
    _entry("main_level_screen_bg.png", "patient-choice party room carried on past the screen", party_room),
    _entry("levelscreen_bg.png", "level map carried on: sky above, hills below and to either side", hills),
    _entry("L1_bg.png", "level 1 and 5 clinic room carried on past the screen", level1_room),
    _entry("L2_bg.png", "level 2 clinic room carried on past the screen",
           clinic("sky_light", "sky", "heart", "blue_light")),
    _entry("L2_lag_bg.png", "level 2 leg close-up: its drapes and sky mirrored on past the screen"),
    _entry("L2_lag_bg_ch_2.png", "the second patient's leg close-up mirrored on past the screen"),
    _entry("L3_bg1.png", "level 3 wash room carried on past the screen",
           clinic("pink_light", A.mix("pink_light", "purple_light", 0.5), "dot", "purple_light",
                  tiles=("white", "purple_light"))),
    _entry("L4_bg.png", "level 4 clinic room carried on past the screen",
           clinic("green_light", A.mix("green_light", "teal_light", 0.5), "plus", "teal_light")),
    _entry("L6_bg_02.png", "level 6 close-up's blurred room mirrored on past the screen"),
    _entry("L6_bg.png", "level 6 room carried on past the screen",
           clinic("yellow_light", A.mix("yellow_light", "orange", 0.25), "heart", "orange")),
    _band("desk_pnl.png", "the desk carried on to either side and its front down to the screen's bottom"),
    _band("Layer-34-copy-7.png", "the patient choice's wavy band carried on to either side and down"),
]

FIT_NOTES = """Bleeds: drawn at half resolution and shown at twice their size, so one
bleed pixel is two design units; %d units past the design area left and right
(16:9 landscape needs 526), %d above and below (a 9:21 phone needs 384).""" % (MARGIN_X, MARGIN_Y)
