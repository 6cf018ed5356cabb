"""Level 2: the cut on the leg. Also the foot view (foot_character_01/02)
that levels 2, 3, 4 and 6 share, and the cream tube levels 3, 5 and 6 use."""

import math
import random

import artlib as A
from artlib import Entry

from . import _kit as K

W, H = K.W, K.H

# ------------------------------------------------------------ the foot ---


def foot_01(ctx, w, h):
    K.foot_view_base(ctx, w, h)


def foot_02(ctx, w, h):
    K.foot_view_top(ctx, w, h)


def foot_02_ch_2(ctx, w, h):
    # patient 2's dress over the leg; the game tints the skin layers in her tone
    K.foot_view_top(ctx, w, h, cloth="purple")


# -------------------------------------------------------- backgrounds ---


def bg(ctx, w, h):
    K.clinic_room(ctx, w, h, wall="sky_light", wall2="sky", motif="heart", wains="blue_light", curtain="yellow",
                  props="none", floor_col="floor", seed=8)
    # x-ray light box with a foot on it, top left beside the heads-up buttons
    ctx.save()
    ctx.translate(112, 46)
    ctx.scale(0.7, 0.7)
    with A.no_work_ends():
        xray_plate(ctx, 200, 250, bones=True)
    ctx.restore()
    A.first_aid_sign(ctx, 180, 300, 70)


# The leg of the close-up, from below the design area to above it (pixels):
# its sides run on straight past the curves' ends, so a bleed can draw it too.
LEG_BOTTOM, LEG_TOP = 1500, -480


def _leg_path(c):
    c.new_sub_path()
    c.move_to(40 - 20 * (LEG_BOTTOM - H - 20) / 344.0, LEG_BOTTOM)
    c.line_to(40, H + 20)
    c.curve_to(60, 700, 110, 380, 220, -20)
    c.line_to(220 + 110 * (LEG_TOP + 20) / -400.0, LEG_TOP)
    c.line_to(640 + 30 * (LEG_TOP + 20) / -350.0, LEG_TOP)
    c.line_to(640, -20)
    c.curve_to(610, 330, 640, 700, 700, H + 20)
    c.line_to(700 + 60 * (LEG_BOTTOM - H - 20) / 344.0, LEG_BOTTOM)
    c.close_path()


def _drape_top(x0, x1, base, lift, seed):
    """Wavy top edge of a drape from x0 to x1."""
    rnd = random.Random(seed)
    pts, x = [], x0
    while x < x1 + 80:
        pts.append((x, base + rnd.uniform(-lift, lift)))
        x += 80
    return pts


