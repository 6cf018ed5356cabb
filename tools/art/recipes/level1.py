"""Level 1: thorns, scratches, germs and cuts on the sole of the foot."""

import math

import artlib as A
from artlib import Entry

from . import _kit as K

W, H = 768, 1024


def px(x, y):
    """Design point (y up) -> pixel of a full-screen image (y down)."""
    return x, H - y


# --- where things are (design points of the level's layout) ---
FACE_1 = (577.68, 640.79)      # face overlay of patient 1
FACE_2 = (565.70, 685.71)      # face overlay of patient 2
FOOT_HEEL = (265, 160)         # bottom centre of the sole's heel (design)
DESK_TOP = 198                 # the tray's rim; the foot goes behind it

FACE_W, FACE_H = 160, 130      # face overlay; eyes 10 px above its centre
KID_SCALE = 1.15


def _kid_centre(face):
    """Head centre (pixels) that puts the blank face under the overlay."""
    fx, fy = px(*face)
    eyes_y = fy - 10
    return fx, eyes_y + 14 * KID_SCALE


# ----------------------------------------------------------- scene ---

def armchair(ctx, cx, top, bottom, color="teal"):
    w = 300
    A.shape_fill(ctx, lambda c: A.rounded_rect(c, cx - w / 2, top, w, bottom - top + 40, 60),
                 A.lin(cx - w / 2, 0, cx + w / 2, 0, [(0, A.darken(color, 0.1)), (0.4, A.lighten(color, 0.3)), (1, color)]),
                 shadow=True)
    # buttons of the upholstery
    for i in range(3):
        for j in range(2):
            A.circle(ctx, cx - 80 + i * 80, top + 70 + j * 90, 6)
            A.set_paint(ctx, A.darken(color, 0.25))
            ctx.fill()
    for side in (-1, 1):
        x = cx + side * (w / 2 - 10)
        A.shape_fill(ctx, lambda c, x=x: A.rounded_rect(c, x - 34, top + 250, 68, bottom - top, 30),
                     A.vgrad(top + 250, bottom, A.lighten(color, 0.2), A.darken(color, 0.1)))


def foot_poster(ctx, cx, cy):
    """Little framed chart of a foot with a heart: wall decoration."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-0.06)
    A.shape_fill(ctx, lambda c: A.rounded_rect(c, -44, -54, 88, 108, 8), "wood", shadow=True)
    A.rounded_rect(ctx, -36, -46, 72, 92, 5)
    A.fill_stroke(ctx, "paper", width=2.5)
    A.foot_sole(ctx, 0, 36, 0.13, shadow=False)
    A.heart_path(ctx, 0, -2, 16)
    A.fill_stroke(ctx, "red", width=2)
    ctx.restore()


def l1_bg(ctx, w, h):
    A.wallpaper(ctx, w, h, "wall", "wall_dark", motif="plus", step=64)
    A.wainscot(ctx, w, 610, 840, "teal_light")
    A.window(ctx, 150, 40, 240, 230, curtain="pink")
    A.wall_clock(ctx, 686, 86, 50, rim="orange")
    foot_poster(ctx, 74, 84)
    A.shelf(ctx, 450, 196, 180)
    # the plant lives on the shelf: low on the left wall it hid the hand that
    # points at the tweezers
    A.potted_plant(ctx, 598, 194, 0.36)
    A.jar(ctx, 484, 194, 50, 54, lid="pink")
    A.medicine_bottle(ctx, 540, 194, 40, 82, "blue")
    # exam chair behind the patient
    armchair(ctx, 585, 360, 840)
    ctx.rectangle(0, 840, w, h - 840)
    ctx.set_source(A.vgrad(840, h, "floor", "floor_dark"))
    ctx.fill()


# The leg held up to the doctor: it leaves the hip of the patient's right leg
# (the viewer's left) and runs, nearer and wider, to the ankle hidden behind
# foot_character.png's heel; the other leg hangs down at the chair's side.
ANKLE = (318, 738)          # behind the sole's heel (pixels)
ANKLE_W, HIP_W = 176, 62    # the leg's width at either end


def raised_leg(ctx, kind, cx, cy):
    skin = A.KIDS[kind]["skin"]
    sk, sl, sd = A.skin_cols(skin)
    hx, hy = cx - 30 * KID_SCALE, cy + 234 * KID_SCALE
    ax, ay = ANKLE
    a = math.atan2(hy - ay, hx - ax)
    nx, ny = math.sin(a), -math.cos(a)   # points up, away from the calf
    t0 = (ax + nx * ANKLE_W * 0.42, ay + ny * ANKLE_W * 0.42)
    b0 = (ax - nx * ANKLE_W * 0.58, ay - ny * ANKLE_W * 0.58)
    t1 = (hx + nx * HIP_W / 2, hy + ny * HIP_W / 2)
    b1 = (hx - nx * HIP_W / 2, hy - ny * HIP_W / 2)
    dx, dy = hx - ax, hy - ay

    def shape(c):
        c.new_sub_path()
        c.move_to(*t0)
        # shin and knee on top, nearly straight
        c.curve_to(t0[0] + dx * 0.35 + nx * 8, t0[1] + dy * 0.35 + ny * 8,
                   t1[0] - dx * 0.3 + nx * 6, t1[1] - dy * 0.3 + ny * 6, *t1)
        c.line_to(*b1)
        # the calf bulges underneath
        c.curve_to(b1[0] - dx * 0.3 - nx * 16, b1[1] - dy * 0.3 - ny * 16,
                   b0[0] + dx * 0.4 - nx * 26, b0[1] + dy * 0.4 - ny * 26, *b0)
        c.close_path()
    mid = ((t0[0] + t1[0]) / 2, (t0[1] + t1[1]) / 2)
    low = ((b0[0] + b1[0]) / 2, (b0[1] + b1[1]) / 2)
    A.shape_fill(ctx, shape, A.lin(mid[0], mid[1], low[0], low[1], [(0, sl), (0.45, sk), (1, sd)]),
                 shadow=True, shadow_kw=dict(dy=6, blur=8, alpha_=0.22))
    # the knee catches the light
    kx, ky = ax + dx * 0.62 + nx * 26, ay + dy * 0.62 + ny * 26
    A.shine(ctx, kx, ky, 30, 9, a, 0.45)
    return (hx, hy), (nx, ny), a


def shorts_cuff(ctx, kind, hip, normal, angle):
    """The shorts' leg opening round the raised thigh, where it leaves the
    shorts' lower left corner."""
    colour = A.KIDS[kind]["bottom"]
    hx, hy = hip
    ctx.save()
    ctx.translate(hx - math.cos(angle) * 24, hy - math.sin(angle) * 24)
    ctx.rotate(angle)

    def cuff(c):
        # from the opening round the thigh into the shorts themselves
        c.new_sub_path()
        c.move_to(-10, -HIP_W / 2 - 6)
        c.line_to(28, -HIP_W / 2 - 10)
        c.curve_to(46, -HIP_W / 2 - 10, 52, HIP_W / 2 - 10, 36, HIP_W / 2 + 4)
        c.line_to(-10, HIP_W / 2 + 8)
        c.curve_to(-16, HIP_W / 4, -16, -HIP_W / 4, -10, -HIP_W / 2 - 6)
        c.close_path()
    A.shape_fill(ctx, cuff, A.lin(0, -HIP_W / 2, 0, HIP_W / 2, [(0, A.lighten(colour, 0.25)), (1, colour)]))
    A.ellipse(ctx, -8, 0, 5, HIP_W / 2 + 2)
    A.set_paint(ctx, A.alpha(A.darken(colour, 0.35), 0.5))
    ctx.fill()
    ctx.restore()


