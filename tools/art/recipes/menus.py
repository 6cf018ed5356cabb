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
MASCOT_SCALE = 0.75
# eyes on the ball of the sole, so the toes stay clear of the title
MASCOT_HEEL = (EYES_AT[0] + 4, EYES_AT[1] + 400 * MASCOT_SCALE)


def _mascot_eyes(ctx, cx, cy, closed=False):
    for side in (-1, 1):
        x = cx + side * 34
        if closed:
            ctx.new_path()
            ctx.arc_negative(x, cy - 8, 22, math.pi * 0.85, math.pi * 0.15)
            A.stroke(ctx, "ink", 6)
            for k in (-1, 1):
                ctx.new_path()
                ctx.move_to(x + k * 16, cy + 4)
                ctx.line_to(x + k * 22, cy + 14)
                A.stroke(ctx, "ink", 3.5)
        else:
            A.ellipse(ctx, x, cy, 22, 28)
            A.fill_stroke(ctx, "white")
            A.ellipse(ctx, x + 3, cy + 4, 13, 16)
            A.set_paint(ctx, "ink")
            ctx.fill()
            A.circle(ctx, x - 2, cy - 3, 5)
            ctx.set_source_rgba(1, 1, 1, 1)
            ctx.fill()
            A.circle(ctx, x + 7, cy + 10, 2.2)
            ctx.fill()


def mainscreen_eye(closed):
    def draw(ctx, w, h):
        _mascot_eyes(ctx, w / 2, h / 2, closed)
    return draw


def mainscreen_bg(ctx, w, h):
    A.wallpaper(ctx, w, h, "sky", "blue_light", motif="plus", step=72)
    A.wainscot(ctx, w, 700, 890, "teal_light")
    A.floor(ctx, w, 890, h)
    # soft spotlight behind the mascot
    A.ellipse(ctx, 520, 520, 280, 300)
    ctx.set_source(A.rad(520, 520, 300, [(0, A.alpha("white", 0.7)), (1, A.alpha("white", 0.0))]))
    ctx.fill()
    A.window(ctx, 46, 400, 230, 250, curtain="pink")
    A.potted_plant(ctx, 92, 990, 0.95)
    A.first_aid_sign(ctx, 700, 420, 70)
    # rug under the mascot
    A.ellipse(ctx, 520, 960, 220, 40)
    A.fill_stroke(ctx, A.vgrad(920, 1000, "pink_light", "pink"))
    A.ellipse(ctx, 520, 960, 180, 28)
    A.stroke(ctx, A.alpha("white", 0.7), 4)
    # the mascot: a happy foot with little legs and a bandaged toe
    hx, hy = MASCOT_HEEL
    s = MASCOT_SCALE
    for side in (-1, 1):
        lx = hx + side * 40
        A.rounded_rect(ctx, lx - 12, hy - 20, 24, 960 - hy, 10)
        A.fill_stroke(ctx, A.vgrad(hy, 960, "skin", "skin_dark"))
        A.ellipse(ctx, lx + side * 14, 954, 40, 22)
        A.fill_stroke(ctx, A.vgrad(932, 976, "red_light", "red"))
        A.shine(ctx, lx + side * 14 - 12, 946, 16, 7, 0, 0.7)
    A.foot_sole(ctx, hx, hy, s, "skin")
    # arms
    for side, ang in ((-1, -0.5), (1, 0.9)):
        x0, y0 = hx + side * 100, hy - 230
        x1, y1 = x0 + side * 70, y0 - 60 * (1 if side > 0 else -0.4)
        A.capsule(ctx, x0, y0, x1, y1, 13)
        A.fill_stroke(ctx, "skin")
        A.circle(ctx, x1, y1, 19)
        A.fill_stroke(ctx, "skin_light")
    # bandage on the big toe
    big = A.FOOT_SOLE_TOES[0]
    A.adhesive_bandage(ctx, hx + big[0] * s, hy - big[1] * s, 70, 28, -0.6, design=1)
    # cheeks and smile; the eyes are the blinking sprite
    ex, ey = EYES_AT
    for side in (-1, 1):
        A.ellipse(ctx, ex + side * 66, ey + 36, 20, 12)
        ctx.set_source_rgba(*A.alpha("skin_blush", 0.6))
        ctx.fill()
        ctx.new_path()
        ctx.arc(ex + side * 34, ey - 46, 18, math.pi * 1.2, math.pi * 1.8)
        A.stroke(ctx, "hair_brown", 5)
    ctx.new_path()
    ctx.move_to(ex - 34, ey + 46)
    ctx.curve_to(ex - 20, ey + 90, ex + 20, ey + 90, ex + 34, ey + 46)
    ctx.close_path()
    A.fill_stroke(ctx, "red_dark")
    A.ellipse(ctx, ex, ey + 70, 14, 7)
    A.set_paint(ctx, "pink")
    ctx.fill()
    # confetti sparkles
    for (sx, sy, r, c) in ((330, 380, 12, "yellow"), (700, 560, 10, "white"), (350, 640, 9, "white"),
                           (690, 300, 14, "yellow"), (40, 330, 10, "white"), (300, 860, 8, "yellow")):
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
    for (sx, sy, r) in ((160, 26, 12), (w - 190, h - 22, 10), (40, h - 40, 9)):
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


