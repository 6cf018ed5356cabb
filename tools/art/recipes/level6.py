"""Level 6: the overgrown, dirty big toenail, seen through the magnifier."""

import math
import random

import artlib as A
from artlib import Entry

from . import _kit as K

W, H = K.W, K.H
mini = K.mini

# The magnifier's lens is centred 40 above the image centre; zoomed 3x and
# moved to (384, 412) it becomes the lens of L6_magnifly_big.png, centred at
# (384, 532) with an inner radius of 225.
LENS_R, LENS_RIM = 75, 12
BIG_C = (384, 532)


def bg(ctx, w, h):
    K.clinic_room(ctx, w, h, wall="yellow_light", wall2=A.mix("yellow_light", "orange", 0.25), motif="heart",
                  wains="orange", curtain="blue", props="sign", floor_col="floor", seed=23)
    # the doctor's diploma: the last level
    K.wall_frame(ctx, 250, 36, 170, 130, "wood", angle=-0.03)
    A.text(ctx, "Foot Doctor", 75, 30, 22, "teal_dark", outline=None, shadow=False, max_w=130)
    for k in range(3):
        ctx.new_path()
        ctx.move_to(24, 58 + k * 12)
        ctx.line_to(126, 58 + k * 12)
        A.stroke(ctx, A.alpha("grey", 0.8), 3)
    A.star_badge(ctx, 120, 92, 16, "yellow")
    ctx.restore()


def bg_02(ctx, w, h):
    """The room through the lens: L6_bg.png as the zoom leaves it (scale 2
    at (435, 440)), softly out of focus."""
    K.blurred(bg, w, h, 6, scale=2.0, centre=K.px(435, 440))(ctx)


# ------------------------------------------------------------ close-up ---
# L6_nail.png is 520x700 at (409, 650): design (x, y) -> pixel (x - 149, 1000 - y)

NAIL_IMG = (520, 700)


def npx(x, y):
    return x - 149, 1000 - y


TOE = dict(c=(409, 500), rx=196, ry=244)
NAIL = dict(c=(409, 648), w=176, h=146)


def toe_close(ctx, w, h):
    sk, sl, sd = A.skin_cols("skin")
    cx, cy = npx(*TOE["c"])

    def toe(c):
        c.new_sub_path()
        c.move_to(cx - TOE["rx"], h + 10)
        c.line_to(cx - TOE["rx"], cy)
        c.curve_to(cx - TOE["rx"], cy - TOE["ry"] * 1.3, cx + TOE["rx"], cy - TOE["ry"] * 1.3, cx + TOE["rx"], cy)
        c.line_to(cx + TOE["rx"], h + 10)
        c.close_path()
    A.soft_shadow(ctx, toe, dx=8, dy=10, blur=14, alpha_=0.25)
    ctx.new_path()
    toe(ctx)
    A.fill_stroke(ctx, A.lin(cx - TOE["rx"], 0, cx + TOE["rx"], 0, [(0, sd), (0.3, sk), (0.65, sl), (1, sd)]))
    A.inner_shade(ctx, toe, A.alpha(sd, 0.5), 20, dx=14, dy=-6)
    # knuckle creases
    for k in range(3):
        ctx.new_path()
        ctx.arc(cx, cy + 150 + k * 16, 80 - k * 8, math.pi * 1.2, math.pi * 1.8)
        A.stroke(ctx, A.alpha(sd, 0.5), 3)
    # the healthy nail underneath the damaged layers
    nx, ny = npx(*NAIL["c"])
    nw, nh = NAIL["w"], NAIL["h"]
    # the skin folds round the nail: a soft bed, then the cuticle crease below it
    A.ellipse(ctx, nx, ny + 8, nw * 0.62, nh * 0.62)
    ctx.set_source(A.rad(nx, ny + 8, nw * 0.62, [(0, A.alpha(sd, 0.35)), (0.8, A.alpha(sd, 0.18)), (1, A.alpha(sd, 0.0))]))
    ctx.fill()
    nail_shape(ctx, nx, ny, nw, nh, "nail")
    for k, (off, a) in enumerate(((16, 0.6), (30, 0.3))):
        ctx.new_path()
        ctx.move_to(nx - nw / 2 - 4, ny + nh / 2 - 6 + off * 0.4)
        ctx.curve_to(nx - nw * 0.2, ny + nh / 2 + off + 6, nx + nw * 0.2, ny + nh / 2 + off + 6,
                     nx + nw / 2 + 4, ny + nh / 2 - 6 + off * 0.4)
        A.stroke(ctx, A.alpha(sd, a), 3.5 - k)
    for side in (-1, 1):
        ctx.new_path()
        ctx.move_to(nx + side * (nw / 2 + 10), ny + nh / 2)
        ctx.curve_to(nx + side * (nw / 2 + 16), ny, nx + side * (nw / 2 + 14), ny - nh * 0.3,
                     nx + side * (nw / 2 + 4), ny - nh / 2 + 6)
        A.stroke(ctx, A.alpha(sd, 0.45), 3)
    A.shine(ctx, cx - 120, cy - 60, 40, 90, 0.2, 0.3)


