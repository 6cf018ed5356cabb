"""Level 3: dust, three puffs, a sore area and six pimples on the foot view."""

import math

import artlib as A
from artlib import Entry

from . import _kit as K

W, H = K.W, K.H
mini = K.mini


def bg(ctx, w, h):
    K.clinic_room(ctx, w, h, wall="pink_light", wall2=A.mix("pink_light", "purple_light", 0.5), motif="dot",
                  wains="purple_light", curtain="teal", props="clock", floor_col="floor", seed=11)
    # a wash room: tiles instead of panels, a towel on a rail
    K.tiles(ctx, w, 570, 760, "white", "purple_light")
    ctx.new_path()
    ctx.rectangle(0, 560, w, 12)
    A.fill_stroke(ctx, A.vgrad(560, 572, "white", "grey_light"), width=3)
    A.rounded_rect(ctx, 112, 380, 130, 14, 7)
    A.fill_stroke(ctx, K.steel_grad(112, 380, 242, 394))

    def towel(c):
        c.new_sub_path()
        c.move_to(124, 386)
        c.line_to(230, 386)
        c.curve_to(236, 450, 230, 500, 234, 540)
        c.line_to(120, 540)
        c.curve_to(116, 500, 122, 450, 124, 386)
        c.close_path()
    A.shape_fill(ctx, towel, A.vgrad(386, 540, "teal_light", "teal"), shadow=True)
    for y in (500, 516):
        ctx.new_path()
        ctx.move_to(122, y)
        ctx.line_to(232, y)
        A.stroke(ctx, A.alpha("white", 0.8), 5)
    for k in range(5):
        A.circle(ctx, 150 + k * 40 % 120, 620 + (k * 37) % 90, 8 + k % 3 * 4)
        A.fill_stroke(ctx, A.alpha("sky_light", 0.6), outline=A.alpha("white", 0.9), width=2)


def injured(ctx, w, h):
    # the big toenail (foot_character_02) covers the top of this box, so the
    # swelling sits in its lower part
    K.sore(ctx, w / 2, h / 2 + 14, w * 0.42, h * 0.34, seed=5)
    for k in (-1, 1):
        ctx.new_path()
        ctx.arc(w / 2 + k * 30, h / 2 + 40, 10, math.pi * 1.2, math.pi * 1.8)
        A.stroke(ctx, A.alpha("blood_dark", 0.5), 2.5)


def dust(layer):
    colour = ["brown_light", "grey_dark", "brown"][layer - 1]

    def draw(ctx, w, h):
        K.grime(ctx, w / 2, h / 2, w * 0.44, h * 0.44, colour, seed=40 + layer * 7, n=12 - layer * 2,
                a=[0.55, 0.45, 0.6][layer - 1], size=[(0.22, 0.4), (0.12, 0.25), (0.08, 0.18)][layer - 1])
    return draw


def pimple_img(kind):
    def draw(ctx, w, h):
        K.pimple(ctx, w / 2, h / 2 + 1, min(w, h) * 0.4, seed=kind, head="yellow_light" if kind == 1 else "cream")
    return draw


def mark_img(kind):
    def draw(ctx, w, h):
        cx, cy = w / 2, h / 2
        A.blob(ctx, cx, cy, w * 0.36, n=8, wobble=0.15, seed=60 + kind, ry=h * 0.34)
        ctx.set_source(A.rad(cx, cy, w * 0.38, [(0, A.alpha("red_dark", 0.8)), (0.7, A.alpha("red", 0.45)),
                                                (1, A.alpha("red", 0.0))]))
        ctx.fill()
        A.circle(ctx, cx, cy, w * 0.08)
        A.set_paint(ctx, A.alpha("blood_dark", 0.8))
        ctx.fill()
    return draw


def cream_img(ctx, w, h):
    K.cream_dab(ctx, w / 2, h / 2, w * 0.4, "white", seed=3)


# ------------------------------------------------------------- shower ---