def main_level_screen_bg(ctx, w, h):
    A.wallpaper(ctx, w, h, "pink_light", A.mix("pink_light", "purple_light", 0.5), motif="heart", step=70)
    A.floor(ctx, w, 790, h, "floor")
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
    # a stage spot for each patient
    for (cx, cy) in (BOY_AT, GIRL_AT):
        A.ellipse(ctx, cx, cy - 20, 190, 250)
        ctx.set_source(A.rad(cx, cy - 20, 250, [(0, A.alpha("white", 0.8)), (0.6, A.alpha("white", 0.35)),
                                                (1, A.alpha("white", 0.0))]))
        ctx.fill()
        A.ellipse(ctx, cx, 808, 150, 34)
        A.fill_stroke(ctx, A.vgrad(774, 842, "yellow_light", "yellow"))
        A.ellipse(ctx, cx, 808, 120, 24)
        A.stroke(ctx, A.alpha("white", 0.8), 4)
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


def strip(ctx, w, h):
    top = 72
    ctx.new_path()
    ctx.move_to(0, top + 20)
    for i in range(9):
        x0 = i * w / 8.0
        ctx.curve_to(x0 + w / 32, top - 10, x0 + w / 16 + w / 32, top - 10, x0 + w / 8, top + 20)
    ctx.line_to(w, h)
    ctx.line_to(0, h)
    ctx.close_path()
    A.soft_shadow(ctx, lambda c: (c.rectangle(0, top, w, h - top)), dy=-6, blur=8, alpha_=0.25)
    ctx.new_path()
    ctx.move_to(0, top + 20)
    for i in range(8):
        x0 = i * w / 8.0
        ctx.curve_to(x0 + w / 32, top - 12, x0 + w / 16 + w / 32, top - 12, x0 + w / 8, top + 20)
    ctx.line_to(w, h)
    ctx.line_to(0, h)
    ctx.close_path()
    A.fill_stroke(ctx, A.vgrad(top, h, "teal", "teal_dark"))
    ctx.new_path()
    ctx.move_to(0, top + 70)
    for i in range(8):
        x0 = i * w / 8.0
        ctx.curve_to(x0 + w / 32, top + 44, x0 + w / 16 + w / 32, top + 44, x0 + w / 8, top + 70)
    ctx.line_to(w, h)
    ctx.line_to(0, h)
    ctx.close_path()
    A.fill_stroke(ctx, A.vgrad(top + 50, h, "teal_light", "teal"), width=3)
    for i in range(9):
        x = 42 + i * 86
        y = top + 130 + (12 if i % 2 else 0)
        if i % 2:
            A.heart_path(ctx, x, y, 30)
            A.fill_stroke(ctx, "pink", width=3)
        else:
            A.plus_path(ctx, x, y, 30)
            A.fill_stroke(ctx, "white", width=3)