def nail_shape(ctx, nx, ny, nw, nh, colour, outline=True):
    def nail(c):
        c.new_sub_path()
        c.move_to(nx - nw / 2, ny + nh / 2)
        c.curve_to(nx - nw / 2 - 6, ny - nh * 0.2, nx - nw * 0.42, ny - nh / 2, nx, ny - nh / 2)
        c.curve_to(nx + nw * 0.42, ny - nh / 2, nx + nw / 2 + 6, ny - nh * 0.2, nx + nw / 2, ny + nh / 2)
        c.curve_to(nx + nw * 0.2, ny + nh / 2 + 12, nx - nw * 0.2, ny + nh / 2 + 12, nx - nw / 2, ny + nh / 2)
        c.close_path()
    ctx.new_path()
    nail(ctx)
    A.fill_stroke(ctx, A.vgrad(ny - nh / 2, ny + nh / 2, A.lighten(colour, 0.5), colour),
                  outline="outline" if outline else None, width=A.OUTLINE_W)
    # cuticle and free edge
    ctx.new_path()
    ctx.arc(nx, ny + nh / 2 + 40, nw * 0.5, math.pi * 1.22, math.pi * 1.78)
    A.stroke(ctx, A.alpha("white", 0.6), 5)
    A.shine(ctx, nx - nw * 0.22, ny - nh * 0.05, nw * 0.12, nh * 0.3, 0.2, 0.6)
    return nail


# L6_nail_cut_0N / L6_nail_cream_0N: 240x200 at (409, 650): design -> pixel (x - 289, 750 - y)
LAYER_IMG = (240, 200)
LAYER_AT = {1: (477, 666), 2: (430, 680), 3: (370, 680)}     # the cream spot over each layer


def lpx(x, y):
    return x - 289, 750 - y


# each part covers the nail between the midpoints of the cream spots
PART_X = {3: (0, lpx(400, 0)[0]), 2: (lpx(400, 0)[0], lpx(454, 0)[0]), 1: (lpx(454, 0)[0], LAYER_IMG[0])}


