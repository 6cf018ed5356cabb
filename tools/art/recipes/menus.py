"""Title screen, patient choice and level selection."""

import math

import artlib as A
from artlib import Entry

W, H = 768, 1024


def px(x, y):
    """Design point (y up) -> pixel of a full-screen image (y down)."""
    return x, H - y


# ------------------------------------------------------------ title ---

EYES_AT = px(518.78, 573.90)        # where the title's eye sprite sits
MASCOT_SCALE = 0.54
# the eyes sit this far (foot units) above the heel: with the scale this puts
# the toes ~30 px under the landed title and the heel above the play button
MASCOT_FACE_UP = 345
MASCOT_HEEL = (EYES_AT[0] + 4, EYES_AT[1] + MASCOT_FACE_UP * MASCOT_SCALE)
EYE_K = 0.78                        # eye size against the old, bigger mascot
EYE_W, EYE_H = 96, 60
STOOL_Y = MASCOT_HEEL[1] + 20       # where the mascot's shoes stand
# The mascot stands on a wide round stage whose top shows above the play
# button and whose sides show beyond it, so the button reads as a sign on the
# stage's front, not as the thing the mascot stands on (button: x 306..606,
# y 666..796 in pixels).
STAGE_CX, STAGE_RX, STAGE_RY = 492, 226, 30
STAGE_FLOOR = 934


def _mascot_eyes(ctx, cx, cy, closed=False):
    k = EYE_K
    for side in (-1, 1):
        x = cx + side * 34 * k
        if closed:
            ctx.new_path()
            ctx.arc_negative(x, cy - 8 * k, 22 * k, math.pi * 0.85, math.pi * 0.15)
            A.stroke(ctx, "ink", 5)
            for j in (-1, 1):
                ctx.new_path()
                ctx.move_to(x + j * 16 * k, cy + 4 * k)
                ctx.line_to(x + j * 22 * k, cy + 14 * k)
                A.stroke(ctx, "ink", 3)
        else:
            A.ellipse(ctx, x, cy, 22 * k, 28 * k)
            A.fill_stroke(ctx, "white")
            A.ellipse(ctx, x + 3 * k, cy + 4 * k, 13 * k, 16 * k)
            A.set_paint(ctx, "ink")
            ctx.fill()
            A.circle(ctx, x - 2 * k, cy - 3 * k, 5 * k)
            ctx.set_source_rgba(1, 1, 1, 1)
            ctx.fill()
            A.circle(ctx, x + 7 * k, cy + 10 * k, 2.2 * k)
            ctx.fill()


def mainscreen_eye(closed):
    def draw(ctx, w, h):
        _mascot_eyes(ctx, w / 2, h / 2, closed)
    return draw


def _stage(ctx, cx, top_y):
    """Round clinic stage: a padded top and a drum down to the floor."""
    rx, ry, floor_y = STAGE_RX, STAGE_RY, STAGE_FLOOR
    A.ellipse(ctx, cx, floor_y + 6, rx + 30, ry + 8)
    ctx.set_source(A.rad(cx, floor_y + 6, rx + 30, [(0, A.alpha("shadow", 0.3)), (1, A.alpha("shadow", 0.0))]))
    ctx.fill()

    def drum(c):
        c.new_sub_path()
        c.move_to(cx - rx, top_y)
        c.line_to(cx - rx, floor_y)
        c.curve_to(cx - rx, floor_y + ry * 1.3, cx + rx, floor_y + ry * 1.3, cx + rx, floor_y)
        c.line_to(cx + rx, top_y)
        c.close_path()
    A.shape_fill(ctx, drum, A.lin(cx - rx, 0, cx + rx, 0, [(0, A.darken("cream", 0.12)), (0.35, "white"),
                                                           (1, A.darken("cream", 0.06))]), shadow=True)
    # a white band with crosses round the drum
    band_y = top_y + 150
    ctx.save()
    drum(ctx)
    ctx.clip()
    ctx.new_path()
    ctx.move_to(cx - rx, band_y)
    ctx.curve_to(cx - rx, band_y + ry * 1.3, cx + rx, band_y + ry * 1.3, cx + rx, band_y)
    ctx.line_to(cx + rx, band_y + 34)
    ctx.curve_to(cx + rx, band_y + 34 + ry * 1.3, cx - rx, band_y + 34 + ry * 1.3, cx - rx, band_y + 34)
    ctx.close_path()
    A.set_paint(ctx, "pink")
    ctx.fill()
    ctx.restore()
    for dx in (-190, 190):
        A.plus_path(ctx, cx + dx, band_y + 17 + ry * 0.7 * (1 - (dx / rx) ** 2) ** 0.5, 20)
        A.set_paint(ctx, "white")
        ctx.fill()
    # padded top seen a little from above
    A.ellipse(ctx, cx, top_y, rx, ry)
    A.fill_stroke(ctx, A.vgrad(top_y - ry, top_y + ry, "teal_light", "teal"))
    A.ellipse(ctx, cx, top_y, rx - 22, ry - 8)
    A.stroke(ctx, A.alpha("white", 0.6), 3)