def lag_scene(ctx, x0, y0, x1, y1, skin="skin", cloth="blue", wound_=True):
    """The close-up over the pixels x0..x1, y0..y1 (the design area is
    0..768, 0..1024): the knee under the rolled-up trousers (her dress's hem),
    the graze on the shin below it, surgical drapes on either side, a soft sky
    wall behind. The bleed draws the same scene past the design area with no
    graze, so nothing to treat is ever repeated there."""
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    A.set_paint(ctx, A.vgrad(0, H, "sky_light", "sky"))
    ctx.fill()
    for dx in range(-3 * W, 3 * W, W):
        for dy in (-700, 0):
            for i in range(14):
                x, y = dx + (i * 131) % W, dy + 80 + (i * 217) % 700
                if x0 - 100 < x < x1 + 100 and y0 - 100 < y < y1 + 100:
                    A.circle(ctx, x, y, 40 + (i * 13) % 50)
                    ctx.set_source_rgba(1, 1, 1, 0.25)
                    ctx.fill()
    # surgical drapes on both sides of the leg, on out to the screen's sides
    for top, inner, seed in ((_drape_top(min(x0, -20) - 40, 200, 320, 22, 3), 210, 3),
                             (list(reversed(_drape_top(600, max(x1, 788) + 40, 290, 22, 4))), 610, 4)):
        def drape(c, top=top, inner=inner):
            c.new_sub_path()
            c.move_to(*top[0])
            A.smooth_open(c, top)
            c.line_to(inner, y1 + 20)
            c.line_to(top[0][0], y1 + 20)
            c.close_path()
        A.shape_fill(ctx, drape, A.vgrad(280, H, "teal_light", "teal"), shadow=True)
        xa, xb = sorted((top[0][0], top[-1][0]))
        for k in range(int((xb - xa) / 57)):
            fx = xa + 28 + k * 57
            ctx.new_path()
            A.smooth_open(ctx, [(fx, 340), (fx + 14, 600), (fx - 6, 900), (fx + 8, max(H, y1 + 20))])
            A.stroke(ctx, A.alpha("teal_dark", 0.35), 5)
    sk, sl, sd = A.skin_cols(skin)
    A.soft_shadow(ctx, _leg_path, dx=8, dy=0, blur=16, alpha_=0.3)
    ctx.new_path()
    _leg_path(ctx)
    A.fill_stroke(ctx, A.lin(60, 0, 700, 0, [(0, sd), (0.3, sk), (0.62, sl), (0.9, sk), (1, sd)]))
    A.inner_shade(ctx, _leg_path, A.alpha(sd, 0.5), 22, dx=16)
    # the knee: its cap in light, the creases under it
    ctx.new_path()
    A.ellipse(ctx, 438, 214, 118, 92)
    ctx.set_source(A.rad(430, 200, 118, [(0, A.alpha(sl, 0.9)), (0.7, A.alpha(sl, 0.35)), (1, A.alpha(sl, 0.0))]))
    ctx.fill()
    for k, (yy, half) in enumerate(((300, 64), (322, 40))):
        ctx.new_path()
        A.smooth_open(ctx, [(438 - half, yy - 6), (438, yy + 4), (438 + half, yy - 6)])
        A.stroke(ctx, A.alpha(sd, 0.55 - 0.15 * k), 4)
    # rolled-up trousers (her dress's hem) above the knee, on up past the top edge
    hem = 96

    def cloth_path(c):
        c.new_sub_path()
        c.move_to(150 + 0.27 * (LEG_TOP - 0), LEG_TOP)
        c.line_to(196, hem - 10)
        c.curve_to(320, hem + 26, 520, hem + 26, 676, hem - 14)
        c.line_to(706 + 0.086 * -LEG_TOP, LEG_TOP)
        c.close_path()
    A.shape_fill(ctx, cloth_path, A.lin(150, 0, 700, 0, [(0, cloth + "_dark"), (0.35, cloth), (0.65, cloth + "_light"),
                                                       (1, cloth)]),
                 shadow=True, shadow_kw=dict(dy=10, blur=10, alpha_=0.3))
    for fx in (270, 380, 500, 600):
        ctx.new_path()
        A.smooth_open(ctx, [(fx - 30, LEG_TOP), (fx - 8, -150), (fx + 6, hem - 40)])
        A.stroke(ctx, A.alpha(cloth + "_dark", 0.45), 4)
    ctx.new_path()
    A.smooth_open(ctx, [(200, hem - 40), (330, hem - 14), (520, hem - 14), (672, hem - 50)])
    A.stroke(ctx, A.alpha(cloth + "_dark", 0.6), 5)
    A.shine(ctx, 330, hem - 34, 80, 10, 0.05, 0.5)
    if wound_:
        # The graze, where the cream tube's marker (nozzle + (15, 5)) meets creamTarget (323, 535): the
        # nozzle must be within 10 of (308, 530) on 3:4 and of design (308, 530) = image (327, 494) on
        # 9:16, where this picture is not stretched; the graze's middle sits between the two.
        cx, cy = K.px(318, 528)
        graze(ctx, cx, cy)
        # stain of the antiseptic around it
        ctx.new_path()
        A.ellipse(ctx, cx, cy, 110, 96)
        ctx.set_source(A.rad(cx, cy, 120, [(0, A.alpha("orange_dark", 0.0)), (0.6, A.alpha("orange_dark", 0.12)),
                                           (1, A.alpha("orange_dark", 0.0))]))
        ctx.fill()
    A.shine(ctx, 470, 420, 90, 200, 0.1, 0.18)


def graze(ctx, cx, cy):
    """A scraped shin: a sore patch with grazes across it, unlike the foot's cut."""
    ctx.new_path()
    A.ellipse(ctx, cx, cy, 92, 74)
    ctx.set_source(A.rad(cx, cy, 92, [(0, A.alpha("red_light", 0.6)), (0.7, A.alpha("skin_blush", 0.4)),
                                      (1, A.alpha("skin_blush", 0.0))]))
    ctx.fill()

    def patch(c):
        A.blob(c, cx, cy, 58, n=10, wobble=0.16, seed=21, ry=40)
    A.shape_fill(ctx, patch, A.rad(cx - 10, cy - 8, 62, [(0, "red_light"), (0.7, "red"), (1, A.mix("red", "blood", 0.5))]),
                 outline=A.mix("blood_dark", "red", 0.3), width=A.OUTLINE_W * 0.7)
    for k in range(6):
        y = cy - 28 + k * 11
        ctx.new_path()
        ctx.move_to(cx - 44 + (k % 2) * 10, y + 8)
        ctx.line_to(cx + 40 - (k % 3) * 8, y - 8)
        A.stroke(ctx, A.alpha("blood_dark", 0.75), 3)
    for (dx, dy) in ((-24, 14), (8, -18), (26, 10), (-6, 26)):
        A.circle(ctx, cx + dx, cy + dy, 4)
        A.set_paint(ctx, "blood")
        ctx.fill()
    A.shine(ctx, cx - 18, cy - 16, 16, 6, -0.3, 0.5)