def nail_layer(n, creamed=False):
    def draw(ctx, w, h):
        nx, ny = lpx(*NAIL["c"])
        x, y = lpx(*LAYER_AT[n])
        ctx.save()
        # each layer covers a third of the nail: right, middle, left
        x0, x1 = PART_X[n]
        ctx.new_path()
        ctx.rectangle(x0, 0, x1 - x0, h)
        ctx.clip()

        def nailp(c):
            c.new_sub_path()
            c.move_to(nx - NAIL["w"] / 2, ny + NAIL["h"] / 2)
            c.curve_to(nx - NAIL["w"] / 2 - 6, ny - NAIL["h"] * 0.2, nx - NAIL["w"] * 0.42, ny - NAIL["h"] / 2, nx,
                       ny - NAIL["h"] / 2)
            c.curve_to(nx + NAIL["w"] * 0.42, ny - NAIL["h"] / 2, nx + NAIL["w"] / 2 + 6, ny - NAIL["h"] * 0.2,
                       nx + NAIL["w"] / 2, ny + NAIL["h"] / 2)
            c.close_path()
        ctx.new_path()
        nailp(ctx)
        ctx.set_source(A.vgrad(ny - NAIL["h"] / 2, ny + NAIL["h"] / 2, A.mix("nail", "yellow", 0.5),
                               A.mix("nail_dark", "yellow_dark", 0.5)))
        ctx.fill_preserve()
        ctx.clip()
        rnd = random.Random(n * 13)
        for k in range(4):
            ctx.new_path()
            xx = x - 24 + k * 16 + rnd.uniform(-4, 4)
            ctx.move_to(xx, ny - NAIL["h"] * 0.4)
            ctx.curve_to(xx + 6, ny - 10, xx - 6, ny + 20, xx + 2, ny + NAIL["h"] * 0.45)
            A.stroke(ctx, A.alpha("brown", 0.55), 3)
        for k in range(3):
            A.circle(ctx, x + rnd.uniform(-22, 22), y + rnd.uniform(-30, 30), rnd.uniform(4, 8))
            A.set_paint(ctx, A.alpha("brown_dark", 0.45))
            ctx.fill()
        if creamed:
            A.blob(ctx, x, y, 40, n=9, wobble=0.15, seed=n + 40, ry=50)
            ctx.set_source(A.rad(x, y, 50, [(0, A.alpha("white", 0.95)), (0.8, A.alpha("cream", 0.9)),
                                          (1, A.alpha("cream", 0.0))]))
            ctx.fill()
            ctx.new_path()
            ctx.arc(x, y, 20, math.pi * 1.1, math.pi * 2.0)
            A.stroke(ctx, A.alpha("sky", 0.8), 3)
        ctx.restore()
        ctx.save()
        ctx.new_path()
        ctx.rectangle(x0, 0, x1 - x0, h)
        ctx.clip()
        ctx.new_path()
        nailp(ctx)
        A.stroke(ctx, "outline", A.OUTLINE_W)
        ctx.restore()
    return draw


def long_nail(ctx, w, h):
    """The overgrown end of the nail, curling over the toe tip (design y 700..755)."""
    def tip(c):
        x0, y0 = 60, 74
        c.new_sub_path()
        c.move_to(x0, y0)
        c.curve_to(x0 + 10, 30, x0 + 40, 14, x0 + 70, 12)
        c.curve_to(x0 + 104, 10, x0 + 130, 24, 184, 46)
        c.curve_to(190, 56, 186, 66, 180, 74)
        c.curve_to(150, 60, 110, 52, x0 + 30, 66)
        c.close_path()
    A.shape_fill(ctx, tip, A.vgrad(10, 76, A.mix("nail", "yellow", 0.6), A.mix("nail_dark", "yellow_dark", 0.6)),
                 shadow=True, shadow_kw=dict(dy=3, blur=3, alpha_=0.25))
    for k in range(3):
        ctx.new_path()
        ctx.move_to(84 + k * 30, 60 - k * 2)
        ctx.curve_to(90 + k * 30, 40, 96 + k * 30, 26, 104 + k * 30, 20)
        A.stroke(ctx, A.alpha("brown", 0.45), 2.5)
    A.shine(ctx, 110, 24, 30, 5, 0.05, 0.6)