def mainscreen_bg(ctx, w, h):
    A.wallpaper(ctx, w, h, "sky", "blue_light", motif="plus", step=72)
    A.wainscot(ctx, w, 700, 890, "teal_light")
    A.floor(ctx, w, 890, h)
    # soft spotlight behind the mascot
    A.ellipse(ctx, 520, 500, 250, 260)
    ctx.set_source(A.rad(520, 500, 260, [(0, A.alpha("white", 0.7)), (1, A.alpha("white", 0.0))]))
    ctx.fill()
    A.window(ctx, 46, 400, 230, 250, curtain="pink")
    A.potted_plant(ctx, 92, 990, 0.95)
    A.first_aid_sign(ctx, 700, 420, 70)
    # the mascot, a happy foot with a bandaged toe, stands on the stage
    hx, hy = MASCOT_HEEL
    s = MASCOT_SCALE
    _stage(ctx, STAGE_CX, STOOL_Y)
    for side in (-1, 1):
        lx = hx + side * 30
        A.rounded_rect(ctx, lx - 9, hy - 24, 18, 34, 8)
        A.fill_stroke(ctx, A.vgrad(hy - 24, hy + 10, "skin", "skin_dark"))
        A.ellipse(ctx, lx + side * 10, STOOL_Y - 4, 28, 14)
        A.fill_stroke(ctx, A.vgrad(STOOL_Y - 18, STOOL_Y + 10, "red_light", "red"))
        A.shine(ctx, lx + side * 10 - 9, STOOL_Y - 10, 11, 5, 0, 0.7)
    A.foot_sole(ctx, hx, hy - 8, s, "skin")
    # arms: one at the side, one waving
    for side, (dx, dy) in ((-1, (-50, 34)), (1, (50, -46))):
        x0, y0 = hx + side * 122 * s, hy - 8 - 260 * s
        x1, y1 = x0 + dx, y0 + dy
        A.capsule(ctx, x0, y0, x1, y1, 10)
        A.fill_stroke(ctx, "skin")
        A.circle(ctx, x1, y1, 15)
        A.fill_stroke(ctx, "skin_light")
    # bandage on the big toe
    big = A.FOOT_SOLE_TOES[0]
    A.adhesive_bandage(ctx, hx + big[0] * s, hy - 8 - big[1] * s, 52, 21, -0.6, design=1)
    # cheeks, brows and smile; the eyes are the blinking sprite
    ex, ey = EYES_AT
    k = EYE_K
    for side in (-1, 1):
        A.ellipse(ctx, ex + side * 56 * k, ey + 34 * k, 16, 10)
        ctx.set_source_rgba(*A.alpha("skin_blush", 0.6))
        ctx.fill()
        ctx.new_path()
        ctx.arc(ex + side * 34 * k, ey - 44 * k, 14, math.pi * 1.2, math.pi * 1.8)
        A.stroke(ctx, "hair_brown", 4)
    ctx.new_path()
    ctx.move_to(ex - 26, ey + 36)
    ctx.curve_to(ex - 15, ey + 70, ex + 15, ey + 70, ex + 26, ey + 36)
    ctx.close_path()
    A.fill_stroke(ctx, "red_dark")
    A.ellipse(ctx, ex, ey + 55, 11, 5.5)
    A.set_paint(ctx, "pink")
    ctx.fill()
    # confetti sparkles
    for (sx, sy, r, c) in ((330, 380, 12, "yellow"), (700, 560, 10, "white"), (350, 640, 9, "white"),
                           (720, 300, 14, "yellow"), (40, 330, 10, "white"), (300, 860, 8, "yellow")):
        A.sparkle(ctx, sx, sy, r, c)


def mainscreen_title(ctx, w, h):
    cx, cy = w / 2, h / 2 + 10
    size = 112
    # plaque behind the words
    A.shape_fill(ctx, lambda c: A.rounded_rect(c, 20, 40, w - 40, h - 70, 60),
                 A.vgrad(40, h - 30, "teal_light", "teal"), shadow=True)
    A.gloss(ctx, lambda c: A.rounded_rect(c, 20, 40, w - 40, h - 70, 60), 20, 40, w - 40, h - 70, 0.45)
    A.text(ctx, "Foot Clinic", cx, cy, size, "white", outline="white", outline_w=16, shadow=False, max_w=w - 90)
    A.text(ctx, "Foot Clinic", cx, cy, size, A.vgrad(cy - size * 0.45, cy + size * 0.4, "yellow_light", "orange"),
           outline="outline", outline_w=8, shadow=True, max_w=w - 90)
    # medical cross badge and a bandage on the corner
    A.first_aid_sign(ctx, 62, 52, 64)
    A.adhesive_bandage(ctx, w - 80, 44, 100, 36, 0.45, design=2)
    for (sx, sy, r) in ((160, 26, 12), (250, h - 20, 10), (40, h - 40, 9)):
        A.sparkle(ctx, sx, sy, r, "yellow")