def patient(kind, face):
    def draw(ctx, w, h):
        cx, cy = _kid_centre(face)
        hip, normal, angle = raised_leg(ctx, kind, cx, cy)
        A.kid(ctx, cx, cy, KID_SCALE, kind, pose="sit", features=False, legs=(1,))
        if kind == "boy":
            shorts_cuff(ctx, kind, hip, normal, angle)
    return draw


def expression(expr):
    def draw(ctx, w, h):
        A.face(ctx, w / 2, h / 2 - 10, 60 * KID_SCALE, expr, blush=True, brows=True)
        if expr == "pain":
            # a sweat drop
            x, y = w / 2 + 58, h / 2 - 40
            ctx.new_path()
            ctx.move_to(x, y - 14)
            ctx.curve_to(x + 10, y, x + 9, y + 9, x, y + 9)
            ctx.curve_to(x - 9, y + 9, x - 10, y, x, y - 14)
            A.fill_stroke(ctx, "blue_light", width=2.5)
    return draw


def foot_character(ctx, w, h):
    hx, hy = px(*FOOT_HEEL)
    ctx.save()
    ctx.rectangle(0, 0, w, H - DESK_TOP)
    ctx.clip()
    A.foot_sole(ctx, hx, hy, 1.0, "skin")
    ctx.restore()
    # soft contact shade where the foot meets the tray rim
    A.rounded_rect(ctx, hx - 124, H - DESK_TOP - 10, 248, 10, 5)
    ctx.set_source(A.vgrad(H - DESK_TOP - 10, H - DESK_TOP, A.alpha("shadow", 0.0), A.alpha("shadow", 0.18)))
    ctx.fill()


# --------------------------------------------------------- injuries ---

def red_dot(ctx, w, h):
    cx, cy = w / 2, h / 2
    A.blob(ctx, cx, cy, w / 2 - 1, n=8, wobble=0.1, seed=4)
    ctx.set_source(A.rad(cx, cy, w / 2, [(0, "blood"), (0.6, A.alpha("red", 0.9)), (1, A.alpha("red_light", 0.5))]))
    ctx.fill()
    A.circle(ctx, cx, cy, w * 0.16)
    A.set_paint(ctx, "blood_dark")
    ctx.fill()


THORN_W, THORN_H = 48, 56