def fragment(seed):
    def draw(ctx, w, h):
        cx, cy = w / 2, h / 2
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(0.4 if seed == 1 else -0.5)
        ctx.new_path()
        ctx.move_to(-26, 8)
        ctx.curve_to(-20, -10, 16, -14, 26, 2)
        ctx.curve_to(14, -2, -12, 0, -26, 8)
        ctx.close_path()
        A.fill_stroke(ctx, A.vgrad(-14, 10, A.mix("nail", "yellow", 0.5), "nail_dark"), width=3)
        ctx.restore()
    return draw


def cut_back(ctx, w, h):
    """Hit area under the background; a faint pad in case it ever shows."""
    A.rounded_rect(ctx, 2, 2, w - 4, h - 4, h / 2 - 2)
    A.set_paint(ctx, A.alpha("nail_dark", 0.35))
    ctx.fill()


def nail_dirt(layer):
    def draw(ctx, w, h):
        K.grime(ctx, w / 2, h / 2 + 4, w * 0.42, h * 0.38, ["brown", "grey_dark", "brown_dark"][layer - 1],
                seed=70 + layer, n=10 - layer * 2, a=[0.6, 0.45, 0.55][layer - 1],
                size=[(0.2, 0.36), (0.12, 0.24), (0.08, 0.16)][layer - 1])
    return draw


def cream_blob(ctx, w, h):
    K.cream_dab(ctx, w / 2, h / 2, w * 0.42, "white", seed=14)


def spray_dust(seed):
    def draw(ctx, w, h):
        K.grime(ctx, w / 2, h / 2, w * 0.44, h * 0.42, "grey", seed=seed, n=9, a=0.65, size=(0.2, 0.38))
    return draw


# ------------------------------------------------------------ magnifier ---


def lens(ctx, cx, cy, r, rim, s=1.0):
    ang = math.pi / 4
    x0, y0 = cx + math.cos(ang) * (r + rim * 0.6), cy + math.sin(ang) * (r + rim * 0.6)
    x1, y1 = cx + math.cos(ang) * (r + 70 * s), cy + math.sin(ang) * (r + 70 * s)
    ctx.new_path()
    A.capsule(ctx, x0, y0, x1, y1, 13 * s)
    A.fill_stroke(ctx, A.lin(x0, y0 - 13 * s, x0 + 13 * s, y0, [(0, "red_light"), (1, "red_dark")]), width=A.OUTLINE_W)
    ctx.new_path()
    A.capsule(ctx, x0 + 10 * s, y0 + 10 * s, x0 + 30 * s, y0 + 30 * s, 15 * s)
    A.fill_stroke(ctx, K.steel_grad(x0, y0, x0 + 30 * s, y0), width=A.OUTLINE_W)
    A.circle(ctx, cx, cy, r)
    ctx.set_source(A.rad(cx - r * 0.3, cy - r * 0.3, r * 1.3, [(0, A.alpha("sky_light", 0.35)),
                                                               (1, A.alpha("sky", 0.45))]))
    ctx.fill()
    A.circle(ctx, cx, cy, r + rim / 2)
    A.stroke(ctx, "outline", rim + A.OUTLINE_W * 2)
    A.circle(ctx, cx, cy, r + rim / 2)
    A.stroke(ctx, A.lin(cx - r, cy - r, cx + r, cy + r, [(0, "steel_light"), (0.5, "steel"), (1, "steel_dark")]), rim)
    A.shine(ctx, cx - r * 0.42, cy - r * 0.42, r * 0.45, r * 0.16, -0.8, 0.85)


def magnifier_glass(ctx, w, h):
    cx, cy = K.rel(w, h, 0, 40)
    K.work_at(ctx, cx, cy, LENS_R, covered=False)
    lens(ctx, cx, cy, LENS_R, LENS_RIM)