def mainscreen_play_btn(ctx, w, h):
    x, y, fw, fh = A.glossy_rect_button(ctx, 6, 4, w - 12, h - 10, "green", r=(h - 20) / 2, depth=10)
    A.text(ctx, "PLAY", x + fw / 2 - 26, y + fh / 2 + 2, 62, "white", outline_w=6, max_w=fw - 110)
    cx, cy = x + fw - 56, y + fh / 2
    A.circle(ctx, cx, cy, 30)
    A.fill_stroke(ctx, "white")
    ctx.new_path()
    ctx.move_to(cx + 16, cy)
    ctx.line_to(cx - 9, cy - 16)
    ctx.line_to(cx - 9, cy + 16)
    ctx.close_path()
    A.fill_stroke(ctx, "green", width=3)


# ------------------------------------------------------- patient choice ---

BOY_AT = px(187, 438)
GIRL_AT = px(596, 467)
# where each patient's shoes stand once slid in: the centre of its stage disc
BOY_DISC = (172, 784)
GIRL_DISC = (595, 769)
DISC_RX, DISC_RY, DISC_T = 112, 22, 12
FLOOR_Y = 740
# the strip's top-left corner and the doctor's, on screen
STRIP_AT = (0.0, H - 130.63 - 131)
DOCTOR_W, DOCTOR_H = 210, 250
DOCTOR_AT = (137.40 - DOCTOR_W / 2, H - 150.59 - DOCTOR_H / 2)
STRIP_BACK = 92     # top of the strip's back wave, strip pixels: below both discs
STRIP_FRONT = 186   # top of its front band: the doctor rises from behind it


def _stage_disc(ctx, cx, cy):
    def side(c):
        c.new_sub_path()
        c.move_to(cx - DISC_RX, cy)
        c.line_to(cx - DISC_RX, cy + DISC_T)
        c.curve_to(cx - DISC_RX, cy + DISC_T + DISC_RY * 1.33, cx + DISC_RX, cy + DISC_T + DISC_RY * 1.33,
                   cx + DISC_RX, cy + DISC_T)
        c.line_to(cx + DISC_RX, cy)
        c.close_path()
    A.shape_fill(ctx, side, A.vgrad(cy, cy + DISC_T + DISC_RY, "orange", A.darken("orange", 0.15)), shadow=True,
                 shadow_kw=dict(dy=5, blur=5, alpha_=0.25))
    A.ellipse(ctx, cx, cy, DISC_RX, DISC_RY)
    A.fill_stroke(ctx, A.vgrad(cy - DISC_RY, cy + DISC_RY, "yellow_light", "yellow"))
    A.ellipse(ctx, cx, cy, DISC_RX - 26, DISC_RY - 6)
    A.stroke(ctx, A.alpha("white", 0.8), 4)


def main_level_screen_bg(ctx, w, h):
    A.wallpaper(ctx, w, h, "pink_light", A.mix("pink_light", "purple_light", 0.5), motif="heart", step=70)
    A.floor(ctx, w, FLOOR_Y, h, "floor")
    # bunting along the top
    ctx.new_path()
    A.smooth_open(ctx, [(0, 40), (192, 90), (384, 60), (576, 90), (768, 40)])
    A.stroke(ctx, "outline", 3)
    colors = ["red", "yellow", "teal", "blue", "green", "orange", "purple"]
    for i in range(16):
        t = (i + 0.5) / 16
        x = t * w
        y = 40 + 50 * math.sin(t * math.pi * 2) ** 2 * 0.9 + 8
        ctx.new_path()
        ctx.move_to(x - 20, y - 6)
        ctx.line_to(x + 20, y - 6)
        ctx.line_to(x, y + 34)
        ctx.close_path()
        A.fill_stroke(ctx, colors[i % len(colors)], width=3)
    # a spotlight and a stage disc for each patient
    for (cx, cy), (dx, dy) in ((BOY_AT, BOY_DISC), (GIRL_AT, GIRL_DISC)):
        A.ellipse(ctx, cx, cy - 20, 190, 250)
        ctx.set_source(A.rad(cx, cy - 20, 250, [(0, A.alpha("white", 0.8)), (0.6, A.alpha("white", 0.35)),
                                                (1, A.alpha("white", 0.0))]))
        ctx.fill()
        _stage_disc(ctx, dx, dy)
    A.wall_clock(ctx, 384, 560, 48, rim="teal")
    # balloons in the top corners
    for (bx, by, c) in ((60, 290, "red"), (120, 250, "yellow"), (700, 270, "blue"), (640, 300, "green")):
        ctx.new_path()
        A.smooth_open(ctx, [(bx, by + 46), (bx + 8, by + 90), (bx - 4, by + 140)])
        A.stroke(ctx, "outline", 2)
        A.shape_fill(ctx, lambda c_, bx=bx, by=by: A.ellipse(c_, bx, by, 34, 42), A.rad(bx - 10, by - 14, 50, [(0, A.lighten(c, 0.4)), (1, c)]), shadow=True)
        A.shine(ctx, bx - 12, by - 16, 12, 18, -0.4, 0.7)
    A.sparkle(ctx, 390, 380, 14, "white")
    A.sparkle(ctx, 360, 700, 10, "yellow")