def thorn(tip_dx, tip_dy):
    """A curved thorn stuck in the skin; its tip at centre + (dx, dy) px,
    where the red mark is."""
    def draw(ctx, w, h):
        tx, ty = w / 2 + tip_dx, h / 2 + tip_dy
        # the base (broad end) is opposite the tip, near the image's corner
        bx, by = tx - tip_dx * 2.15, ty - tip_dy * 2.15
        a = math.atan2(ty - by, tx - bx)
        nx, ny = -math.sin(a), math.cos(a)
        bw = 11
        bend = 6

        def sh(c):
            c.new_sub_path()
            c.move_to(bx + nx * bw, by + ny * bw)
            c.curve_to(bx + nx * bw * 0.6 + (tx - bx) * 0.5 + nx * bend, by + ny * bw * 0.6 + (ty - by) * 0.5 + ny * bend,
                       tx + nx * 2, ty + ny * 2, tx, ty)
            c.curve_to(tx - nx * 2, ty - ny * 2,
                       bx - nx * bw * 0.6 + (tx - bx) * 0.5 + nx * bend * 0.3,
                       by - ny * bw * 0.6 + (ty - by) * 0.5 + ny * bend * 0.3,
                       bx - nx * bw, by - ny * bw)
            c.curve_to(bx - nx * bw - (tx - bx) * 0.12, by - ny * bw - (ty - by) * 0.12,
                       bx + nx * bw - (tx - bx) * 0.12, by + ny * bw - (ty - by) * 0.12,
                       bx + nx * bw, by + ny * bw)
            c.close_path()
        A.shape_fill(ctx, sh, A.lin(bx, by, tx, ty, [(0, "brown_light"), (0.6, "brown"), (1, "brown_dark")]),
                     shadow=True, shadow_kw=dict(dx=2, dy=3, blur=2, alpha_=0.35))
        ctx.new_path()
        ctx.move_to(bx + (tx - bx) * 0.15 + nx * 4, by + (ty - by) * 0.15 + ny * 4)
        ctx.line_to(bx + (tx - bx) * 0.6 + nx * 2, by + (ty - by) * 0.6 + ny * 2)
        A.stroke(ctx, A.alpha("white", 0.55), 3)
    return draw


SCRATCH_W, SCRATCH_H = 76, 42
SCRATCH_TILT = -0.32


def scratch(seed):
    def draw(ctx, w, h):
        cx, cy = w / 2, h / 2
        A.ellipse(ctx, cx, cy, w / 2 - 2, h / 2 - 2, SCRATCH_TILT * 0.6)
        ctx.set_source(A.rad(cx, cy, w / 2, [(0, A.alpha("red_light", 0.55)), (1, A.alpha("red_light", 0.0))]))
        ctx.fill()
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(SCRATCH_TILT)
        for i, (dy, L) in enumerate(((-10, 52), (0, 62), (10, 46))):
            off = (seed * 7 + i * 5) % 9 - 4
            ctx.new_path()
            A.smooth_open(ctx, [(-L / 2 + off, dy + 2), (off, dy - 1), (L / 2 + off, dy + 1)])
            A.stroke(ctx, "blood_dark", 6)
            ctx.new_path()
            A.smooth_open(ctx, [(-L / 2 + off + 3, dy + 2), (off, dy - 1), (L / 2 + off - 3, dy + 1)])
            A.stroke(ctx, "blood", 3)
        ctx.restore()
    return draw


BANDAGE_W, BANDAGE_H = 116, 68


def bandage(design):
    def draw(ctx, w, h):
        A.adhesive_bandage(ctx, w / 2, h / 2 - 1, 104, 40, SCRATCH_TILT, design)
    return draw


GERM_SIZE = 60


def germ_img(color, seed):
    def draw(ctx, w, h):
        A.germ(ctx, w / 2, h / 2, 18.5, color, seed=seed)
    return draw


CUT_W, CUT_H = 50, 66


def cut(stage, mirror=False):
    """A vertical gash: 0 raw and dirty, 1 cleaned once, 2 clean and pink."""
    def draw(ctx, w, h):
        cx, cy = w / 2, h / 2
        if mirror:
            ctx.translate(w, 0)
            ctx.scale(-1, 1)
        pts = [(cx + 2, cy - 28), (cx + 9, cy - 8), (cx + 6, cy + 14), (cx - 1, cy + 29),
               (cx - 7, cy + 12), (cx - 7, cy - 10)]
        # swollen halo
        A.ellipse(ctx, cx, cy, 23, 31, 0.1)
        ctx.set_source(A.rad(cx, cy, 31, [(0, A.alpha("red", 0.45 if stage < 2 else 0.25)), (1, A.alpha("red_light", 0.0))]))
        ctx.fill()
        if stage == 2:
            ctx.new_path()
            A.smooth_open(ctx, [(cx + 2, cy - 24), (cx + 3, cy - 4), (cx + 1, cy + 12), (cx - 1, cy + 24)])
            A.stroke(ctx, "pink_dark", 6)
            ctx.new_path()
            A.smooth_open(ctx, [(cx + 2, cy - 24), (cx + 3, cy - 4), (cx + 1, cy + 12), (cx - 1, cy + 24)])
            A.stroke(ctx, "pink_light", 2.5)
            return
        ctx.new_path()
        A.smooth_closed(ctx, pts)
        A.fill_stroke(ctx, A.lin(cx - 8, 0, cx + 8, 0, [(0, "blood_dark"), (0.5, "blood"), (1, "blood_dark")]),
                      outline="blood_dark", width=3)
        ctx.new_path()
        A.smooth_open(ctx, [(cx + 1, cy - 20), (cx + 3, cy), (cx, cy + 20)])
        A.stroke(ctx, A.alpha("red_light", 0.8), 2.5)
        if stage == 0:
            # dirt specks and a drip
            for (dx, dy, r) in ((-12, -16, 3.2), (12, 6, 2.6), (-10, 14, 2.4), (9, -20, 2.2), (-3, 2, 2.0)):
                A.circle(ctx, cx + dx, cy + dy, r)
                A.set_paint(ctx, "brown_dark")
                ctx.fill()
            ctx.new_path()
            ctx.move_to(cx - 1, cy + 27)
            ctx.curve_to(cx + 4, cy + 30, cx + 3, cy + 32, cx - 1, cy + 32)
            ctx.curve_to(cx - 5, cy + 32, cx - 5, cy + 30, cx - 1, cy + 27)
            A.set_paint(ctx, "blood")
            ctx.fill()
    return draw