def magnifier_big(ctx, w, h):
    cx, cy = K.px(*BIG_C)
    r = LENS_R * 3
    # dim the world outside the lens, fading out before the desk
    ctx.save()
    ctx.rectangle(0, 0, w, h)
    A.circle(ctx, cx, cy, r)
    ctx.set_fill_rule(1)    # even-odd: everything but the lens
    ctx.set_source(A.vgrad(0, h - 210, A.alpha("shadow", 0.45), A.alpha("shadow", 0.0)))
    ctx.fill()
    ctx.restore()
    ctx.save()
    ctx.rectangle(0, 0, w, h - 214)
    ctx.clip()
    ang = math.pi / 4
    x0, y0 = cx + math.cos(ang) * (r + 18), cy + math.sin(ang) * (r + 18)
    x1, y1 = cx + math.cos(ang) * (r + 230), cy + math.sin(ang) * (r + 230)
    ctx.new_path()
    A.capsule(ctx, x0, y0, x1, y1, 38)
    A.fill_stroke(ctx, A.lin(x0 - 30, y0 - 30, x0 + 30, y0 + 30, [(0, "red_light"), (1, "red_dark")]), width=6)
    ctx.new_path()
    A.capsule(ctx, x0 + 20, y0 + 20, x0 + 80, y0 + 80, 44)
    A.fill_stroke(ctx, K.steel_grad(x0, y0, x0 + 80, y0), width=6)
    ctx.restore()
    rim = LENS_RIM * 3
    A.circle(ctx, cx, cy, r + rim / 2)
    A.stroke(ctx, "outline", rim + 10)
    A.circle(ctx, cx, cy, r + rim / 2)
    A.stroke(ctx, A.lin(cx - r, cy - r, cx + r, cy + r, [(0, "steel_light"), (0.5, "steel"), (1, "steel_dark")]), rim)
    # glass glint
    ctx.save()
    A.circle(ctx, cx, cy, r)
    ctx.clip()
    A.ellipse(ctx, cx - r * 0.5, cy - r * 0.55, r * 0.4, r * 0.12, -0.8)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()
    ctx.restore()


# ---------------------------------------------------------------- tools ---


def spray_bottle(frame):
    def draw(ctx, w, h):
        K.work_at(ctx, *K.rel(w, h, -50, 85), 10)
        K.spray_can(ctx, K.rel(w, h, -50, 85), (w / 2 + 20, h - 8), colour="teal", label="plus",
                    pressed=frame == 2, mist=9 if frame == 2 else 0)
    return draw


def nail_cleaner(ctx, w, h):
    tip = K.rel(w, h, -10, 70)
    K.work_at(ctx, tip[0], tip[1], 10)
    L = K.aim(ctx, tip, (w / 2 + 8, h - 6))
    ctx.new_path()
    ctx.move_to(0, 0)
    ctx.line_to(6, L * 0.12)
    ctx.line_to(6, L * 0.4)
    ctx.line_to(-6, L * 0.4)
    ctx.line_to(-6, L * 0.12)
    ctx.close_path()
    A.fill_stroke(ctx, K.steel_grad(-6, 0, 6, 0))
    ctx.new_path()
    A.rounded_rect(ctx, -12, L * 0.38, 24, L * 0.62, 10)
    A.fill_stroke(ctx, A.lin(-12, 0, 12, 0, [(0, "green_dark"), (0.4, "green_light"), (1, "green")]))
    for k in range(5):
        ctx.new_path()
        ctx.move_to(-8, L * 0.5 + k * 10)
        ctx.line_to(8, L * 0.5 + k * 10)
        A.stroke(ctx, A.alpha("green_dark", 0.7), 2)
    ctx.restore()