def lag_bg(ctx, w, h, skin="skin", cloth="blue"):
    """Close-up of the knee and the grazed shin below it."""
    lag_scene(ctx, 0, 0, w, h, skin, cloth)


def wound(ctx, cx, cy, half_w, half_h, open_=1.0, stitches=0, closed=0.0):
    """Vertical cut. open_ widens it; stitches 0..4 sew it from the top."""
    hw = max(2.0, half_w * open_ * (1 - closed * 0.8))

    def shape(c):
        c.new_sub_path()
        c.move_to(cx, cy - half_h)
        c.curve_to(cx + hw * 1.25, cy - half_h * 0.45, cx + hw * 1.25, cy + half_h * 0.45, cx, cy + half_h)
        c.curve_to(cx - hw * 1.25, cy + half_h * 0.45, cx - hw * 1.25, cy - half_h * 0.45, cx, cy - half_h)
        c.close_path()
    # swollen pink rim
    ctx.new_path()
    A.ellipse(ctx, cx, cy, hw * 1.5 + 18, half_h + 22)
    ctx.set_source(A.rad(cx, cy, half_h + 22, [(0, A.alpha("red_light", 0.55)), (0.75, A.alpha("skin_blush", 0.35)),
                                              (1, A.alpha("skin_blush", 0.0))]))
    ctx.fill()
    ctx.new_path()
    shape(ctx)
    A.fill_stroke(ctx, A.rad(cx, cy, half_h, [(0, "blood_dark"), (0.55, "blood"), (1, "red")]),
                  outline="blood_dark", width=A.OUTLINE_W * 0.8)
    A.inner_shade(ctx, shape, A.alpha("red_light", 0.7), 4, dx=3, dy=3)
    # wet glints
    A.shine(ctx, cx - hw * 0.3, cy - half_h * 0.35, max(2, hw * 0.2), half_h * 0.22, 0.0, 0.55)
    # stitches from the top, one per pass (the passes run at design y 575, 540, 500, 480)
    for k in range(stitches):
        yy = cy - half_h * 0.62 + k * half_h * 0.4
        ctx.new_path()
        ctx.move_to(cx - hw - 16, yy - 6)
        ctx.line_to(cx + hw + 16, yy + 6)
        A.stroke(ctx, "outline", 7)
        ctx.new_path()
        ctx.move_to(cx - hw - 16, yy - 6)
        ctx.line_to(cx + hw + 16, yy + 6)
        A.stroke(ctx, "blue", 3.5)
        for s_ in (-1, 1):
            A.circle(ctx, cx + s_ * (hw + 16), yy + s_ * 6, 3)
            A.set_paint(ctx, "blue_dark")
            ctx.fill()


def cut_stage(stage):
    # 80x200 at (375, 530); passes 1..4 close it from the top, as the
    # suture target climbs from y 575 to 480
    def draw(ctx, w, h):
        # each pass of the swab cleans the cut from the top down and it closes
        closed = [0.0, 0.3, 0.55, 0.8, 1.0][stage - 1]
        wound(ctx, w / 2, h / 2, 22, 88 - 6 * (stage - 1), 1.0, closed=closed)
        if stage > 1:
            A.shine(ctx, w / 2 - 4, h / 2 - 40, 5, 18, 0.1, 0.5)
    return draw


def teach(ctx, w, h):
    """Antiseptic painted around the cut: a glossy orange-brown wash."""
    cx, cy = w / 2, h / 2
    A.blob(ctx, cx, cy, w * 0.46, n=12, wobble=0.1, seed=21, ry=h * 0.46)
    ctx.set_source(A.rad(cx, cy, h * 0.5, [(0, A.alpha("orange_dark", 0.75)), (0.7, A.alpha("orange", 0.6)),
                                          (1, A.alpha("orange", 0.25))]))
    ctx.fill()
    A.blob(ctx, cx, cy, w * 0.46, n=12, wobble=0.1, seed=21, ry=h * 0.46)
    A.stroke(ctx, A.alpha("orange_dark", 0.6), 3)
    rnd = random.Random(4)
    for i in range(9):
        x = cx + rnd.uniform(-0.35, 0.35) * w
        y = cy + rnd.uniform(-0.38, 0.38) * h
        A.shine(ctx, x, y, rnd.uniform(10, 22), rnd.uniform(4, 7), rnd.uniform(-1, 1), 0.35)