def shower_head(ctx, head, grip, r=38):
    """Hand shower: round head at head, handle down to grip."""
    (hx, hy), (gx, gy) = head, grip
    a = math.atan2(gy - hy, gx - hx)
    ctx.new_path()
    A.capsule(ctx, hx + math.cos(a) * r * 0.6, hy + math.sin(a) * r * 0.6, gx, gy, 14)
    A.fill_stroke(ctx, A.lin(hx, hy, gx, gy, [(0, "white"), (1, "grey_light")]))
    ctx.new_path()
    A.capsule(ctx, hx + math.cos(a) * r * 0.9, hy + math.sin(a) * r * 0.9, gx - math.cos(a) * 30,
              gy - math.sin(a) * 30, 6)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()
    ctx.save()
    ctx.translate(hx, hy)
    ctx.rotate(a + math.pi / 2)
    A.shape_fill(ctx, lambda c: A.ellipse(c, 0, 0, r, r * 0.72), A.vgrad(-r, r, "steel_light", "steel_dark"),
                 shadow=True, shadow_kw=dict(dy=3, blur=3, alpha_=0.25))
    A.ellipse(ctx, 0, -r * 0.1, r * 0.8, r * 0.55)
    A.fill_stroke(ctx, A.vgrad(-r, r, "sky_light", "blue_light"), width=2.5)
    for i in range(-2, 3):
        for j in range(-1, 2):
            if abs(i) + abs(j) < 4:
                A.circle(ctx, i * r * 0.26, -r * 0.1 + j * r * 0.2, 2.4)
                A.set_paint(ctx, "blue_dark")
                ctx.fill()
    ctx.restore()