def duster(ctx, w, h):
    tip = K.rel(w, h, -15, 80)
    K.work_at(ctx, tip[0], tip[1], 14)
    L = K.aim(ctx, tip, (w / 2 + 10, h - 6))
    # bristles fanning at the tip
    for k in range(9):
        a = (k - 4) * 0.09
        ctx.new_path()
        ctx.move_to(0, L * 0.34)
        ctx.line_to(math.sin(a) * L * 0.34 * 1.1, L * 0.34 - math.cos(a) * L * 0.34)
        A.stroke(ctx, "outline", 7)
        ctx.new_path()
        ctx.move_to(0, L * 0.34)
        ctx.line_to(math.sin(a) * L * 0.34 * 1.1, L * 0.34 - math.cos(a) * L * 0.34)
        A.stroke(ctx, "yellow_light", 4)
    ctx.new_path()
    A.rounded_rect(ctx, -16, L * 0.3, 32, L * 0.14, 6)
    A.fill_stroke(ctx, K.steel_grad(-16, 0, 16, 0))
    ctx.new_path()
    A.rounded_rect(ctx, -10, L * 0.43, 20, L * 0.57, 9)
    A.fill_stroke(ctx, A.lin(-10, 0, 10, 0, [(0, "purple_dark"), (0.4, "purple_light"), (1, "purple")]))
    ctx.restore()


def clipper(ctx, jaw, tail, closed=0.0, flip=False, k=1.0):
    """Chunky nail clipper with its jaws at jaw, body towards tail; closed
    0..1 presses the lever and snaps the jaws."""
    (jx, jy), (tx, ty) = jaw, tail
    a = math.atan2(jy - ty, jx - tx)
    L = min(140.0 * k, math.hypot(jx - tx, jy - ty))
    cx, cy = jx - math.cos(a) * L * 0.5, jy - math.sin(a) * L * 0.5
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(a)
    if flip:
        ctx.scale(1, -1)
    s = 1.7 * k * L / 140.0     # chunky: thick across, short along
    lift = 26 * (1 - closed) * s
    # lever, pressed down as the clipper closes
    ctx.new_path()
    ctx.move_to(L * 0.28, -30 * s)
    ctx.curve_to(L * 0.05, -34 * s - lift, -L * 0.3, -40 * s - lift, -L * 0.52, -30 * s - lift)
    ctx.line_to(-L * 0.52, -20 * s - lift)
    ctx.curve_to(-L * 0.3, -28 * s - lift, L * 0.05, -22 * s - lift * 0.6, L * 0.28, -20 * s)
    ctx.close_path()
    A.fill_stroke(ctx, A.vgrad(-44 * s - lift, -18 * s, "teal_light", "teal"))
    # two jaws
    for k, (y0, y1) in enumerate(((-18 * s, -2 * s), (2 * s, 18 * s))):
        ctx.new_path()
        ctx.move_to(-L / 2, y0 + (4 * s if k == 0 else 0))
        ctx.line_to(L * 0.3, y0)
        ctx.curve_to(L * 0.46, y0, L * 0.5, y0 + 4 * s, L * 0.5, (y0 + y1) / 2)
        ctx.line_to(-L / 2, y1 - (0 if k == 0 else 4 * s))
        ctx.close_path()
        A.fill_stroke(ctx, A.vgrad(y0, y1, "steel_light", "steel_dark"))
    A.circle(ctx, L * 0.28, -24 * s, 7 * s)
    A.fill_stroke(ctx, "steel_dark", width=2.5)
    A.circle(ctx, -L * 0.42, 0, 6 * s)
    A.fill_stroke(ctx, "white", width=2)
    A.shine(ctx, -L * 0.1, -12 * s, L * 0.2, 3 * s, 0, 0.7)
    if closed >= 1.0:
        A.sparkle(ctx, L * 0.56, 0, 14 * s, "yellow")
    ctx.restore()


def cutter_desk(ctx, w, h):
    jaws = K.rel(w, h, -36, 104)
    K.work_at(ctx, jaws[0], jaws[1], 10)
    clipper(ctx, jaws, (w / 2 - 4, h - 8), flip=True, k=0.85)


def cutter_frame(i):
    def draw(ctx, w, h):
        # jaws at centre + (-51, -117): placed at (484, 845) they bite the
        # long nail at (433, 728), and at (427, 866) at (376, 749)
        clipper(ctx, K.rel(w, h, -51, -117), (w - 40, 14), closed=(i - 1) / 2.0)
    return draw