def open_eye_doctor(ctx, w, h):
    """Friendly doctor bust: white coat, stethoscope, head mirror."""
    ctx.translate(w / 2, 0)
    ctx.scale(0.86, 0.86)
    ctx.translate(-w / 2, 40)
    cx = w / 2
    hy = 92
    h = h / 0.86 - 40
    sk, sl, sd = A.skin_cols("skin")
    # coat
    def coat(c):
        c.new_sub_path()
        c.move_to(cx - 60, hy + 70)
        c.curve_to(cx - 90, hy + 90, cx - 98, hy + 130, cx - 98, h)
        c.line_to(cx + 98, h)
        c.curve_to(cx + 98, hy + 130, cx + 90, hy + 90, cx + 60, hy + 70)
        c.close_path()
    A.soft_shadow(ctx, coat)
    ctx.new_path()
    coat(ctx)
    A.fill_stroke(ctx, A.lin(cx - 98, 0, cx + 98, 0, [(0, "grey_light"), (0.5, "white"), (1, "grey_light")]))
    ctx.new_path()
    ctx.move_to(cx - 30, hy + 74)
    ctx.line_to(cx, hy + 150)
    ctx.line_to(cx + 30, hy + 74)
    ctx.close_path()
    A.fill_stroke(ctx, "teal")
    for side in (-1, 1):
        ctx.new_path()
        ctx.move_to(cx + side * 32, hy + 72)
        ctx.line_to(cx + side * 8, hy + 160)
        A.stroke(ctx, "outline", 3)
    # stethoscope
    ctx.new_path()
    A.smooth_open(ctx, [(cx - 40, hy + 76), (cx - 52, hy + 120), (cx - 36, hy + 160), (cx - 6, hy + 176)])
    A.stroke(ctx, "outline", 9)
    ctx.new_path()
    A.smooth_open(ctx, [(cx - 40, hy + 76), (cx - 52, hy + 120), (cx - 36, hy + 160), (cx - 6, hy + 176)])
    A.stroke(ctx, "blue", 5)
    A.circle(ctx, cx - 2, hy + 178, 12)
    A.fill_stroke(ctx, A.rad(cx - 6, hy + 174, 14, [(0, "white"), (1, "steel")]))
    # pocket with pens
    A.rounded_rect(ctx, cx + 34, hy + 120, 40, 44, 6)
    A.fill_stroke(ctx, "grey_light", width=3)
    for i, c in enumerate(("red", "blue")):
        A.rounded_rect(ctx, cx + 42 + i * 14, hy + 104, 8, 24, 3)
        A.fill_stroke(ctx, c, width=2)
    # head
    A.rounded_rect(ctx, cx - 16, hy + 40, 32, 36, 8)
    A.fill_stroke(ctx, sd)
    for side in (-1, 1):
        A.ellipse(ctx, cx + side * 62, hy + 4, 13, 17)
        A.fill_stroke(ctx, sk)

    def head(c):
        A.ellipse(c, cx, hy, 64, 62)
    ctx.new_path()
    head(ctx)
    A.fill_stroke(ctx, A.rad(cx - 16, hy - 20, 80, [(0, sl), (0.75, sk), (1, sd)]))
    # hair and moustache
    ctx.new_path()
    A.smooth_closed(ctx, [(cx - 66, hy - 2), (cx - 60, hy - 44), (cx - 10, hy - 68), (cx + 44, hy - 56),
                          (cx + 66, hy - 4), (cx + 48, hy - 30), (cx, hy - 40), (cx - 44, hy - 30)])
    A.fill_stroke(ctx, "grey")
    # head mirror
    ctx.new_path()
    ctx.move_to(cx - 62, hy - 22)
    ctx.curve_to(cx - 30, hy - 46, cx + 30, hy - 46, cx + 62, hy - 22)
    A.stroke(ctx, "grey_dark", 6)
    A.circle(ctx, cx, hy - 46, 22)
    A.fill_stroke(ctx, A.rad(cx - 6, hy - 52, 26, [(0, "white"), (1, "steel")]))
    A.circle(ctx, cx, hy - 46, 6)
    A.fill_stroke(ctx, "grey_dark", width=2)
    A.face(ctx, cx, hy + 2, 48, "open", blush=True, brows=True, mouth=True)
    # glasses
    for side in (-1, 1):
        A.circle(ctx, cx + side * 24, hy + 2, 17)
        A.stroke(ctx, "outline", 3.5)
    ctx.new_path()
    ctx.move_to(cx - 7, hy)
    ctx.line_to(cx + 7, hy)
    A.stroke(ctx, "outline", 3.5)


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