PATO_W, PATO_H = 72, 132


def pato_strip(ctx, w, h):
    """Medical tape strip with a gauze pad, anchored at its top centre."""
    def strip(c):
        A.rounded_rect(c, 6, 4, w - 12, h - 10, 14)
    A.shape_fill(ctx, strip, A.lin(6, 0, w - 6, 0, [(0, "grey_light"), (0.4, "white"), (1, "grey_light")]),
                 shadow=True, shadow_kw=dict(dy=3, blur=3, alpha_=0.25))
    ctx.save()
    strip(ctx)
    ctx.clip()
    for y in range(12, h, 9):
        ctx.new_path()
        ctx.move_to(6, y)
        ctx.line_to(w - 6, y)
        A.stroke(ctx, A.alpha("grey", 0.35), 1.2)
    ctx.restore()
    # gauze pad over the cut (cut centres sit 47 and 58 px below the top)
    def pad(c):
        A.rounded_rect(c, w / 2 - 24, 16, 48, 84, 10)
    ctx.new_path()
    pad(ctx)
    A.fill_stroke(ctx, A.vgrad(16, 100, "white", "sky_light"), width=A.OUTLINE_W * 0.6)
    for i in range(4):
        ctx.new_path()
        ctx.move_to(w / 2 - 18, 30 + i * 18)
        ctx.line_to(w / 2 + 18, 30 + i * 18)
        A.stroke(ctx, A.alpha("blue_light", 0.6), 1.5)
    A.plus_path(ctx, w / 2, 58, 20)
    A.set_paint(ctx, A.alpha("red", 0.75))
    ctx.fill()


# ------------------------------------------------------------ tools ---

TOOL_W, TOOL_H = 124, 200
TIP_DX, TIP_DY = -30, -80      # working end: 30 left and 80 above the centre


def _tip(w, h):
    return w / 2 + TIP_DX, h / 2 + TIP_DY


def tweezers_open(ctx, w, h):
    tx, ty = _tip(w, h)
    A.tweezers(ctx, (tx, ty), (w / 2 + 36, h / 2 + 88), closed=False, width=1.25)


def tweezers_closed(ctx, w, h):
    tx, ty = _tip(w, h)
    gx, gy = w / 2 + 36, h / 2 + 88
    # the pulled thorn in the tips
    a = math.atan2(ty - gy, tx - gx)
    ctx.save()
    ctx.translate(tx, ty)
    ctx.rotate(a + 0.9)
    ctx.new_path()
    ctx.move_to(-4, -6)
    ctx.curve_to(8, -5, 20, -2, 28, 0)
    ctx.curve_to(20, 3, 8, 6, -4, 7)
    ctx.close_path()
    A.fill_stroke(ctx, A.lin(-4, 0, 28, 0, [(0, "brown_light"), (1, "brown_dark")]), width=3)
    ctx.restore()
    A.tweezers(ctx, (tx, ty), (gx, gy), closed=True, width=1.25)


# The desk pictures sit 154 apart (57, 211, 365, 519, 676) although their
# hit boxes keep the layout's points: each is drawn off its image's centre.
DESK_SHIFT = {"tweezers": -8, "soi": -6, "pato": -10}


def tweezers_desk(ctx, w, h):
    cx = w / 2 + DESK_SHIFT["tweezers"]
    A.soft_shadow(ctx, lambda c: A.ellipse(c, cx, h - 18, 40, 10), dy=0, blur=4, alpha_=0.3)
    A.tweezers(ctx, (cx - 26, 12), (cx + 28, h - 16), closed=False, width=1.25)


def germ_remover(ctx, w, h):
    """The sponge at the working end; the handle is short enough to lie in
    the desk's tray (its end 30 above the screen's bottom on the desk)."""
    hx, hy = _tip(w, h)
    K.work_at(ctx, hx, hy, 19)
    A.scrub_brush(ctx, (hx, hy), (w / 2 + 44, h / 2 + 62), color="teal", head_r=19)
    # soap bubbles drifting off the sponge
    for (bx, by, r) in ((hx + 30, hy - 10, 6), (hx + 42, hy + 8, 4), (hx + 36, hy - 26, 3.5)):
        A.circle(ctx, bx, by, r)
        A.fill_stroke(ctx, A.alpha("sky_light", 0.9), outline=A.alpha("blue", 0.7), width=1.5)
        A.circle(ctx, bx - r * 0.35, by - r * 0.35, r * 0.3)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.fill()


BANDAGE_TOOL = 116


def bandage_tool(ctx, w, h):
    # held the way it goes on, at the scratches' tilt and near their bandages' size, so it only
    # looks on a scratch when its pad, where the marker is, is on it
    K.work_at(ctx, w / 2, h / 2, 16)
    A.adhesive_bandage(ctx, w / 2, h / 2, 110, 42, SCRATCH_TILT, design=0)