def character_01(ctx, w, h):
    A.kid(ctx, w / 2 - 14, 106, 0.9, "boy", wave=True, expr="open")


def charactr_02(ctx, w, h):
    A.kid(ctx, w / 2, 112, 0.92, "girl", expr="open")


def _wave(ctx, w, h, top, dip):
    ctx.new_path()
    ctx.move_to(0, top + 20)
    for i in range(8):
        x0 = i * w / 8.0
        ctx.curve_to(x0 + w / 32, top - dip, x0 + w / 16 + w / 32, top - dip, x0 + w / 8, top + 20)
    ctx.line_to(w, h)
    ctx.line_to(0, h)
    ctx.close_path()


def _strip_front(ctx, w, h, shadow_clip=None):
    """Front band of the strip in strip pixels; the doctor's image repeats it,
    with the band's shadow only on the coat (shadow_clip) so it is not doubled."""
    top = STRIP_FRONT
    ctx.save()
    if shadow_clip:
        shadow_clip(ctx)
        ctx.clip()
    A.soft_shadow(ctx, lambda c: _wave(c, w, h, top, 12), dy=-5, blur=6, alpha_=0.22)
    ctx.restore()
    _wave(ctx, w, h, top, 12)
    A.fill_stroke(ctx, A.vgrad(top, h, "teal_light", "teal"), width=3)
    for i in range(9):
        x = 42 + i * 86
        y = top + 46 + (8 if i % 2 else 0)
        if i % 2:
            A.heart_path(ctx, x, y, 26)
            A.fill_stroke(ctx, "pink", width=3)
        else:
            A.plus_path(ctx, x, y, 26)
            A.fill_stroke(ctx, "white", width=3)


def strip(ctx, w, h):
    top = STRIP_BACK
    A.soft_shadow(ctx, lambda c: (c.rectangle(0, top, w, h - top)), dy=-6, blur=8, alpha_=0.25)
    _wave(ctx, w, h, top, 12)
    A.fill_stroke(ctx, A.vgrad(top, h, "teal", "teal_dark"))
    for i in range(8):
        A.sparkle(ctx, 90 + i * 96 + (20 if i % 2 else 0), top + 40 + (14 if i % 2 else 0), 7,
                  A.alpha("white", 0.7))
    _strip_front(ctx, w, h)


def open_eye_doctor(ctx, w, h):
    """Doctor bust rising from behind the strip's front band."""
    s = 0.62
    cx = w / 2
    hy = 124                        # head centre: the mirror clears the boy's disc
    sk, sl, sd = A.skin_cols("skin")
    ctx.save()
    ctx.translate(cx, hy)
    ctx.scale(s, s)
    lw = A.OUTLINE_W / s
    bottom = (h - hy) / s + 10

    def fs(fill, width=1.0):
        A.fill_stroke(ctx, fill, width=lw * width)

    def coat(c):
        c.new_sub_path()
        c.move_to(-60, 70)
        c.curve_to(-110, 84, -130, 120, -136, bottom)
        c.line_to(136, bottom)
        c.curve_to(130, 120, 110, 84, 60, 70)
        c.close_path()
    A.soft_shadow(ctx, coat)
    ctx.new_path()
    coat(ctx)
    fs(A.lin(-136, 0, 136, 0, [(0, "grey_light"), (0.5, "white"), (1, "grey_light")]))
    # scrubs under the coat
    ctx.new_path()
    ctx.move_to(-30, 72)
    ctx.line_to(0, 150)
    ctx.line_to(30, 72)
    ctx.close_path()
    fs("teal")
    for side in (-1, 1):
        ctx.new_path()
        ctx.move_to(side * 34, 70)
        ctx.line_to(side * 8, 168)
        A.stroke(ctx, "outline", lw * 0.9)
    # stethoscope
    A.outlined_curve(ctx, [(-40, 76), (-56, 118), (-40, 156), (-8, 172)], "blue", 6, 12)
    A.circle(ctx, -4, 176, 15)
    fs(A.rad(-9, 171, 18, [(0, "white"), (1, "steel")]))
    # pocket with pens
    A.rounded_rect(ctx, 40, 118, 46, 50, 8)
    fs("grey_light", 0.8)
    for i, c in enumerate(("red", "blue")):
        A.rounded_rect(ctx, 48 + i * 16, 100, 10, 28, 4)
        fs(c, 0.6)
    # neck, ears, head
    A.rounded_rect(ctx, -18, 40, 36, 38, 10)
    fs(sd)
    for side in (-1, 1):
        A.ellipse(ctx, side * 62, 4, 13, 17)
        fs(sk)
    A.ellipse(ctx, 0, 0, 64, 62)
    fs(A.rad(-16, -20, 80, [(0, sl), (0.75, sk), (1, sd)]))
    ctx.new_path()
    A.smooth_closed(ctx, [(-66, -2), (-60, -44), (-10, -68), (44, -56), (66, -4), (48, -30), (0, -40), (-44, -30)])
    fs("grey")
    # head mirror
    ctx.new_path()
    ctx.move_to(-62, -22)
    ctx.curve_to(-30, -46, 30, -46, 62, -22)
    A.stroke(ctx, "grey_dark", 8)
    A.circle(ctx, 0, -46, 24)
    fs(A.rad(-6, -52, 28, [(0, "white"), (1, "steel")]))
    A.circle(ctx, 0, -46, 7)
    fs("grey_dark", 0.6)
    ctx.restore()
    A.face(ctx, cx, hy + 2 * s, 48 * s, "open", blush=True, brows=True, mouth=True)
    for side in (-1, 1):
        A.circle(ctx, cx + side * 24 * s, hy + 2 * s, 17 * s)
        A.stroke(ctx, "outline", 3)
    ctx.new_path()
    ctx.move_to(cx - 7 * s, hy)
    ctx.line_to(cx + 7 * s, hy)
    A.stroke(ctx, "outline", 3)
    # the strip's front band, drawn where it lies on screen, hides the coat's end
    ox, oy = STRIP_AT[0] - DOCTOR_AT[0], STRIP_AT[1] - DOCTOR_AT[1]

    def coat_here(c):
        c.save()
        c.translate(-ox, -oy)
        c.translate(cx, hy)
        c.scale(s, s)
        c.new_path()
        coat(c)
        c.restore()
    ctx.save()
    ctx.translate(ox, oy)
    _strip_front(ctx, W, 262, shadow_clip=coat_here)
    ctx.restore()