def cut_line(ctx, w, h):
    """Dashed guide along the cut (design 375, 430..630) with a ring at its
    top end, where the blade has to start: cutterTarget (377, 618)."""
    ry = 12            # 630 - 618
    n = 7
    top, bottom = 28, h - 8
    for i in range(n):
        y0 = top + i * (bottom - top) / n
        y1 = y0 + (bottom - top) / n * 0.55
        for col, wd in (("outline", 10), ("yellow", 5)):
            ctx.new_path()
            ctx.move_to(w / 2, y0)
            ctx.line_to(w / 2, y1)
            A.stroke(ctx, col, wd)
    for col, wd in (("outline", 8), ("yellow", 4)):
        A.circle(ctx, w / 2 + 2, ry, 10)
        A.stroke(ctx, col, wd)


def cream_blob(ctx, w, h):
    # a little left of the canvas centre, over the close-up's cut (318, 528)
    K.cream_dab(ctx, w / 2 - 14, h / 2, w * 0.38, "white", seed=6)


def lag_plat(ctx, w, h):
    """The plaster pad stuck over the cream and the close-up's cut."""
    cx, cy = K.px(330, 525)
    pw, ph = 300, 250

    def pad(c):
        A.rounded_rect(c, cx - pw / 2, cy - ph / 2, pw, ph, 36)
    A.shape_fill(ctx, pad, A.vgrad(cy - ph / 2, cy + ph / 2, "#fbe3c8", "#f3c89c"), shadow=True)
    for i in range(-5, 6):
        for j in range(-4, 5):
            if abs(i) > 2 or abs(j) > 2:
                A.circle(ctx, cx + i * 24, cy + j * 24, 2)
                ctx.set_source_rgba(*A.alpha("brown", 0.35))
                ctx.fill()
    A.shape_fill(ctx, lambda c: A.rounded_rect(c, cx - 90, cy - 72, 180, 144, 22),
                 A.vgrad(cy - 72, cy + 72, "white", "cream"), width=A.OUTLINE_W * 0.7)
    A.plus_path(ctx, cx, cy, 56)
    A.set_paint(ctx, A.alpha("red_light", 0.8))
    ctx.fill()
    A.shine(ctx, cx - pw * 0.32, cy - ph * 0.32, 60, 16, -0.2, 0.6)


# --------------------------------------------------------------- tools ---


def xray_plate(ctx, w, h, bones=False):
    def frame(c):
        A.rounded_rect(c, 6, 6, w - 12, h - 16, 18)
    A.shape_fill(ctx, frame, A.vgrad(6, h, "grey_light", "grey"), shadow=True)
    ix, iy, iw, ih = 20, 22, w - 40, h - 52
    K.work_at(ctx, w / 2, h / 2, 50)
    A.rounded_rect(ctx, ix, iy, iw, ih, 10)
    A.fill_stroke(ctx, A.vgrad(iy, iy + ih, "#1d3b5c", "#0e2238"), width=3)
    if bones:
        ctx.save()
        A.rounded_rect(ctx, ix, iy, iw, ih, 10)
        ctx.clip()
        glow_col = A.rgb("#d9f2ff")
        cx = ix + iw / 2
        s = iw / 180.0
        # shin bones, ankle, foot bones and toes (foot seen from above)
        parts = []
        for x, y0, y1, r in ((cx - 26 * s, iy + ih, iy + ih * 0.62, 13 * s), (cx + 22 * s, iy + ih, iy + ih * 0.64, 9 * s)):
            parts.append(("bar", x, y0, x, y1, r))
        for i, dx in enumerate((-52, -24, 2, 26, 48)):
            x0, y0 = cx + dx * 0.5 * s, iy + ih * 0.52
            x1, y1 = cx + dx * 1.0 * s, iy + ih * 0.2
            parts.append(("bar", x0, y0, x1, y1, (8 if i == 0 else 5.5) * s))
            parts.append(("bar", x1, y1 - 4 * s, cx + dx * 1.12 * s, iy + ih * 0.06, (7 if i == 0 else 4.5) * s))
        for (bx, by, rx, ry) in ((cx - 4 * s, iy + ih * 0.57, 44 * s, 22 * s),):
            parts.append(("oval", bx, by, rx, ry, 0))
        for layer, alpha_ in ((10 * s, 0.25), (0, 0.95)):
            for p in parts:
                ctx.new_path()
                if p[0] == "bar":
                    A.capsule(ctx, p[1], p[2], p[3], p[4], p[5] + layer)
                else:
                    A.ellipse(ctx, p[1], p[2], p[3] + layer, p[4] + layer)
                ctx.set_source_rgba(*A.alpha(glow_col, alpha_))
                ctx.fill()
        ctx.restore()
    else:
        A.text(ctx, "X-RAY", w / 2, iy + ih / 2, 34, "sky", outline="#0e2238", max_w=iw - 20, shadow=False)
    # handle
    A.rounded_rect(ctx, w / 2 - 34, h - 34, 68, 20, 8)
    A.fill_stroke(ctx, A.vgrad(h - 34, h - 14, "teal_light", "teal"))
    A.gloss(ctx, frame, 6, 6, w - 12, h - 16, 0.35)