# ---------------------------------------------------------------- lists ---



def _tube(ctx, cx, cy):
    from . import level2
    mini(level2.cream_tube(False), 140, 200, 0.42)(ctx, cx, cy)


ROWS = [("Spray", mini(spray_bottle(1), 120, 200, 0.4)), ("Nail Cleaner", mini(nail_cleaner, 70, 170, 0.45)),
        ("Cream", _tube), ("Duster", mini(duster, 90, 190, 0.42)),
        ("Nail Cutter", mini(cutter_desk, 120, 206, 0.36))]


def _nail_icon(ctx, cx, cy):
    nail_shape(ctx, cx, cy + 8, 40, 34, A.mix("nail", "yellow", 0.5))


HINTS = [
    ("Look!", mini(magnifier_glass, 290, 270, 0.3), _nail_icon, "drag"),
    ("Spray!", mini(spray_bottle(1), 120, 200, 0.4), lambda c, x, y: K.grime(c, x, y + 6, 22, 18, "grey", seed=4, n=6), "drag"),
    ("Scrub!", mini(nail_cleaner, 70, 170, 0.45), _nail_icon, "rub"),
    ("Cream!", _tube, _nail_icon, "drag"),
    ("Brush!", mini(duster, 90, 190, 0.42), lambda c, x, y: fragment(1)(c, x * 2, y * 2 + 16), "swipe"),
    ("Trim!", mini(cutter_desk, 120, 206, 0.34), _nail_icon, "tap"),
]


ENTRIES = [
    Entry("L6_bg.png", W, H, "level 6 room, warm yellow wall", bg, fit="background 768x1024"),
    Entry("L6_bg_02.png", W, H, "the room blurred, behind the close-up", bg_02, fit="background after the zoom"),
    Entry("L6_magnifly_glass.png", 290, 270, "magnifying glass, handle down-right", magnifier_glass,
          fit="lens (r 75) at centre + (0, 40) = magnifierTip (finger + (0, 140)); placed at (325, 713) the lens "
              "sits on the big toenail (332, 766); at 3x and (384, 412) it is L6_magnifly_big.png's lens; desk (384, 120)"),
    Entry("L6_magnifly_big.png", W, H, "the magnifier's rim over the close-up, the world outside dimmed",
          magnifier_big, fit="full screen; lens centre (384, 532), inner radius 225, holds the nail, the dust, the "
                             "fragments and the cut point (433, 728); clear over the desk"),
    Entry("L6_nail.png", NAIL_IMG[0], NAIL_IMG[1], "close-up of the big toe with a clean nail", toe_close,
          fit="at (409, 650): x 149..669, y 300..1000; the nail centred (409, 648) 176x146 under the layers"),
    Entry("L6_nail_01.png", 240, 240, "the overgrown end of the nail", long_nail,
          fit="at (409, 650) like the nail: the sliver is drawn at y 700..755 over the toe tip, around "
              "cutterTarget (433, 728); falls away spinning about (409, 650)"),
]
for _n in (1, 2, 3):
    ENTRIES.append(Entry("L6_nail_cut_0%d.png" % _n, LAYER_IMG[0], LAYER_IMG[1], "dirty yellow nail, part %d" % _n,
                         nail_layer(_n),
                         fit="at (409, 650); part %d of the nail under cream spot %s" % (_n, LAYER_AT[_n])))
    ENTRIES.append(Entry("L6_nail_cream_0%d.png" % _n, LAYER_IMG[0], LAYER_IMG[1], "nail part %d creamed" % _n,
                         nail_layer(_n, creamed=True), fit="same as L6_nail_cut_0%d.png, with the cream on" % _n))