def levelscreen_level(n, locked):
    def draw(ctx, w, h):
        color = "grey" if locked else LEVEL_COLORS[n - 1]
        cx, cy, r = A.glossy_round_button(ctx, w / 2, h / 2, w / 2 - 6, color, depth=8)
        if locked:
            A.text(ctx, str(n), cx, cy + 2, 50, A.alpha("white", 0.45), outline=None, shadow=False)
            A.shape_fill(ctx, lambda c: A.lock_path(c, cx, cy + 6, r * 0.95),
                         A.vgrad(cy - r * 0.4, cy + r * 0.5, "yellow_light", "yellow_dark"), shadow=True,
                         shadow_kw=dict(dy=3, blur=3, alpha_=0.3))
            A.circle(ctx, cx, cy + r * 0.28, r * 0.09)
            A.set_paint(ctx, "outline")
            ctx.fill()
        else:
            A.text(ctx, str(n), cx, cy + 2, 58, "white", outline_w=6)
    return draw


def _pic_sole(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    ctx.set_source(A.vgrad(y, y + h, "sky_light", "sky"))
    ctx.fill()
    A.foot_sole(ctx, x + w * 0.45, y + h + 90, 0.36, shadow=False)
    A.germ(ctx, x + w * 0.3, y + h * 0.7, 15, seed=4)
    A.germ(ctx, x + w * 0.56, y + h * 0.88, 12, "purple", seed=5)
    A.tweezers(ctx, (x + w * 0.62, y + h * 0.62), (x + w * 0.95, y + h * 0.08), width=0.8)


def _pic_leg(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    ctx.set_source(A.vgrad(y, y + h, "pink_light", "pink"))
    ctx.fill()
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
    ctx.rectangle(x, y, w, h)
    ctx.set_source(A.vgrad(y, y + h, "yellow_light", "yellow"))
    ctx.fill()
    A.foot_top(ctx, x + w * 0.42, y + h + 80, 0.3, shadow=False)
    for (u, v) in ((0.35, 0.6), (0.5, 0.75), (0.42, 0.9), (0.3, 0.8)):
        A.circle(ctx, x + w * u, y + h * v, 5)
        A.fill_stroke(ctx, "red_light", width=2)
    A.spray_bottle(ctx, x + w * 0.8, y + h * 0.62, 30, 60, "teal")


def _pic_ice(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    ctx.set_source(A.vgrad(y, y + h, "sky_light", "blue_light"))
    ctx.fill()
    A.foot_top(ctx, x + w * 0.6, y + h + 80, 0.3, shadow=False)
    A.ice_cube(ctx, x + w * 0.24, y + h * 0.4, 30, 0.2)
    A.ice_cube(ctx, x + w * 0.2, y + h * 0.78, 24, -0.3)
    for k in range(3):
        ctx.new_path()
        ctx.move_to(x + w * (0.52 + k * 0.06), y + h * 0.6)
        ctx.line_to(x + w * (0.6 + k * 0.06), y + h * 0.8)
        A.stroke(ctx, "red", 2.5)


def _pic_bugs(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    ctx.set_source(A.vgrad(y, y + h, "green_light", "green"))
    ctx.fill()
    A.foot_sole(ctx, x + w * 0.5, y + h + 60, 0.3, shadow=False)
    A.bug(ctx, x + w * 0.38, y + h * 0.62, 16, 0.4)
    A.bug(ctx, x + w * 0.62, y + h * 0.82, 13, -0.5, "orange")
    A.flame(ctx, x + w * 0.2, y + h * 0.92, 22)
    A.flame(ctx, x + w * 0.82, y + h * 0.5, 18)


def _pic_nail(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    ctx.set_source(A.vgrad(y, y + h, "purple_light", "purple"))
    ctx.fill()
    nails = A.foot_top(ctx, x + w * 0.42, y + h + 150, 0.45, shadow=False)
    nx, ny = nails[0]
    A.toenail(ctx, nx, ny - 6, 30, 34, 0, A.mix("yellow", "nail", 0.4))
    for k in range(3):
        A.circle(ctx, nx - 8 + k * 8, ny - 10 + (k % 2) * 8, 3)
        A.set_paint(ctx, "brown")
        ctx.fill()
    A.magnifier(ctx, x + w * 0.78, y + h * 0.35, 18, 0.8)


PICS = [_pic_sole, _pic_leg, _pic_pimples, _pic_ice, _pic_bugs, _pic_nail]
PREVIEW_W, PREVIEW_H = 160, 140


def levelscreen_show(n):
    def draw(ctx, w, h):
        ang = (-0.06, 0.07, -0.05, 0.06, -0.07, 0.05)[n - 1]
        A.polaroid(ctx, 8, 8, w - 16, h - 16, ang, PICS[n - 1], caption="Level %d" % n,
                   tape=LEVEL_COLORS[n - 1])
    return draw


def levelscreen_char(kind):
    def draw(ctx, w, h):
        A.ellipse(ctx, w / 2, h - 10, 38, 8)
        ctx.set_source_rgba(*A.alpha("shadow", 0.25))
        ctx.fill()
        A.kid(ctx, w / 2 - (4 if kind == "boy" else 0), 52, 0.44, kind, pose="bust", expr="happy")
    return draw


ENTRIES = [
    Entry("mainscreen_bg.png", W, H, "title background: clinic room, smiling foot mascot without eyes", mainscreen_bg,
          fit="mascot's eyes left blank at (518.78, 573.90) for the blinking eye sprite"),
    Entry("mainscreen_eye_1.png", 120, 70, "the mascot's two eyes, open", mainscreen_eye(False),
          fit="at (518.78, 573.90) over the mascot's face"),
    Entry("mainscreen_eye_2.png", 120, 70, "the mascot's two eyes, closed (blink)", mainscreen_eye(True),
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
          fit="at (384, 130.63): reaches the bottom edge; wavy top at y ~190 below the patients' shoes"),
    Entry("open_eye_doctor.png", 210, 250, "friendly doctor bust with head mirror and stethoscope",
          open_eye_doctor, fit="lower left corner at (137.40, 150.59)"),
    Entry("select_character.png", 600, 120, "orange banner 'Choose a Patient'", select_character,
          fit="at (384, 871.41), top of the screen"),
    Entry("levelscreen_bg.png", W, H, "level map: hills, winding path through the six levels to the clinic",
          levelscreen_bg, fit="path passes under the six level buttons"),
    Entry("levelscreen_char_1.png", 128, 124, "boy's head-and-shoulders marker", levelscreen_char("boy"),
          fit="stands above the highest open level, e.g. (253, 155) over level 1 at (252, 51)"),
    Entry("levelscreen_char_2.png", 128, 124, "girl's head-and-shoulders marker", levelscreen_char("girl"),
          fit="same as levelscreen_char_1.png"),
]
for _n in range(1, 7):
    ENTRIES.append(Entry("levelscreen_level_%d.png" % _n, 110, 110, "open level %d button" % _n,
                         levelscreen_level(_n, False),
                         fit="at (%.2f, %.2f); 110 px round" % (LEVEL_AT[_n - 1][0], H - LEVEL_AT[_n - 1][1])))
for _n in range(2, 7):
    ENTRIES.append(Entry("levelscreen_level_off_%d.png" % _n, 110, 110, "locked level %d button (padlock)" % _n,
                         levelscreen_level(_n, True), fit="same size as levelscreen_level_%d.png" % _n))
for _n in range(1, 7):
    ENTRIES.append(Entry("levelscreen_show_%d.png" % _n, PREVIEW_W, PREVIEW_H, "level %d preview photo" % _n,
                         levelscreen_show(_n),
                         fit="at (%.2f, %.2f), beside its button, overlapping it by at most a corner"
                         % (PREVIEW_AT[_n - 1][0], H - PREVIEW_AT[_n - 1][1])))

FIT_NOTES = """Menus: the patients are 300 px wide so their boxes at x 187 and 596 never
overlap; the eye sprites are drawn at the blank face of the mascot in
mainscreen_bg.png at (518.78, 573.90); level buttons are 110 px round so the
six (at least 250 apart) stay separate; previews are 160x140 and overlap
their button by a corner at most."""