def xray_desk(ctx, w, h):
    xray_plate(ctx, w, h, bones=False)


def scalpel(ctx, w, h):
    tip = K.rel(w, h, -40, 80)
    K.work_at(ctx, tip[0], tip[1], 10)
    tail = (w - 14, h - 12)
    L = K.aim(ctx, tip, tail)
    # blade
    ctx.new_path()
    ctx.move_to(0, 0)
    ctx.curve_to(10, L * 0.1, 12, L * 0.22, 9, L * 0.32)
    ctx.line_to(-5, L * 0.32)
    ctx.curve_to(-4, L * 0.2, -2, L * 0.08, 0, 0)
    ctx.close_path()
    A.fill_stroke(ctx, K.steel_grad(-5, 0, 12, 0))
    A.shine(ctx, 3, L * 0.18, 2.5, L * 0.1, 0, 0.9)
    # handle
    def handle(c):
        A.rounded_rect(c, -9, L * 0.3, 20, L * 0.7, 9)
    A.shape_fill(ctx, handle, A.lin(-9, 0, 11, 0, [(0, "teal_dark"), (0.4, "teal_light"), (1, "teal")]),
                 shadow=True, shadow_kw=dict(dy=3, blur=3, alpha_=0.25))
    for k in range(6):
        ctx.new_path()
        yy = L * 0.55 + k * 8
        ctx.move_to(-6, yy)
        ctx.line_to(8, yy)
        A.stroke(ctx, A.alpha("teal_dark", 0.8), 2)
    ctx.restore()


def scissors(colour):
    def draw(ctx, w, h):
        tip = K.rel(w, h, -5, 90)
        K.work_at(ctx, tip[0], tip[1], 10)
        tail = (w / 2 + 2, h - 8)
        L = K.aim(ctx, tip, tail)
        pivot = L * 0.46
        for side in (-1, 1):
            # blade
            ctx.new_path()
            ctx.move_to(side * 1.5, 0)
            ctx.curve_to(side * 9, L * 0.12, side * 11, L * 0.3, side * 8, pivot + 6)
            ctx.line_to(-side * 2, pivot + 6)
            ctx.line_to(-side * 1, L * 0.05)
            ctx.close_path()
            A.fill_stroke(ctx, K.steel_grad(-10, 0, 10, 0))
        for side in (-1, 1):
            # shank and finger ring
            ctx.new_path()
            ctx.move_to(side * 2, pivot)
            ctx.curve_to(side * 10, pivot + L * 0.12, side * 18, pivot + L * 0.2, side * 20, L * 0.78)
            A.stroke(ctx, "outline", 14)
            ctx.new_path()
            ctx.move_to(side * 2, pivot)
            ctx.curve_to(side * 10, pivot + L * 0.12, side * 18, pivot + L * 0.2, side * 20, L * 0.78)
            A.stroke(ctx, "steel", 7)
            A.ellipse(ctx, side * 24, L * 0.87, 19, 14)
            A.stroke(ctx, "outline", 14)
            A.ellipse(ctx, side * 24, L * 0.87, 19, 14)
            A.stroke(ctx, colour, 8)
        A.circle(ctx, 0, pivot, 6)
        A.fill_stroke(ctx, "steel_dark", width=2.5)
        ctx.restore()
    return draw


CREAM_NOZZLE = (-30, 99)


def cream_tube(squeezed):
    def draw(ctx, w, h):
        # The nozzle's mouth is where every level's cream marker rides: (-25, 90) in level 2,
        # (-30, 100) in level 3, (-30, 90) in levels 5 and 6. The tube is short enough that its
        # crimped end stays in the frame and on the desk.
        nozzle = K.rel(w, h, *CREAM_NOZZLE)
        K.work_at(ctx, nozzle[0], nozzle[1], 12)
        K.work_at(ctx, nozzle[0], nozzle[1] - 1, 3, covered=False)  # the mouth, where the cream comes out
        K.cream_tube_up(ctx, nozzle, (w - 40, h - 46), "teal", squeezed=squeezed)
    return draw


def plaster_pad(ctx, w, h):
    cx, cy = w / 2, h / 2
    K.work_at(ctx, cx, cy, 24)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-0.12)
    pw, ph = w - 26, h - 30

    def pad(c):
        A.rounded_rect(c, -pw / 2, -ph / 2, pw, ph, 18)
    A.shape_fill(ctx, pad, A.vgrad(-ph / 2, ph / 2, "#fbe3c8", "#f3c89c"), shadow=True)
    A.shape_fill(ctx, lambda c: A.rounded_rect(c, -pw * 0.3, -ph * 0.3, pw * 0.6, ph * 0.6, 10),
                 A.vgrad(-ph * 0.3, ph * 0.3, "white", "cream"), width=A.OUTLINE_W * 0.6)
    A.plus_path(ctx, 0, 0, ph * 0.34)
    A.set_paint(ctx, A.alpha("red_light", 0.85))
    ctx.fill()
    # peel-off tab
    ctx.new_path()
    ctx.move_to(pw / 2 - 30, -ph / 2)
    ctx.line_to(pw / 2, -ph / 2)
    ctx.line_to(pw / 2, -ph / 2 + 30)
    ctx.close_path()
    A.fill_stroke(ctx, "white", width=2.5)
    A.shine(ctx, -pw * 0.32, -ph * 0.3, 24, 8, -0.2, 0.7)
    ctx.restore()