SOI_W, SOI_H = 56, 204
SOI_ICON_H = 132  # the swab alone, for the list and the hint
SOI_COTTON_Y = SOI_H / 2


def soi_tool(ctx, w, h):
    """Cotton swab dipped in antiseptic; the cotton sits on the centre, where
    the hit marker follows the finger, and the stick rises above it."""
    # The cotton on the centre, where the marker is (and the sweep turns about); the stick
    # rises from it, so the small pictures still draw it whole in a 132 px frame.
    K.work_at(ctx, w / 2, SOI_COTTON_Y, 19)
    A.cotton_swab(ctx, (w / 2, SOI_COTTON_Y), (w / 2, 7), r=19, dip="orange")
    # iodine colour soaked into the cotton
    A.ellipse(ctx, w / 2, SOI_COTTON_Y - 12, 13, 10)
    ctx.set_source_rgba(*A.alpha("orange_dark", 0.55))
    ctx.fill()


def soi_desk(ctx, w, h):
    """Antiseptic bottle with a swab standing in it."""
    cx = w / 2 + 8 + DESK_SHIFT["soi"]
    A.cotton_swab(ctx, (cx - 30, 14), (cx - 8, 120), r=15, dip="orange")
    def body(c):
        A.rounded_rect(c, cx - 30, 70, 60, 86, 18)
    A.shape_fill(ctx, body, A.lin(cx - 30, 0, cx + 30, 0, [(0, "orange_dark"), (0.4, "orange"), (1, "orange_dark")]),
                 shadow=True)
    A.gloss(ctx, body, cx - 30, 70, 60, 86, 0.45)
    A.rounded_rect(ctx, cx - 18, 50, 36, 24, 6)
    A.fill_stroke(ctx, A.vgrad(50, 74, "white", "grey_light"))
    A.rounded_rect(ctx, cx - 22, 96, 44, 40, 8)
    A.fill_stroke(ctx, "white", width=3)
    A.plus_path(ctx, cx, 116, 24)
    A.set_paint(ctx, "red")
    ctx.fill()


def pato_tool(ctx, w, h):
    """Tape roll held by its sides; the tape runs up from its top edge."""
    cx, cy = w / 2, h / 2 + 6
    K.work_at(ctx, cx, cy, 22)
    A.rounded_rect(ctx, cx - 26, 2, 52, cy - 10, 6)
    A.fill_stroke(ctx, A.lin(cx - 26, 0, cx + 26, 0, [(0, "grey_light"), (0.5, "white"), (1, "grey_light")]), width=3)

    def roll(c):
        A.rounded_rect(c, cx - 42, cy - 24, 84, 48, 22)
    A.shape_fill(ctx, roll, A.vgrad(cy - 24, cy + 24, "white", "sky"), shadow=True)
    for side in (-1, 1):
        A.ellipse(ctx, cx + side * 34, cy, 10, 22)
        A.fill_stroke(ctx, A.rad(cx + side * 34, cy, 14, [(0, "steel_dark"), (1, "steel")]), width=3)
    A.gloss(ctx, roll, cx - 42, cy - 24, 84, 48, 0.5)


def pato_desk(ctx, w, h):
    cx = w / 2 + DESK_SHIFT["pato"]
    K.work_at(ctx, cx, h / 2 + 8, 40)  # level 4 holds the roll itself
    A.tape_roll(ctx, cx, h / 2 + 8, 40, band="sky")
    # loose end of the tape
    ctx.new_path()
    ctx.move_to(cx + 27, h / 2 + 37)
    ctx.curve_to(cx + 43, h / 2 + 47, cx + 37, h - 8, cx + 7, h - 8)
    ctx.line_to(cx - 6, h - 15)
    ctx.curve_to(cx + 18, h - 19, cx + 27, h / 2 + 49, cx + 16, h / 2 + 43)
    ctx.close_path()
    A.fill_stroke(ctx, "white", width=3)


# ------------------------------------------------------------ hints ---

HINT_W, HINT_H = K.HINT_W, K.HINT_H
HINT_PICTURE_H = 95  # a row taller than the kit's cards
mini = K.mini


def _skin_patch(ctx, cx, cy, r):
    A.blob(ctx, cx, cy, r, n=8, wobble=0.1, seed=9, ry=r * 0.8)
    A.fill_stroke(ctx, A.rad(cx - r * 0.3, cy - r * 0.3, r * 1.3, [(0, "skin_light"), (1, "skin")]), width=3)


def hint_tweezers(ctx, w, h):
    K.hint_frame(ctx, w, h, "Pull!", "teal", picture_h=HINT_PICTURE_H)
    _skin_patch(ctx, 40, 76, 28)
    A.circle(ctx, 36, 84, 6)
    A.set_paint(ctx, A.alpha("red", 0.8))
    ctx.fill()
    mini(thorn(-10, 12), THORN_W, THORN_H, 0.6)(ctx, 42, 77)
    A.tweezers(ctx, (50, 64), (96, 14), closed=False, width=0.7)
    A.curved_arrow(ctx, [(64, 92), (88, 86), (104, 62)], "yellow", width=8, head=16)
    ctx.restore()