ENTRIES += [
    Entry("L6_nail_cut_01_01.png", 70, 50, "loose nail fragment", fragment(1),
          fit="at (307, 680) beside the nail; the 10x10 duster marker at finger + (-35, 130)"),
    Entry("L6_nail_cut_01_02.png", 70, 50, "loose nail fragment", fragment(2), fit="at (508, 645)"),
    Entry("L6_nail_cut_back.png", 110, 60, "hit area of the nail cutter (under the background)", cut_back,
          fit="at (433, 728): x 378..488, y 698..758 over the overgrown end; the 10x10 cutter marker at finger + (-60, 150)"),
]
for _l in (1, 2, 3):
    ENTRIES.append(Entry("L6_nail_dust_clean_0%d.png" % _l, 200, 160, "dirt on the nail, layer %d" % _l, nail_dirt(_l),
                         fit="at (403, 648): covers the nail; the 25x25 cleaner marker at finger + (-10, 120) rubs layer 1"))
ENTRIES.append(Entry("L6_cream.png", 56, 48, "dab of cream on the nail", cream_blob,
                     fit="at (477, 666), (430, 680), (370, 680), plain scale 1: 56 wide, 47 and 60 apart"))
for _n, (_x, _y) in enumerate(((430, 490), (300, 490), (345, 375)), 1):
    ENTRIES.append(Entry("L6_spray_dust_0%d.png" % _n, 90, 80, "dust spot on the toe %d" % _n, spray_dust(80 + _n),
                         fit="at (%d, %d) on the toe below the nail; the spray marker at finger + (-50, 85)" % (_x, _y)))
for _f in (1, 2):
    ENTRIES.append(Entry("L6_spray_0%d.png" % _f, 120, 200, "spray bottle%s" % ("" if _f == 1 else ", spraying"),
                         spray_bottle(_f),
                         fit="spout at centre + (-50, 85) = sprayTip; placed at (514, 411) it points at dust 1 (430, 490); "
                             "desk (80, 100)"))
ENTRIES += [
    Entry("L6_nail_clean.png", 70, 170, "nail cleaner", nail_cleaner,
          fit="drawn at finger + (0, 50); tip at centre + (-10, 70) = nailCleanerTip; desk (230, 100)"),
    Entry("L6_nail_dust_0.png", 90, 190, "little duster brush", duster,
          fit="drawn at finger + (-20, 50); bristles at centre + (-15, 80) = dusterTip; desk (525, 110)"),
    Entry("L6_nail_cutter_desk.png", 120, 206, "nail clipper, jaws up-left", cutter_desk,
          fit="drawn at finger + (-20, 50); jaws at centre + (-40, 100) = cutterTip; desk (685, 110)"),
]
for _i in (1, 2, 3):
    ENTRIES.append(Entry("L6_nail_cutter_0%d.png" % _i, 200, 260, "nail clipper biting, frame %d" % _i, cutter_frame(_i),
                         fit="jaws at centre + (-51, -117): at (484, 845) on the long nail (433, 728), at (427, 866) "
                             "on (376, 749)"))
# step 0 has a hint but no row on the list
ENTRIES.append(K.list_entry("L6_tools_list.png", "level 6 tool list (steps 1 to 5)", ROWS, HINTS[1:]))
ENTRIES += K.hint_entries("L6_hit_0%d.png", HINTS, what=lambda i: "hint for step %d" % i)

FIT_NOTES = """Level 6. Magnifier 290x270 with its lens at centre + (0, 40); x3 at
(384, 412) it matches L6_magnifly_big.png's lens (centre (384, 532), r 225),
which holds every close-up target. Close-up toe 520x700 at (409, 650) with
the nail (176x146) at (409, 648); nail parts 240x200, one third under each
cream spot; the overgrown sliver at y 700..755 round cutterTarget (433, 728,
110x60). Dust 90x80, fragments 70x50, cream 56x48. Tool tips from their
centres: spray (-50, 85), cleaner (-10, 70), duster (-15, 80), clipper on
the desk (-40, 100), clipper frames' jaws (-51, -117)."""