def strip(ctx, cx, cy, L, wd, angle, shadow=True, seed=1):
    """Long white bandage strip with blue edge lines, centred at (cx, cy)."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)

    def s(c):
        A.rounded_rect(c, -L / 2, -wd / 2, L, wd, wd * 0.22)
    A.shape_fill(ctx, s, A.vgrad(-wd / 2, wd / 2, "white", "grey_light"), shadow=shadow,
                 shadow_kw=dict(dy=4, blur=4, alpha_=0.22))
    for k in (-1, 1):
        ctx.new_path()
        ctx.move_to(-L / 2 + 8, k * wd * 0.3)
        ctx.line_to(L / 2 - 8, k * wd * 0.3)
        A.stroke(ctx, A.alpha("blue_light", 0.9), 3)
    rnd = random.Random(seed)
    for i in range(int(L / 22)):
        A.circle(ctx, -L / 2 + 14 + i * 22 + rnd.uniform(-2, 2), rnd.uniform(-wd * 0.12, wd * 0.12), 1.6)
        ctx.set_source_rgba(*A.alpha("grey_dark", 0.5))
        ctx.fill()
    ctx.restore()


def pato_01(ctx, w, h):
    # hangs from its top edge at (380, 650) down to y 350, over the stitches
    strip(ctx, w / 2, h / 2, h - 14, w - 20, math.pi / 2, seed=2)


CROSS_ANGLE = math.atan2(130, 260)   # the held strip travels (240, 550) -> (500, 420)
CROSS_Y = {2: 570, 3: 495, 4: 420}   # design y where each cross strip meets x = 380


def pato_cross(n):
    def draw(ctx, w, h):
        x, y = K.rel(w, h, 0, CROSS_Y[n] - 483)
        strip(ctx, x, y, 300, 54, CROSS_ANGLE, seed=n)
    return draw


def pato_held(ctx, w, h):
    K.work_at(ctx, w / 2, h / 2, 24)
    strip(ctx, w / 2, h / 2, 230, 54, CROSS_ANGLE, seed=9)


def pato_desk(ctx, w, h):
    """A box of bandage strips with two sticking out."""
    bx, by, bw, bh = 14, 46, w - 28, h - 58
    strip(ctx, w / 2 - 16, 46, 84, 30, -1.3, seed=3)
    strip(ctx, w / 2 + 16, 44, 84, 30, -1.8, seed=4)

    def box(c):
        A.rounded_rect(c, bx, by, bw, bh, 14)
    A.shape_fill(ctx, box, A.vgrad(by, by + bh, "sky", "blue"), shadow=True)
    A.rounded_rect(ctx, bx + 14, by + 16, bw - 28, bh - 32, 10)
    A.fill_stroke(ctx, "white", width=A.OUTLINE_W * 0.6)
    A.text(ctx, "STRIPS", w / 2, by + bh / 2, 24, "blue", outline="white", outline_w=3, max_w=bw - 40, shadow=False)
    A.gloss(ctx, box, bx, by, bw, bh, 0.35)


def hint_hand(ctx, w, h):
    # fingertip at the right edge: placed at (260, 638) it points at the
    # first strip's start (370, 615); at (150, 550) at the second's (240, 550)
    A.pointing_hand(ctx, w - 6, h / 2 + 2, s=(w - 12) / 122.0, angle=-math.pi / 2, sleeve="orange")


# ------------------------------------------------------------ the list ---

mini = K.mini


def _cut_icon(ctx, cx, cy):
    wound(ctx, cx, cy, 7, 26, 1.0)


def _l1(name, w, h, s):
    """Level 1's own drawing of a tool this level borrows, scaled."""
    def f(ctx, cx, cy):
        from . import level1
        mini(getattr(level1, name), w, h, s)(ctx, cx, cy)
    return f


_germ_remover = _l1("germ_remover", 124, 200, 0.4)
_swab = _l1("soi_tool", 56, 132, 0.55)


# at most 60 px tall, so each stays above its name
PICS = [mini(xray_desk, 130, 150, 0.4), _l1("germ_remover", 124, 200, 0.3), mini(scalpel, 100, 190, 0.31),
        mini(scissors("orange"), 96, 200, 0.3), mini(scissors("purple"), 96, 200, 0.3),
        mini(cream_tube(False), 140, 200, 0.33), mini(plaster_pad, 150, 120, 0.42),
        _l1("soi_tool", 56, 132, 0.45), mini(pato_held, 260, 150, 0.3)]