def hint_bandage(ctx, w, h):
    K.hint_frame(ctx, w, h, "Stick!", "pink", picture_h=HINT_PICTURE_H)
    _skin_patch(ctx, 62, 80, 34)
    mini(scratch(1), SCRATCH_W, SCRATCH_H, 0.7)(ctx, 62, 82)
    A.adhesive_bandage(ctx, 72, 34, 66, 24, -0.45, design=1)
    A.curved_arrow(ctx, [(24, 26), (20, 52), (34, 70)], "yellow", width=8, head=16)
    ctx.restore()


def hint_germs(ctx, w, h):
    K.hint_frame(ctx, w, h, "Scrub!", "green", picture_h=HINT_PICTURE_H)
    _skin_patch(ctx, 54, 78, 36)
    A.germ(ctx, 46, 80, 13, seed=2)
    mini(germ_remover, TOOL_W, TOOL_H, 0.5)(ctx, 74, 60)
    for wdt, c in ((10, "outline"), (5, "yellow")):
        ctx.new_path()
        ctx.move_to(14, 40)
        for i in range(4):
            ctx.line_to(24 + i * 12, 26 if i % 2 == 0 else 40)
        A.stroke(ctx, c, wdt)
    ctx.restore()


def hint_soi(ctx, w, h):
    K.hint_frame(ctx, w, h, "Clean!", "orange", picture_h=HINT_PICTURE_H)
    _skin_patch(ctx, 56, 74, 36)
    mini(cut(0), CUT_W, CUT_H, 0.75)(ctx, 56, 74)
    ctx.save()
    ctx.translate(80, 46)
    ctx.rotate(0.55)
    mini(soi_tool, SOI_W, SOI_ICON_H, 0.62)(ctx, 0, 0)
    ctx.restore()
    A.curved_arrow(ctx, [(92, 90), (64, 98), (30, 88)], "yellow", width=8, head=16)
    ctx.restore()


def hint_pato(ctx, w, h):
    K.hint_frame(ctx, w, h, "Cover!", "blue", picture_h=HINT_PICTURE_H)
    _skin_patch(ctx, 46, 78, 32)
    mini(cut(1), CUT_W, CUT_H, 0.7)(ctx, 46, 82)
    ctx.save()
    ctx.translate(46 - PATO_W * 0.3, 22)
    ctx.scale(0.6, 0.42)
    pato_strip(ctx, PATO_W, PATO_H)
    ctx.restore()
    mini(pato_tool, 100, 76, 0.5)(ctx, 46, 22 + PATO_H * 0.42)
    A.gesture_arrow(ctx, 98, 22, 98, 92, "yellow", width=10, head=18)
    ctx.restore()


# ------------------------------------------------------ tool list ---

# The kit's board; ticks at x 484, rows 139 apart, close button at (618, 865).
# This list came first: its targets sit 4 px nearer the ticks, unclipped.
LIST_W, LIST_H = K.LIST_W, K.LIST_H
LIST_TICKS = [(484, y) for y in (772, 633, 493, 354, 213)]
LIST_ROWS = [
    ("Tweezers", mini(tweezers_desk, 100, 160, 0.52), mini(thorn(-10, 12), THORN_W, THORN_H, 0.9)),
    ("Bandage", mini(bandage_tool, BANDAGE_TOOL, BANDAGE_TOOL, 0.7), mini(scratch(1), SCRATCH_W, SCRATCH_H, 0.75)),
    ("Germ Scrub", mini(germ_remover, TOOL_W, TOOL_H, 0.48), mini(germ_img("germ", 1), GERM_SIZE, GERM_SIZE, 0.85)),
    ("Cotton Swab", mini(soi_tool, SOI_W, SOI_ICON_H, 0.68), mini(cut(0), CUT_W, CUT_H, 0.85)),
    ("Tape Strip", mini(pato_desk, 110, 120, 0.7), mini(cut(2), CUT_W, CUT_H, 0.85)),
]
tools_list = K.tools_list(LIST_ROWS, LIST_TICKS, target_dx=80, clip_targets=False)


# -------------------------------------------------- bandage chooser ---

CHOOSER_W, CHOOSER_H = 570, 300
THUMB = 100
THUMB_AT = [(CHOOSER_W / 2 + dx, CHOOSER_H / 2 - dy) for dy in (55, -60) for dx in (-174, -59, 56, 171)]
CHOOSER_CLOSE = (CHOOSER_W / 2 + 256, CHOOSER_H / 2 - 115)


def chooser_bg(ctx, w, h):
    A.panel(ctx, 8, 10, w - 16, h - 18, r=34, face="cream", rim="pink", rim_w=14)
    for (tx, ty) in THUMB_AT:
        A.rounded_rect(ctx, tx - THUMB / 2 - 4, ty - THUMB / 2 - 2, THUMB + 8, THUMB + 8, 22)
        ctx.set_source_rgba(*A.alpha("pink", 0.25))
        ctx.fill()
    for (sx, sy) in ((30, 150), (w - 28, 160)):
        A.heart_path(ctx, sx, sy, 18)
        A.fill_stroke(ctx, "pink", width=2.5)
    # name ribbon across the top rim, clear of the close button's corner
    # as big as the rim allows: above the wells (top 45) and left of the close button (x 500 on)
    rw = 330
    A.shape_fill(ctx, lambda c: A.rounded_rect(c, w / 2 - rw / 2 - 20, 1, rw, 42, 21),
                 A.vgrad(1, 43, "pink_light", "pink"), shadow=True, shadow_kw=dict(dy=3, blur=3, alpha_=0.25))
    size = A.text(ctx, "Pick a bandage", w / 2 - 20, 22, K.MIN_TEXT, "white", outline_w=3.5, max_w=rw - 36)
    assert size >= K.MIN_TEXT