def spray_held(ctx, w, h):
    # finger at centre + (0, 380); the mist point, finger + (-115, 130), is on
    # the head's face, where the water comes out
    gx, gy = K.rel(w, h, 0, 380)
    mx, my = K.rel(w, h, -115, 510)
    K.work_at(ctx, mx, my, 16)
    # hose from the handle down out of the picture
    for wd, colr in ((20, "outline"), (13, "grey_light")):
        ctx.new_path()
        ctx.move_to(gx + 24, gy + 56)
        ctx.curve_to(gx + 90, gy + 260, gx - 80, gy + 520, gx + 10, h + 10)
        A.stroke(ctx, colr, wd)
    xs, ys = (gx + 24, gx + 90, gx - 80, gx + 10), (gy + 56, gy + 260, gy + 520, h + 10)
    for k in range(26):
        t = k / 26.0
        wts = ((1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t ** 2, t ** 3)
        x = sum(a * b for a, b in zip(wts, xs))
        y = sum(a * b for a, b in zip(wts, ys))
        A.circle(ctx, x, y, 2)
        A.set_paint(ctx, A.alpha("grey_dark", 0.6))
        ctx.fill()
    shower_head(ctx, (mx + 4, my + 4), (gx + 26, gy + 58))
    for k, (dx, dy) in enumerate(((-20, -26), (-34, -6), (-8, -38))):
        A.circle(ctx, mx + 4 + dx, my + 4 + dy, 4 - k * 0.6)
        A.set_paint(ctx, A.alpha("blue_light", 0.9))
        ctx.fill()


def spray_desk(ctx, w, h):
    shower_head(ctx, (48, 44), (w - 26, h - 26), r=34)


# ---------------------------------------------------------------- fan ---

FAN_C = (80, 80)      # blade hub in the 180x260 fan images: fanTip (centre + (-10, 50))
FAN_R = 70


def fan_stand(ctx, w, h):
    cx, cy = FAN_C
    # neck and base
    ctx.new_path()
    A.rounded_rect(ctx, cx - 11, cy + 20, 22, h - 60 - cy, 8)
    A.fill_stroke(ctx, A.lin(cx - 11, 0, cx + 11, 0, [(0, "steel_dark"), (0.5, "steel_light"), (1, "steel")]))
    A.shape_fill(ctx, lambda c: A.ellipse(c, cx + 6, h - 34, 70, 22), A.vgrad(h - 56, h - 12, "sky", "blue"),
                 shadow=True)
    A.ellipse(ctx, cx + 6, h - 40, 40, 9)
    ctx.set_source_rgba(1, 1, 1, 0.4)
    ctx.fill()
    # motor behind the blades
    A.circle(ctx, cx, cy, 30)
    A.fill_stroke(ctx, A.vgrad(cy - 30, cy + 30, "blue_light", "blue"))
    # guard ring (back)
    A.circle(ctx, cx, cy, FAN_R)
    A.stroke(ctx, "outline", 8)
    A.circle(ctx, cx, cy, FAN_R)
    A.stroke(ctx, "steel", 4)


def fan_frame(i):
    def draw(ctx, w, h):
        cx, cy = FAN_C
        K.work_at(ctx, cx, cy, 16)
        base = i * (math.pi / 2) / 8          # four blades: 8 frames make a quarter turn
        for k in range(4):
            a = base + k * math.pi / 2
            ctx.save()
            ctx.translate(cx, cy)
            ctx.rotate(a)
            ctx.new_path()
            ctx.move_to(0, 0)
            ctx.curve_to(FAN_R * 0.2, -FAN_R * 0.5, FAN_R * 0.72, -FAN_R * 0.45, FAN_R * 0.8, -FAN_R * 0.08)
            ctx.curve_to(FAN_R * 0.7, FAN_R * 0.12, FAN_R * 0.3, FAN_R * 0.1, 0, 0)
            ctx.close_path()
            A.fill_stroke(ctx, A.lin(0, 0, FAN_R, 0, [(0, "sky"), (1, "sky_light")]), width=3)
            ctx.restore()
        # motion blur wash
        A.circle(ctx, cx, cy, FAN_R * 0.82)
        ctx.set_source_rgba(*A.alpha("white", 0.18))
        ctx.fill()
        A.circle(ctx, cx, cy, 14)
        A.fill_stroke(ctx, A.rad(cx - 4, cy - 4, 16, [(0, "red_light"), (1, "red")]), width=3)
        # front guard spokes and ring
        for k in range(8):
            a = k * math.pi / 4 + 0.2
            ctx.new_path()
            ctx.move_to(cx + math.cos(a) * 16, cy + math.sin(a) * 16)
            ctx.line_to(cx + math.cos(a) * FAN_R, cy + math.sin(a) * FAN_R)
            A.stroke(ctx, A.alpha("steel_dark", 0.55), 2)
        A.circle(ctx, cx, cy, FAN_R)
        A.stroke(ctx, "outline", 7)
        A.circle(ctx, cx, cy, FAN_R)
        A.stroke(ctx, "steel_light", 3.5)
    return draw


def fan_desk(ctx, w, h):
    ctx.save()
    ctx.translate(w / 2 - 90 * 0.7, h / 2 - 130 * 0.7 + 4)
    ctx.scale(0.7, 0.7)
    fan_stand(ctx, 180, 260)
    fan_frame(0)(ctx, 180, 260)
    ctx.restore()


# ------------------------------------------------------------ ice bag ---


def ice_bag(ctx, w, h, s=1.0):
    cx, cy = w / 2, h / 2 + 8 * s

    def bag(c):
        c.new_sub_path()
        c.move_to(cx - 30 * s, cy - 38 * s)
        c.curve_to(cx - 70 * s, cy - 30 * s, cx - 72 * s, cy + 44 * s, cx - 30 * s, cy + 52 * s)
        c.curve_to(cx - 10 * s, cy + 58 * s, cx + 10 * s, cy + 58 * s, cx + 30 * s, cy + 52 * s)
        c.curve_to(cx + 72 * s, cy + 44 * s, cx + 70 * s, cy - 30 * s, cx + 30 * s, cy - 38 * s)
        c.close_path()
    A.shape_fill(ctx, bag, A.rad(cx - 20 * s, cy - 10 * s, 80 * s, [(0, "sky_light"), (0.6, "blue_light"), (1, "blue")]),
                 shadow=True)
    # quilted pattern
    ctx.save()
    bag(ctx)
    ctx.clip()
    for k in range(-4, 5):
        ctx.new_path()
        ctx.move_to(cx + k * 22 * s - 60 * s, cy - 60 * s)
        ctx.line_to(cx + k * 22 * s + 60 * s, cy + 60 * s)
        A.stroke(ctx, A.alpha("white", 0.35), 3 * s)
        ctx.new_path()
        ctx.move_to(cx + k * 22 * s + 60 * s, cy - 60 * s)
        ctx.line_to(cx + k * 22 * s - 60 * s, cy + 60 * s)
        A.stroke(ctx, A.alpha("white", 0.35), 3 * s)
    ctx.restore()
    # cap
    ctx.new_path()
    A.rounded_rect(ctx, cx - 34 * s, cy - 58 * s, 68 * s, 26 * s, 9 * s)
    A.fill_stroke(ctx, K.steel_grad(cx - 34 * s, 0, cx + 34 * s, 0))
    ctx.new_path()
    A.rounded_rect(ctx, cx - 24 * s, cy - 66 * s, 48 * s, 12 * s, 5 * s)
    A.fill_stroke(ctx, "red")
    A.shine(ctx, cx - 34 * s, cy - 8 * s, 14 * s, 26 * s, 0.3, 0.6)
    for k, (dx, dy) in enumerate(((-8, 12), (16, 24), (2, 34))):
        A.ice_cube(ctx, cx + dx * s, cy + dy * s, 12 * s, 0.3 * k)


# ---------------------------------------------------------- injection ---

INJ_W, INJ_H = 64, 232


def injection(frame):
    def draw(ctx, w, h):
        # needle tip at centre + (0, 110): where injectionTip rides
        K.work_at(ctx, *K.rel(w, h, 0, 110), 8)
        K.syringe(ctx, K.rel(w, h, 0, 110), (w / 2, h - 4), push=(frame - 1) / 3.0)
    return draw


# ---------------------------------------------------------------- list ---

ROWS = [("Shower", mini(spray_desk, 120, 170, 0.42)), ("Fan", mini(fan_desk, 130, 170, 0.5)),
        ("Ice Bag", mini(lambda c, w, h: ice_bag(c, w, h), 150, 140, 0.5)),
        ("Injection", mini(injection(1), INJ_W, INJ_H, 0.42)),
        ("Cream", None)]


def _cream_pic(ctx, cx, cy):
    from . import level2
    mini(level2.cream_tube(False), 140, 200, 0.42)(ctx, cx, cy)


ROWS[4] = ("Cream", _cream_pic)


def _dust_icon(ctx, cx, cy):
    K.grime(ctx, cx, cy, 26, 22, "brown", seed=3, n=7, a=0.6)


def _puff_icon(ctx, cx, cy):
    for dx, dy, r in ((-10, 4, 10), (6, -4, 12), (12, 8, 8)):
        A.circle(ctx, cx + dx, cy + dy, r)
        A.fill_stroke(ctx, A.alpha("white", 0.9), outline=A.alpha("grey", 0.8), width=2)


HINTS = [
    ("Wash!", mini(spray_desk, 120, 170, 0.4), _dust_icon, "rub"),
    ("Blow!", mini(fan_desk, 130, 170, 0.45), _puff_icon, "drag"),
    ("Cool!", mini(lambda c, w, h: ice_bag(c, w, h), 150, 140, 0.42),
     lambda c, x, y: K.sore(c, x, y, 20, 16, seed=2), "rub"),
    ("Inject!", mini(injection(1), INJ_W, INJ_H, 0.4), lambda c, x, y: K.pimple(c, x, y + 14, 11), "tap"),
    ("Cream!", _cream_pic, lambda c, x, y: K.cream_dab(c, x + 4, y + 10, 12), "drag"),
]


ENTRIES = [
    Entry("L3_bg1.png", W, H, "level 3 clinic room, pink wall with dots", bg, fit="background 768x1024"),
    Entry("L3_injurd.png", 140, 110, "red swollen sore area on the big toe", injured,
          fit="at (322, 721): x 252..392, y 666..776; the held ice bag (150x140 at the finger) must overlap it; "
              "the big toenail (foot_character_02) covers its top, the swelling shows below it"),
]
for _l in (1, 2, 3):
    ENTRIES.append(Entry("L3_spray_dust_0%d.png" % _l, 240, 280, "dust over the foot, layer %d" % _l, dust(_l),
                         fit="at (380, 450): x 260..500, y 310..590 over the pimples; the mist point (finger + "
                             "(-115, 130)) inside layer 1's box fades all three"))
ENTRIES += [
    Entry("L3_pimple_01.png", 54, 46, "red pimple with a yellow head", pimple_img(1),
          fit="at (460, 500), (380, 360), (320, 540): 54x46 keeps pimple 1 clear of pimple 4 (402, 548: 58 "
              "apart in x, 48 in y); the 10x10 needle marker at finger + (0, 110) overlaps one at a time"),
    Entry("L3_pimple_02.png", 50, 44, "red pimple with a creamy head", pimple_img(2),
          fit="at (402, 548), (373, 449), (295, 385)"),
    Entry("L3_pimple_dust_01.png", 54, 46, "red mark left by a pimple", mark_img(1),
          fit="same points and size as L3_pimple_01.png; the cream marker at finger + (-30, 100) hits it"),
    Entry("L3_pimple_dust_02.png", 50, 44, "red mark left by a pimple", mark_img(2),
          fit="same points and size as L3_pimple_02.png"),
    Entry("L3_pimple_dust_cream.png", 60, 52, "dab of cream on a mark", cream_img,
          fit="grows to uniform scale 1 over a mark: a little larger than the mark"),
    Entry("L3_spray_desk.png", 120, 170, "hand shower on the desk", spray_desk, fit="desk (65, 100)"),
    Entry("L3_spray.png", 300, 1080, "hand shower held, hose trailing down", spray_held,
          fit="drawn at finger + (0, -380): the handle is at the finger, the head's face on the mist point "
              "finger + (-115, 130) (its own box is no hit box); the hose runs out of the bottom"),
    Entry("L3_fan_desk.png", 130, 170, "little desk fan", fan_desk, fit="desk (211, 105)"),
    Entry("L3_fan_stand.png", 180, 260, "fan stand, motor and back guard", fan_stand,
          fit="drawn at finger + (0, 100) under the blades; hub at centre + (-10, 50) = the 20x20 fanTip, "
              "which must hold a puff's point"),
]
for _i in range(1, 9):
    ENTRIES.append(Entry("L3_fane_0%d.png" % _i, 180, 260, "fan blades, frame %d of a quarter turn" % _i,
                         fan_frame(_i - 1), fit="same canvas as L3_fan_stand.png; blades round centre + (-10, 50)"))
ENTRIES += [
    Entry("L3_ice_bag_desk.png", 130, 130, "ice bag on the desk", lambda c, w, h: ice_bag(c, w, h, 0.85),
          fit="desk (384, 100)"),
    Entry("L3_ice_bag.png", 150, 140, "ice bag, held", lambda c, w, h: ice_bag(c, w, h),
          fit="held at the finger; its own 150x140 box is the hit box against L3_injurd.png"),
]
for _f in range(1, 5):
    ENTRIES.append(Entry("L3_injection_0%d.png" % _f, INJ_W, INJ_H, "syringe, plunger %d/4 pushed" % (_f - 1),
                         injection(_f),
                         fit="needle tip at centre + (0, 110) = injectionTip; waiting at (460, 385) etc. the tip "
                             "is in the pimple 115 above; desk (550, 90)"))
ENTRIES.append(K.list_entry("L3_tools_list.png", "level 3 tool list", ROWS, HINTS))


def _tap_syringe_hint(ctx, w, h):
    """Step 4's card: the syringe stands with its needle in the pimple and a
    finger taps its barrel, rings round the barrel, never round the pimple."""
    K.hint_frame(ctx, w, h, "Tap it!", K.ROW_COLOURS[3])
    A.blob(ctx, 60, 30, 40, n=8, wobble=0.1, seed=9, ry=22)
    A.fill_stroke(ctx, A.rad(50, 22, 44, [(0, "skin_light"), (1, "skin")]), width=3)
    K.pimple(ctx, 60, 30, 11)
    K.syringe(ctx, (60, 30), (60, 100))
    for r in (13, 21):
        A.circle(ctx, 60, 66, r)
        A.stroke(ctx, A.alpha("yellow_dark", 0.9), 4)
    A.pointing_hand(ctx, 68, 68, 0.42, math.pi / 2 + 0.55)
    ctx.restore()


_hints = K.hint_entries("L3_hint_0%d.png", HINTS)
_hints[3] = Entry("L3_hint_04.png", K.HINT_W, K.HINT_H, "hint for step 4: tap the syringe standing in the pimple",
                  K.scaled_hint(_tap_syringe_hint), fit=K.HINT_FIT)
ENTRIES += _hints

FIT_NOTES = """Level 3. Pimples 54x46 / 50x44 so that no two of the six boxes
overlap (closest: (460, 500) and (402, 548)); their marks the same size, the
cream dabs 60x52. Dust 240x280 at (380, 450) covers the pimple field. The
sore area 140x110 at (322, 721) shows below the big toenail. Syringe 64x232
with its needle tip at centre + (0, 110); fan images 180x260 with the blade
hub at centre + (-10, 50) (the fanTip); the hand shower 300x1080 is drawn 380
below the finger with its head's face on the mist point."""