# (the swab's row says "Swab": "Cotton Swab" is wider than its half of the plan at the size a phone reads)
ROWS = ["X-ray", "Antiseptic", "Cutter", "Scissors", "Scissors 2", "Cream", "Plaster", "Swab", "Strips"]
TICKS = [(350, 755), (565, 755), (350, 615), (565, 615), (350, 475), (565, 475), (350, 335), (565, 335), (350, 200)]

# --------------------------------------------------------------- hints ---

HINTS = [
    ("Scan!", mini(xray_desk, 130, 150, 0.42), "drag"),
    ("Paint!", _l1("germ_remover", 124, 200, 0.42), "rub"),
    ("Cut!", mini(scalpel, 100, 190, 0.45), "drag"),
    ("Open!", mini(scissors("orange"), 96, 200, 0.42), "drag"),
    ("Open!", mini(scissors("purple"), 96, 200, 0.42), "drag"),
    ("Cream!", mini(cream_tube(False), 140, 200, 0.42), "drag"),
    ("Cover!", mini(plaster_pad, 150, 120, 0.5), "drag"),
    ("Clean!", _swab, "swipe"),
    ("Wrap!", mini(pato_held, 260, 150, 0.32), "swipe"),
]


# ------------------------------------------------------------ manifest ---

ENTRIES = [
    Entry("foot_character_01.png", W, H, "foot view, layer 1: leg and foot from above, toes up, no nails",
          foot_01, fit="full screen at (384, 512); big toe under (332, 766); instep under (375, 530), the "
                       "pimples of level 3 and the dust and creams of level 4"),
    Entry("foot_character_02.png", W, H, "foot view, layer 2: toenails and trouser cuff", foot_02,
          fit="full screen; big toenail at (332, 766), 78x66 under L4_nail_scratch_0N.png; leaves (322, 721) "
              "open so level 3's sore area shows below the nail"),
    Entry("foot_character_02_ch_2.png", W, H, "foot view, layer 2 for patient 2: toenails and her dress's hem",
          foot_02_ch_2, fit="the frame of foot_character_02.png, shown instead of it when patient 2 is chosen"),
    Entry("L2_bg.png", W, H, "level 2 clinic room, sky-blue wall with hearts", bg, fit="background 768x1024"),
    Entry("L2_lag_bg.png", W, H, "close-up of the knee under the rolled-up trousers, the grazed shin below", lag_bg,
          fit="grows from scale 0 at (384, 512) to the plain scale 1; the cut at image (318, 528) under "
                       "L2_cream_02.png, between where the tube's nozzle hits creamTarget (323, 535) on 3:4 and 9:16"),
    Entry("L2_lag_bg_ch_2.png", W, H, "close-up of patient 2's knee under her dress's hem, the grazed shin below",
          lambda ctx, w, h: lag_bg(ctx, w, h, skin="skin2", cloth="purple"),
          fit="the frame of L2_lag_bg.png, shown instead of it when patient 2 is chosen"),
    Entry("L2_teach.png", 180, 240, "antiseptic wash around the cut", teach,
          fit="at (375, 530): x 285..465, y 410..650 covers the cut; the 30x30 germ-remover marker at finger "
              "+ (-30, 80) paints it"),
    Entry("L1_line.png", 36, 200, "dashed cutting guide with a start ring", cut_line,
          fit="at (375, 530): y 430..630; the ring at its top is cutterTarget (377, 618), where the scalpel's tip "
              "(finger + (-40, 80)) must be set; the dashes run down the scalpel's path"),
    Entry("L2_cream_02.png", 160, 120, "blob of cream on the cut (close-up)", cream_blob,
          fit="at (345, 523), uniform scale 1: x 265..425, y 463..583 holds creamTarget (323, 535); the dab sits "
              "14 px left of centre, over the close-up's cut; the plaster (marker at the finger) must touch it"),
    Entry("L2_lag_plat.png", W, H, "the plaster over the cream (close-up overlay)", lag_plat,
          fit="full screen; the pad at (330, 525) covers the close-up's cut and the cream on 3:4 and 9:16"),
    Entry("L2_pato_01.png", 90, 300, "first bandage strip, vertical", pato_01,
          fit="anchor top centre at (380, 650): unrolls down to y 350 over the stitched cut (440..620), as the "
              "held strip moves (370, 615) -> (370, 360)"),
]
for _n in (2, 3, 4):
    ENTRIES.append(Entry("L2_pato_0%d.png" % _n, 340, 360, "cross strip %d" % (_n - 1), pato_cross(_n),
                         fit="at (380, 483): x 210..550, y 303..663; strip along the drag (240, 550) -> (500, 420), "
                             "crossing x 380 at y %d" % CROSS_Y[_n]))