def bandage_thumb(design):
    def draw(ctx, w, h):
        def tile(c):
            A.rounded_rect(c, 4, 3, w - 8, h - 10, 20)
        A.shape_fill(ctx, tile, A.vgrad(0, h, "white", "sky_light"), shadow=True,
                     shadow_kw=dict(dy=3, blur=3, alpha_=0.25))
        A.adhesive_bandage(ctx, w / 2, h / 2 - 3, 84, 32, -0.6, design, shadow=False)
    return draw


# --------------------------------------------------------- manifest ---

ENTRIES = [
    Entry("L1_bg.png", W, H, "clinic room: window, clock, shelf, exam armchair behind the patient", l1_bg,
          fit="full screen at (384, 512); chair under the patient at x ~585"),
    Entry("ch_1.png", W, H, "patient 1 (boy, red cap) sitting, right leg held up to the doctor, face left blank",
          patient("boy", FACE_1),
          fit="blank face under the overlay point (577.68, 640.79); the raised leg ends behind the sole's heel"),
    Entry("ch_2.png", W, H, "patient 2 (girl, pigtails) sitting, right leg held up to the doctor, face left blank",
          patient("girl", FACE_2),
          fit="blank face under the overlay point (565.70, 685.71); the raised leg ends behind the sole's heel"),
    Entry("ch_1_exp_01.png", FACE_W, FACE_H, "face overlay: eyes open, smiling", expression("open"),
          fit="eyes 10 px above the centre; fits both patients' heads"),
    Entry("ch_1_exp_02.png", FACE_W, FACE_H, "face overlay: eyes closed (blink)", expression("closed"),
          fit="same frame as ch_1_exp_01.png"),
    Entry("ch_1_exp_05.png", FACE_W, FACE_H, "face overlay: ouch, eyes squeezed, sweat drop", expression("pain"),
          fit="same frame as ch_1_exp_01.png"),
    Entry("foot_character.png", W, H, "big sole of the foot, toes up, going behind the desk", foot_character,
          fit="heel at (265, 160), clipped at the tray rim y 198; covers every injury point: x 109..413, y 198..717"),
    Entry("L1_red_dot.png", 22, 22, "red puncture mark (also the tweezers' hit marker)", red_dot,
          fit="marks at (290, 363), (225, 491); as the tip marker at finger + (-30, 80)"),
    Entry("L1_kata_01.png", THORN_W, THORN_H, "thorn, tip down-left into its red mark", thorn(-10, 12),
          fit="at (300, 375); tip at (290, 363) on redDot1; box 276..324 x 347..403"),
    Entry("L1_kata_02.png", THORN_W, THORN_H, "thorn, tip down-right into its red mark", thorn(10, 14),
          fit="at (215, 505); tip at (225, 491) on redDot2"),
    Entry("L1_scratch_marks_01.png", SCRATCH_W, SCRATCH_H, "three red scratch lines", scratch(1),
          fit="at (315, 562); 76 wide keeps it clear of germ1 (212, 571)"),
    Entry("L1_scratch_marks_02.png", SCRATCH_W, SCRATCH_H, "three red scratch lines", scratch(2),
          fit="at (175, 472); ends left of redDot2 (225, 491)"),
    Entry("L1_jams_01.png", GERM_SIZE, GERM_SIZE, "green germ with a grin", germ_img("germ", 1),
          fit="germ1 (212, 571), germ4 (348, 233); 60 px so no two germ boxes overlap (closest pair 67/49 apart)"),
    Entry("L1_jams_02.png", GERM_SIZE, GERM_SIZE, "purple germ", germ_img("purple", 2),
          fit="germ2 (278, 420), germ5 (260, 215)"),
    Entry("L1_jams_03.png", GERM_SIZE, GERM_SIZE, "orange germ", germ_img("orange", 3),
          fit="germ3 (333, 330), germ6 (211, 371)"),
    Entry("L1_cut_01.png", CUT_W, CUT_H, "raw cut with dirt (cut 1)", cut(0),
          fit="cut1 at (326, 461): box 301..351 x 428..494, under pato1 (top 508, 132 tall)"),
    Entry("L1_cut_01_01.png", CUT_W, CUT_H, "raw cut with dirt (cut 2, mirrored)", cut(0, mirror=True),
          fit="cut2 at (257, 300): box 232..282 x 267..333, under pato2 (top 358)"),
    Entry("L1_cut_02.png", CUT_W, CUT_H, "cut cleaned once", cut(1), fit="same frame as L1_cut_01.png"),
    Entry("L1_cut_03.png", CUT_W, CUT_H, "clean healing cut", cut(2), fit="same frame as L1_cut_01.png"),
    Entry("L1_pato_01.png", PATO_W, PATO_H, "tape strip with a gauze pad, unrolled", pato_strip,
          fit="anchored top-centre at (323, 508)/(255, 358) at scale 1: spans 508..376 / 358..226 and covers "
              "cut1 (428..494) / cut2 (267..333); pad 16..100 px below the top"),
    Entry("L1_pato_01_01.png", 100, 76, "held tape roll with its strip running up", pato_tool,
          fit="placed at (324, 507) then moves to (324, 400) with the strip's lower edge"),
    Entry("L1_pato_desk.png", 110, 120, "tape roll with a loose end", pato_desk, fit="desk (686, 95)"),
    Entry("L1_twezer_desk.png", 100, 160, "tweezers lying on the desk", tweezers_desk,
          fit="desk (65, 100): spans y 20..180, below the hand at (60, 250)"),
    Entry("L4_twezer_open.png", TOOL_W, TOOL_H, "open tweezers, tips up-left", tweezers_open,
          fit="held at the finger; tips at centre + (-30, +80) design = the tip marker at finger + (-30, 80)"),
    Entry("L4_twezer_close.png", TOOL_W, TOOL_H, "closed tweezers holding the pulled thorn", tweezers_closed,
          fit="same frame as L4_twezer_open.png"),
    Entry("L1_jams_remove.png", TOOL_W, TOOL_H, "germ scrubber: sponge head on a teal handle", germ_remover,
          fit="desk (348, 100) and held: sponge at centre + (-30, +80), where the 30x30 marker goes"),
    Entry("L1_bandag_desk.png", BANDAGE_TOOL, BANDAGE_TOOL, "band-aid at the scratches' tilt", bandage_tool,
          fit="desk (211, 97) and held; pad at the centre = the marker at the finger; only looks on a scratch "
              "when the pad is on it"),
    Entry("L1_soi.png", SOI_W, SOI_H, "cotton swab dipped in orange antiseptic", soi_tool,
          fit="marker at the finger (centre) = the cotton; turning -45..45 about (340, 483)/(270, 320) "
              "while moving 40 left sweeps it across cut1 (326, 461)/cut2 (257, 300)"),
    Entry("L1_soi_desk.png", 110, 160, "antiseptic bottle with a swab in it", soi_desk, fit="desk (517, 93)"),
    Entry("L1_tools_list.png", LIST_W, LIST_H, "clipboard 'Treatment Plan' with the five steps and tick boxes",
          tools_list,
          fit="shown at (384, 512): tick boxes at (484, 772/633/493/354/213), top-right corner under the close "
              "button at (618, 865)"),
    Entry("L1_bandage_bg.png", CHOOSER_W, CHOOSER_H, "pink-rimmed panel with eight wells", chooser_bg,
          fit="shown at (384, 150): wells at x 210/325/440/555, y 205/90; corner under the close button (640, 265)"),
]
_HINTS = [(hint_tweezers, "tweezers pulling a thorn, arrow"), (hint_bandage, "band-aid onto scratches, arrow"),
          (hint_germs, "scrubber over a germ, zigzag"), (hint_soi, "swab sweeping a cut, arrow"),
          (hint_pato, "tape strip pulled down over a cut, arrow")]