def select_character(ctx, w, h):
    A.shape_fill(ctx, lambda c: A.rounded_rect(c, 30, 16, w - 60, h - 36, 40),
                 A.vgrad(16, h - 20, "orange", A.darken("orange", 0.1)), shadow=True)
    A.gloss(ctx, lambda c: A.rounded_rect(c, 30, 16, w - 60, h - 36, 40), 30, 16, w - 60, h - 36, 0.4)
    for side in (-1, 1):
        A.star_badge(ctx, w / 2 + side * (w / 2 - 44), h / 2 - 4, 30)
    A.text(ctx, "Choose a Patient", w / 2, h / 2 - 3, 54, "white", outline_w=6, max_w=w - 170)


# ----------------------------------------------------- level selection ---

LEVEL_AT = [px(252.22, 50.76), px(514.78, 179.55), px(219.27, 336.29),
            px(507.80, 487.04), px(265.19, 616.83), px(496.81, 743.62)]
PREVIEW_AT = [px(136.41, 125.63), px(631.59, 299.35), px(119.43, 440.12),
              px(628.60, 572.90), px(156.37, 710.67), px(601.64, 820.49)]
LEVEL_COLORS = ["green", "blue", "orange", "purple", "pink", "teal"]


def tree(ctx, cx, base_y, s, seed=1):
    A.rounded_rect(ctx, cx - 9 * s, base_y - 60 * s, 18 * s, 62 * s, 6 * s)
    A.fill_stroke(ctx, A.vgrad(base_y - 60 * s, base_y, "brown_light", "brown"))
    def crown(c):
        A.blob(c, cx, base_y - 95 * s, 52 * s, n=8, wobble=0.12, seed=seed, ry=48 * s)
    A.soft_shadow(ctx, crown, dy=5, blur=4, alpha_=0.2)
    ctx.new_path()
    crown(ctx)
    A.fill_stroke(ctx, A.rad(cx - 15 * s, base_y - 115 * s, 70 * s, [(0, "green_light"), (1, "green")]))
    for k in range(3):
        A.circle(ctx, cx + (k - 1) * 22 * s, base_y - (88 + (k % 2) * 24) * s, 6 * s)
        A.set_paint(ctx, "red_light")
        ctx.fill()