for _s in range(1, 6):
    ENTRIES.append(Entry("L2_lag_cut_0%d.png" % _s, 80, 200,
                         "the cut, stage %d (%s)" % (_s, "open" if _s == 1 else "%d swab passes" % (_s - 1)),
                         cut_stage(_s),
                         fit="at (375, 530): y 430..630; opened by scale x 0 -> 0.5 -> 1 between the scissors' "
                             "tips (365 and 390); each swab pass (y 575, 540, 500, 480) narrows it"))
ENTRIES += [
    Entry("L2_x-ray_desk.png", 130, 150, "x-ray plate on the desk", xray_desk, fit="desk at (100, 100)"),
    Entry("L2_x-ray_01.png", 200, 250, "x-ray plate, held (blank)", lambda c, w, h: xray_plate(c, w, h, False),
          fit="held at the finger (marker at the finger, 20x20 target at (390, 545))"),
    Entry("L2_x-ray_02.png", 200, 250, "x-ray plate showing the foot's bones", lambda c, w, h: xray_plate(c, w, h, True),
          fit="shown at (382, 612) over the instep for 2 s: x 282..482, y 487..737"),
    Entry("L2_cutter_desk.png", 100, 190, "scalpel", scalpel,
          fit="desk (400, 105); blade tip at centre + (-40, 80), where cutterTip sits; placed at (422, 546) the "
              "tip starts on cutterTarget (377, 618)"),
    Entry("L2_scissors_01_desk.png", 96, 200, "scissors with orange rings", scissors("orange"),
          fit="desk (550, 100); tips at centre + (-5, 90) = scissors1Tip; rotated 95 at (275, 540) the tips "
              "reach x ~365, the cut's left lip"),
    Entry("L2_scissors_02_desk.png", 96, 200, "scissors with purple rings", scissors("purple"),
          fit="desk (685, 100); rotated -90 at (473, 545) the tips reach x ~383, the cut's right lip"),
    Entry("L2_cream_desk_01.png", 140, 200, "cream tube, nozzle up-left", cream_tube(False),
          fit="nozzle's mouth at centre + (-30, 99): the markers ride there, at (-25, 90) in level 2, (-30, 100) "
              "in level 3, (-30, 90) in levels 5 and 6; the crimped end inside the frame, on the desk"),
    Entry("L2_cream_desk_02.png", 140, 200, "cream tube, squeezed", cream_tube(True),
          fit="same geometry as L2_cream_desk_01.png"),
    Entry("L2_plat_desk.png", 150, 120, "plaster pad", plaster_pad, fit="desk (584, 100); held at the finger"),
    Entry("L2_pato_desk.png", 150, 130, "box of bandage strips", pato_desk, fit="desk (600, 100)"),
    Entry("L2_pato_01_02.png", 260, 150, "held cross strip", pato_held,
          fit="held from the second strip on: lies along the drag (240, 550) -> (500, 420)"),
    Entry("Hint_Hand.png", 120, 100, "hand pointing right", hint_hand,
          fit="fingertip at centre + (54, 0): at (260, 638) it points at strip 1's start (370, 615); at "
              "(150, 550) at patoTarget2 (235, 560)"),
    K.list_entry("L2_tools_list.png", "level 2 tool list: nine steps in two columns", list(zip(ROWS, PICS)),
                 ticks=TICKS, columns=2,
                 fit="shown at (384, 512); tick boxes under the shown ticks (350|565, 755/615/475/335/200); close "
                     "button (618, 865) on the top right corner"),
]
# every hint shows the step on the cut
ENTRIES += K.hint_entries("L2_hint_0%d.png", [(word, tool, _cut_icon, gesture) for word, tool, gesture in HINTS],
                          what=lambda i: "hint for step %d: %s" % (i + 1, ROWS[i]))

FIT_NOTES = """Level 2. Foot view (foot_character_01/02): big toenail at (332, 766);
the cut at (375, 530) runs y 430..630 (L2_lag_cut_0N 80x200, L1_line 36x200 with its start ring on cutterTarget,
L2_teach 180x240 around it). Scalpel tip at centre + (-40, 80), scissors tips
at (-5, 90), cream nozzle at (-30, 99): where their hit markers ride. Strip 1
(90x300) hangs from (380, 650) to 350; cross strips 2..4 (340x360 at (380,
483)) lie along the held strip's path (240, 550) -> (500, 420). The x-ray
(200x250) shown at (382, 612) covers the instep. Close-up: cream blob
160x120 at (345, 523) holds creamTarget (323, 535). Tool list 540x790
(x 114..654, y 117..907): close button on its corner, nine tick boxes in two
columns under (350|565, 755..200)."""