for _i, (_fn, _what) in enumerate(_HINTS):
    ENTRIES.append(Entry("L1_hint_%02d.png" % (_i + 1), HINT_W, HINT_H, "hint card: " + _what, K.scaled_hint(_fn),
                         fit="at (65, 400): x 12..118, y 334..466, under the restart button (bottom 467)"))
for _k in range(8):
    ENTRIES.append(Entry("L1_bandage_%02d.png" % (_k + 1), BANDAGE_W, BANDAGE_H, "band-aid design %d, tilted as the scratches" % (_k + 1),
                         bandage(_k), fit="at (315, 562)/(175, 472): covers the 76x42 scratch"))
for _k in range(8):
    ENTRIES.append(Entry("L1_bandage_thumb_%02d.png" % (_k + 1), THUMB, THUMB, "chooser tile of band-aid design %d" % (_k + 1),
                         bandage_thumb(_k), fit="100 px tiles, 115 apart: never overlap"))

FIT_NOTES = """Level 1 fits (design units = pixels at 768x1024):
- foot_character.png: sole with heel at (265, 160), clipped at the tray rim
  (y 198); every injury point lies on skin (x 109..413, y 198..600, toes above).
- Thorns 48x56 with the tip on the red mark (offsets (-10,-12) and (+10,-14));
  tweezers marker L1_red_dot.png 22x22 at finger + (-30, 80) = the drawn tips
  of L4_twezer_open.png (124x200, tips 30 left and 80 above the centre).
- Germs 60x60: the closest germ pair (germ2/germ6) is 67 x 49 apart, so no two
  germ boxes overlap; the scrubber L1_jams_remove.png (124x200) has its foam
  head where the 30x30 marker is (finger + (-30, 80)).
- Scratches 76x42, bandages 116x68 drawn at the same tilt so they cover them.
- Cuts 50x66 upright; L1_pato_01.png 72x132 anchored top-centre at (323, 508)
  and (255, 358) covers cut1 (428..494) and cut2 (267..333) with its pad.
- L1_soi.png 56x204: the cotton on the centre, where the marker follows the
  finger and the sweep turns; the animation slides it from (340, 483) to
  (300, 483) over cut1's box (x 301..351, y 428..494), and likewise for cut2.
- L1_tools_list.png 540x790 at (384, 512): rows 139 apart with tick boxes at
  (484, 772/633/493/354/213); close button (618, 865) on the top-right corner.
- L1_bandage_bg.png 570x300 at (384, 150): wells under the thumbnails at
  x 210/325/440/555, y 205/90; close (640, 265) on the corner.
- Hints 106x132 at (65, 400) stay below the restart button (y 467) and
  mostly left of the foot."""