def levelscreen_bg(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(A.vgrad(0, h, "sky", "green_light", mid="sky_light"))
    ctx.fill()
    for (cx, cy, s) in ((150, 80, 110), (560, 130, 90), (700, 40, 70)):
        A.cloud(ctx, cx, cy, s, 0.95)
    # rolling hills from back to front
    for i, (y, c) in enumerate(((330, A.mix("green_light", "sky", 0.35)), (430, "green_light"),
                                (620, A.mix("green_light", "green", 0.5)), (820, "green"))):
        ctx.new_path()
        ctx.move_to(0, y)
        A.smooth_open(ctx, [(0, y), (200, y - 60 + i * 10), (420, y + 10), (620, y - 50), (768, y - 10)])
        ctx.line_to(w, h)
        ctx.line_to(0, h)
        ctx.close_path()
        A.fill_stroke(ctx, A.vgrad(y - 60, h, A.lighten(c, 0.15), c), width=3)
    # the clinic at the end of the path
    cx, cy = 300, 200
    A.shape_fill(ctx, lambda c: A.rounded_rect(c, cx - 90, cy - 70, 180, 120, 10),
                 A.vgrad(cy - 70, cy + 50, "white", "grey_light"), shadow=True)
    ctx.new_path()
    ctx.move_to(cx - 110, cy - 64)
    ctx.line_to(cx, cy - 130)
    ctx.line_to(cx + 110, cy - 64)
    ctx.close_path()
    A.fill_stroke(ctx, A.vgrad(cy - 130, cy - 64, "red_light", "red"))
    A.plus_path(ctx, cx, cy - 86, 30)
    A.fill_stroke(ctx, "white", width=3)
    A.rounded_rect(ctx, cx - 24, cy - 8, 48, 58, 8)
    A.fill_stroke(ctx, "teal")
    for sx in (-60, 60):
        A.rounded_rect(ctx, cx + sx - 20, cy - 40, 40, 34, 6)
        A.fill_stroke(ctx, "sky")
    # winding path through the level buttons up to the clinic
    pts = [(252, h + 40)] + LEVEL_AT + [(330, 250), (cx, cy + 52)]
    for wdt, color in ((92, "outline"), (84, "yellow_light"), (6, None)):
        ctx.new_path()
        A.smooth_open(ctx, pts)
        if color is None:
            ctx.set_dash([18, 22])
            A.stroke(ctx, A.alpha("white", 0.9), wdt)
            ctx.set_dash([])
        else:
            A.stroke(ctx, color, wdt)
    # scenery
    for (tx, ty, s, seed) in ((700, 980, 1.0, 1), (60, 640, 0.8, 2), (700, 680, 0.85, 3),
                              (90, 300, 0.7, 5), (680, 380, 0.6, 6)):
        tree(ctx, tx, ty, s, seed)
    for i, (fx, fy) in enumerate(((40, 1000), (140, 960), (600, 1000), (380, 700), (720, 540), (40, 470),
                                  (640, 250), (420, 420), (160, 830))):
        for k in range(5):
            a = k * 2 * math.pi / 5
            A.circle(ctx, fx + math.cos(a) * 7, fy + math.sin(a) * 7, 6)
            A.fill_stroke(ctx, ["pink", "yellow", "white", "purple_light"][i % 4], width=2)
        A.circle(ctx, fx, fy, 5)
        A.set_paint(ctx, "orange")
        ctx.fill()


LEVEL_BTN = 96      # level 1 sits 50.76 above the bottom edge: 96 keeps it on screen


def levelscreen_level(n, locked):
    def draw(ctx, w, h):
        color = "grey" if locked else LEVEL_COLORS[n - 1]
        cx, cy, r = A.glossy_round_button(ctx, w / 2, h / 2 - 1, w / 2 - 7, color, depth=7)
        if locked:
            A.text(ctx, str(n), cx, cy + 2, 42, A.alpha("white", 0.45), outline=None, shadow=False)
            A.shape_fill(ctx, lambda c: A.lock_path(c, cx, cy + 5, r * 0.95),
                         A.vgrad(cy - r * 0.4, cy + r * 0.5, "yellow_light", "yellow_dark"), shadow=True,
                         shadow_kw=dict(dy=3, blur=3, alpha_=0.3))
            A.circle(ctx, cx, cy + r * 0.24, r * 0.09)
            A.set_paint(ctx, "outline")
            ctx.fill()
        else:
            A.text(ctx, str(n), cx, cy + 2, 50, "white", outline_w=6)
    return draw


def _backdrop(ctx, x, y, w, h, top, bottom):
    """A preview picture's sky: the box (x, y, w, h) in a top-to-bottom gradient."""
    ctx.rectangle(x, y, w, h)
    ctx.set_source(A.vgrad(y, y + h, top, bottom))
    ctx.fill()


def _pic_sole(ctx, x, y, w, h):
    _backdrop(ctx, x, y, w, h, "sky_light", "sky")
    A.foot_sole(ctx, x + w * 0.45, y + h + 90, 0.36, shadow=False)
    A.germ(ctx, x + w * 0.3, y + h * 0.7, 15, seed=4)
    A.germ(ctx, x + w * 0.56, y + h * 0.88, 12, "purple", seed=5)
    A.tweezers(ctx, (x + w * 0.62, y + h * 0.62), (x + w * 0.95, y + h * 0.08), width=0.8)


def _pic_leg(ctx, x, y, w, h):
    _backdrop(ctx, x, y, w, h, "pink_light", "pink")
    A.leg(ctx, x + w * 0.1, y + h * 0.3, x + w * 1.05, y + h * 0.75, 60, 44)
    ctx.new_path()
    ctx.move_to(x + w * 0.42, y + h * 0.46)
    ctx.curve_to(x + w * 0.5, y + h * 0.4, x + w * 0.56, y + h * 0.62, x + w * 0.66, y + h * 0.56)
    A.stroke(ctx, "blood_dark", 7)
    ctx.new_path()
    ctx.move_to(x + w * 0.42, y + h * 0.46)
    ctx.curve_to(x + w * 0.5, y + h * 0.4, x + w * 0.56, y + h * 0.62, x + w * 0.66, y + h * 0.56)
    A.stroke(ctx, "blood", 4)
    # x-ray card
    A.rounded_rect(ctx, x + w * 0.06, y + h * 0.58, 40, 34, 5)
    A.fill_stroke(ctx, "ink", width=2.5)
    A.capsule(ctx, x + w * 0.06 + 10, y + h * 0.58 + 17, x + w * 0.06 + 30, y + h * 0.58 + 17, 4)
    A.set_paint(ctx, "sky_light")
    ctx.fill()


def _pic_pimples(ctx, x, y, w, h):
    _backdrop(ctx, x, y, w, h, "yellow_light", "yellow")
    A.foot_top(ctx, x + w * 0.42, y + h + 80, 0.3, shadow=False)
    for (u, v) in ((0.35, 0.6), (0.5, 0.75), (0.42, 0.9), (0.3, 0.8)):
        A.circle(ctx, x + w * u, y + h * v, 5)
        A.fill_stroke(ctx, "red_light", width=2)
    A.spray_bottle(ctx, x + w * 0.8, y + h * 0.62, 30, 60, "teal")


def _pic_ice(ctx, x, y, w, h):
    _backdrop(ctx, x, y, w, h, "sky_light", "blue_light")
    A.foot_top(ctx, x + w * 0.6, y + h + 80, 0.3, shadow=False)
    A.ice_cube(ctx, x + w * 0.24, y + h * 0.4, 30, 0.2)
    A.ice_cube(ctx, x + w * 0.2, y + h * 0.78, 24, -0.3)
    for k in range(3):
        ctx.new_path()
        ctx.move_to(x + w * (0.52 + k * 0.06), y + h * 0.6)
        ctx.line_to(x + w * (0.6 + k * 0.06), y + h * 0.8)
        A.stroke(ctx, "red", 2.5)


def _pic_bugs(ctx, x, y, w, h):
    _backdrop(ctx, x, y, w, h, "green_light", "green")
    A.foot_sole(ctx, x + w * 0.5, y + h + 60, 0.3, shadow=False)
    A.bug(ctx, x + w * 0.38, y + h * 0.62, 16, 0.4)
    A.bug(ctx, x + w * 0.62, y + h * 0.82, 13, -0.5, "orange")
    A.flame(ctx, x + w * 0.2, y + h * 0.92, 22)
    A.flame(ctx, x + w * 0.82, y + h * 0.5, 18)


def _pic_nail(ctx, x, y, w, h):
    _backdrop(ctx, x, y, w, h, "purple_light", "purple")
    nails = A.foot_top(ctx, x + w * 0.42, y + h + 150, 0.45, shadow=False)
    nx, ny = nails[0]
    A.toenail(ctx, nx, ny - 6, 30, 34, 0, A.mix("yellow", "nail", 0.4))
    for k in range(3):
        A.circle(ctx, nx - 8 + k * 8, ny - 10 + (k % 2) * 8, 3)
        A.set_paint(ctx, "brown")
        ctx.fill()
    A.magnifier(ctx, x + w * 0.78, y + h * 0.35, 18, 0.8)


PICS = [_pic_sole, _pic_leg, _pic_pimples, _pic_ice, _pic_bugs, _pic_nail]
# small enough that the pulsing patient pin beside each level stays off the
# card (the closest pair, level 3, is 100 design units apart)
PREVIEW_W, PREVIEW_H = 136, 120
PIC_REF_W = 128.0   # the pictures were composed for a photo this wide


def _scaled_pic(pic):
    def draw(ctx, x, y, w, h):
        k = w / PIC_REF_W
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(k, k)
        pic(ctx, 0, 0, PIC_REF_W, h / k)
        ctx.restore()
    return draw


def levelscreen_show(n):
    def draw(ctx, w, h):
        ang = (-0.06, 0.07, -0.05, 0.06, -0.07, 0.05)[n - 1]
        A.polaroid(ctx, 8, 8, w - 16, h - 16, ang, _scaled_pic(PICS[n - 1]), caption="Level %d" % n,
                   tape=LEVEL_COLORS[n - 1])
    return draw


MARKER_W, MARKER_H = 80, 96


def levelscreen_char(kind):
    """Map pin with the patient's head: round, so it stays narrow."""
    def draw(ctx, w, h):
        cx, cy, r = w / 2, 37, 33
        tip = h - 8
        A.ellipse(ctx, cx, tip, 18, 5)
        ctx.set_source_rgba(*A.alpha("shadow", 0.3))
        ctx.fill()
        color = "blue" if kind == "boy" else "purple"

        def pin(c):
            c.new_sub_path()
            a = 0.42
            c.arc(cx, cy, r, math.pi / 2 + a, math.pi / 2 - a + 2 * math.pi)
            c.curve_to(cx + r * 0.5, cy + r + 6, cx + 4, tip - 8, cx, tip)
            c.curve_to(cx - 4, tip - 8, cx - r * 0.5, cy + r + 6, cx - r * math.sin(a), cy + r * math.cos(a))
            c.close_path()
        A.shape_fill(ctx, pin, A.vgrad(cy - r, tip, A.lighten(color, 0.3), color), shadow=True,
                     shadow_kw=dict(dy=3, blur=3, alpha_=0.3))
        A.circle(ctx, cx, cy, r - 6)
        A.fill_stroke(ctx, A.vgrad(cy - r, cy + r, "white", "sky_light"), width=3)
        ctx.save()
        A.circle(ctx, cx, cy, r - 7.5)
        ctx.clip()
        A.kid(ctx, cx - (3 if kind == "boy" else 0), cy + 4, 0.27, kind, pose="bust", expr="open")
        ctx.restore()
        A.circle(ctx, cx, cy, r - 6)
        A.stroke(ctx, "outline", 3)
        A.shine(ctx, cx - r * 0.64, cy - r * 0.64, 6, 3, -0.8, 0.9)
    return draw


ENTRIES = [
    Entry("mainscreen_bg.png", W, H, "title background: clinic room, smiling foot mascot without eyes", mainscreen_bg,
          fit="mascot's eyes left blank at (518.78, 573.90) for the blinking eye sprite"),
    Entry("mainscreen_eye_1.png", EYE_W, EYE_H, "the mascot's two eyes, open", mainscreen_eye(False),
          fit="at (518.78, 573.90) over the mascot's face"),
    Entry("mainscreen_eye_2.png", EYE_W, EYE_H, "the mascot's two eyes, closed (blink)", mainscreen_eye(True),
          fit="same place and size as mainscreen_eye_1.png"),
    Entry("mainscreen_title.png", 640, 230, "title plaque 'Foot Clinic'", mainscreen_title,
          fit="drops to (384, 802.52): spans y ~690..920, above the mascot"),
    Entry("mainscreen_play_btn.png", 300, 130, "big green PLAY button", mainscreen_play_btn,
          fit="ends at (455.88, 293.36); 300x130 is the touch area"),
    Entry("main_level_screen_bg.png", W, H, "patient-choice background: party room, a spot per patient",
          main_level_screen_bg, fit="spots under (187, 438) and (596, 467)"),
    Entry("character_01.png", 300, 450, "patient 1: boy with a red cap, waving", character_01,
          fit="at (187, 438): 300 wide so the two patients' boxes (409 apart) never overlap"),
    Entry("charactr_02.png", 300, 450, "patient 2: girl with dark pigtails and a purple dress", charactr_02,
          fit="at (596, 467); box x 446..746"),
    Entry("Layer-34-copy-7.png", W, 262, "wavy teal band with crosses and hearts along the bottom", strip,
          fit="at (384, 130.63): reaches the bottom edge; wavy top at screen y ~850, under both stage discs"),
    Entry("open_eye_doctor.png", DOCTOR_W, DOCTOR_H, "doctor bust with head mirror, rising from the strip",
          open_eye_doctor, fit="at (137.40, 150.59); its lower part repeats the strip's front band so the "
          "coat ends behind it"),
    Entry("select_character.png", 600, 120, "orange banner 'Choose a Patient'", select_character,
          fit="at (384, 871.41), top of the screen"),
    Entry("levelscreen_bg.png", W, H, "level map: hills, winding path through the six levels to the clinic",
          levelscreen_bg, fit="path passes under the six level buttons"),
    Entry("levelscreen_char_1.png", MARKER_W, MARKER_H, "map pin with the boy's head", levelscreen_char("boy"),
          fit="stands above the highest open level, e.g. (253, 155) over level 1 at (252, 51); "
          "narrow so its 1.1x pulse clears the preview card beside it"),
    Entry("levelscreen_char_2.png", MARKER_W, MARKER_H, "map pin with the girl's head", levelscreen_char("girl"),
          fit="same as levelscreen_char_1.png"),
]
for _n in range(1, 7):
    ENTRIES.append(Entry("levelscreen_level_%d.png" % _n, LEVEL_BTN, LEVEL_BTN, "open level %d button" % _n,
                         levelscreen_level(_n, False),
                         fit="at (%.2f, %.2f); %d px round" % (LEVEL_AT[_n - 1][0], H - LEVEL_AT[_n - 1][1],
                                                               LEVEL_BTN)))
for _n in range(2, 7):
    ENTRIES.append(Entry("levelscreen_level_off_%d.png" % _n, LEVEL_BTN, LEVEL_BTN, "locked level %d button (padlock)" % _n,
                         levelscreen_level(_n, True), fit="same size as levelscreen_level_%d.png" % _n))
for _n in range(1, 7):
    ENTRIES.append(Entry("levelscreen_show_%d.png" % _n, PREVIEW_W, PREVIEW_H, "level %d preview photo" % _n,
                         levelscreen_show(_n),
                         fit="at (%.2f, %.2f), beside its button, overlapping it by at most a corner"
                         % (PREVIEW_AT[_n - 1][0], H - PREVIEW_AT[_n - 1][1])))

FIT_NOTES = """Menus: the patients are 300 px wide so their boxes at x 187 and 596 never
overlap, and stand on stage discs drawn at their shoes above the strip's wavy
top; the doctor's image repeats the strip's front band so the bust rises from
it. The eye sprites sit on the blank face of the mascot in mainscreen_bg.png
at (518.78, 573.90); the mascot's toes stay ~30 px under the landed title and
its stool seat above the play button. Level buttons are 96 px round so level
1 at y 50.76 stays on screen and the six stay apart; previews are 136x120 and
the patient pin 80x96, so the pin pulsing to 1.1x beside a level (closest:
level 3, 100 apart) clears the preview card."""
