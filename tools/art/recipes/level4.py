"""Level 4: ice and leg scratches on the full-body view, then the foot
close-up (foot_character_01/02) with dust, three sore marks and a scratched
big toenail."""

import math
import random

import artlib as A
from artlib import Entry

from . import _kit as K

W, H = K.W, K.H
mini = K.mini


def bg(ctx, w, h):
    K.clinic_room(ctx, w, h, wall="green_light", wall2=A.mix("green_light", "teal_light", 0.5), motif="plus",
                  wains="teal_light", curtain="orange", props="shelf", floor_col="floor", seed=17)
    # the exam armchair the patient sits in, as in level 1's room
    from . import level1
    level1.armchair(ctx, 585, 360, 840, color="orange")
    # a poster: thermometer and snowflakes
    K.wall_frame(ctx, 244, 40, 130, 170, "orange", angle=0.04)
    ctx.rectangle(0, 0, 110, 150)
    A.set_paint(ctx, A.vgrad(0, 150, "sky_light", "blue_light"))
    ctx.fill()
    A.rounded_rect(ctx, 46, 14, 18, 100, 9)
    A.fill_stroke(ctx, "white", width=3)
    A.rounded_rect(ctx, 50, 60, 10, 52, 5)
    A.set_paint(ctx, "red")
    ctx.fill()
    A.circle(ctx, 55, 122, 15)
    A.fill_stroke(ctx, A.rad(50, 117, 16, [(0, "red_light"), (1, "red")]), width=3)
    for (x, y, r) in ((22, 34, 12), (88, 52, 10), (86, 112, 8)):
        K.snowflake(ctx, x, y, r, "white", 0.95)
    ctx.restore()
    for (x, y, r) in ((420, 60, 14), (140, 470, 12), (700, 420, 16), (620, 520, 10)):
        K.snowflake(ctx, x, y, r, "white", 0.7)


# ------------------------------------------------------------------ ice ---

ICE_W, ICE_H = 170, 150
# (dx, dy, size, angle) of the cubes of the frozen lump, image px from the centre
CUBES = [(-34, -18, 50, -0.2), (18, -26, 54, 0.15), (-10, 22, 58, 0.05), (40, 18, 44, -0.3), (-52, 26, 38, 0.4)]


def ice_frame(i):
    """Frame i (1..10): cracks grow (2..4), the lump bursts (5..7), the
    pieces fly off and fade (8..10)."""
    def draw(ctx, w, h):
        cx, cy = w / 2, h / 2
        rnd = random.Random(77)
        burst = max(0.0, (i - 4) / 6.0)
        fade = 1.0 if i < 8 else max(0.0, 1.0 - (i - 7) * 0.3)
        if i <= 4:
            # frosty patch under the lump
            A.ellipse(ctx, cx, cy + 20, 76, 40)
            ctx.set_source(A.rad(cx, cy + 20, 80, [(0, A.alpha("sky_light", 0.8)), (1, A.alpha("sky_light", 0.0))]))
            ctx.fill()
        if i >= 7:
            # what is left melts into a little puddle
            A.blob(ctx, cx, cy + 24, 50, n=9, wobble=0.15, seed=4, ry=20)
            A.fill_stroke(ctx, A.alpha("sky_light", 0.2 * (i - 6)), outline=A.alpha("blue_light", 0.25 * (i - 6)),
                          width=2.5)
        ctx.push_group()
        for k, (dx, dy, s, a) in enumerate(CUBES):
            ang = math.atan2(dy, dx if dx else 0.1)
            d = burst * (8 + 4 * k)
            x = cx + dx * (1 + burst * 0.2) + math.cos(ang) * d
            y = cy + dy * (1 + burst * 0.2) + math.sin(ang) * d + burst * burst * 16
            sc = s * (1 - burst * 0.55)
            A.ice_cube(ctx, x, y, sc, a + burst * (k - 2) * 0.8)
            if 2 <= i <= 6:
                # cracks
                ctx.new_path()
                ctx.move_to(x - sc * 0.3, y - sc * 0.2)
                for j in range(min(i - 1, 4)):
                    ctx.line_to(x + rnd.uniform(-0.35, 0.35) * sc, y + rnd.uniform(-0.35, 0.35) * sc)
                A.stroke(ctx, A.alpha("white", 0.95), 2.5)
        if i >= 5:
            for k in range(10):
                a = k * math.pi * 2 / 10 + 0.3
                d = 30 + burst * 22
                A.circle(ctx, cx + math.cos(a) * d, cy + math.sin(a) * d * 0.6, 5 * (1 - burst * 0.5) + 1)
                A.set_paint(ctx, A.alpha("white" if k % 2 else "sky", 0.95))
                ctx.fill()
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(fade)
    return draw


# ---------------------------------------------------------- scratches ---


def leg_scratch(seed, angle):
    def draw(ctx, w, h):
        # in the upper part of the box, lifted off the desk's rim just below the heel
        K.scratch_lines(ctx, w / 2, h * 0.36, w * 0.72, n=3, angle=angle, seed=seed, width=4.5)
    return draw


# ------------------------------------------------------------- close-up ---

MARK_CANVAS = (300, 360)            # Le_cream_dust_0N and L4_dryer_dust_0N, at (375, 452)
PATCH = {1: (350, 562), 2: (370, 453), 3: (323, 351)}
MARK_OF = {"Le_cream_dust_03.png": 1, "Le_cream_dust_01.png": 2, "Le_cream_dust_02.png": 3}


def sore_mark(patch):
    def draw(ctx, w, h):
        x, y = PATCH[patch]
        cx, cy = K.rel(w, h, x - 375, y - 452)
        K.sore(ctx, cx, cy, 38, 30, seed=patch * 5, colour="purple" if patch == 2 else "red")
    return draw


def dryer_dust(layer):
    def draw(ctx, w, h):
        K.grime(ctx, w / 2, h / 2, w * 0.44, h * 0.44, ["grey", "brown_light", "grey_dark"][layer - 1],
                seed=90 + layer, n=13 - layer * 2, a=[0.55, 0.5, 0.55][layer - 1],
                size=[(0.2, 0.36), (0.12, 0.26), (0.06, 0.16)][layer - 1])
    return draw


def cream_patch(patch):
    def draw(ctx, w, h):
        cx, cy = w / 2, h / 2
        A.shape_fill(ctx, lambda c: A.blob(c, cx, cy, w * 0.44, n=10, wobble=0.12, seed=patch * 3, ry=h * 0.42),
                     A.rad(cx - 10, cy - 10, w * 0.5, [(0, "white"), (0.8, "cream"), (1, A.mix("cream", "sky", 0.3))]),
                     width=A.OUTLINE_W * 0.6)
        for k in range(3):
            ctx.new_path()
            ctx.arc(cx + (k - 1) * 22, cy + 4, 18, math.pi * 1.1, math.pi * 1.9)
            A.stroke(ctx, A.alpha("sky", 0.7), 3)
        A.shine(ctx, cx - w * 0.2, cy - h * 0.2, 16, 7, -0.4, 0.8)
    return draw


NAIL_W, NAIL_H = 90, 80


def nail_layer(layer):
    """Scratched big toenail, in three layers over the foot view's nail."""
    def draw(ctx, w, h):
        cx, cy = w / 2, h / 2 - 2
        nw, nh = 80, 68
        if layer == 1:
            A.toenail(ctx, cx, cy, nw, nh, -0.06, color=A.mix("nail", "yellow_light", 0.5))
            ctx.save()
            A.rounded_rect(ctx, cx - nw / 2, cy - nh / 2, nw, nh, min(nw, nh) * 0.45)
            ctx.clip()
            A.ellipse(ctx, cx + 10, cy + 8, 26, 18)
            ctx.set_source(A.rad(cx + 10, cy + 8, 26, [(0, A.alpha("yellow_dark", 0.5)), (1, A.alpha("yellow_dark", 0.0))]))
            ctx.fill()
            ctx.restore()
        elif layer == 2:
            K.scratch_lines(ctx, cx, cy, 56, n=3, angle=-0.7, seed=3, width=3.0, colour="red_dark")
        else:
            K.scratch_lines(ctx, cx + 8, cy + 10, 34, n=2, angle=0.5, seed=8, width=2.6, colour="red_dark")
            for dx, dy in ((-18, -12), (20, -18)):
                A.circle(ctx, cx + dx, cy + dy, 4)
                A.set_paint(ctx, A.alpha("brown", 0.6))
                ctx.fill()
    return draw


def nail_pato(ctx, w, h):
    """Bandage wrapped round the big toe, over the nail."""
    cx, cy = w / 2, h / 2
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-0.08)
    bw, bh = w - 16, 64

    def band(c):
        A.rounded_rect(c, -bw / 2, -bh / 2 - 4, bw, bh, 24)
    A.shape_fill(ctx, band, A.vgrad(-bh / 2, bh / 2, "#fbe3c8", "#f3c89c"), shadow=True)
    A.shape_fill(ctx, lambda c: A.rounded_rect(c, -30, -bh / 2 + 6, 60, bh - 20, 10),
                 A.vgrad(-bh / 2, bh / 2, "white", "cream"), width=A.OUTLINE_W * 0.6)
    for k in (-1, 1):
        ctx.new_path()
        ctx.move_to(k * bw * 0.42, -bh / 2)
        ctx.line_to(k * bw * 0.42, bh / 2 - 8)
        A.stroke(ctx, A.alpha("brown", 0.35), 2)
    A.heart_path(ctx, 0, -4, 20)
    A.set_paint(ctx, "pink")
    ctx.fill()
    A.shine(ctx, -bw * 0.3, -bh * 0.3, 18, 6, -0.1, 0.7)
    ctx.restore()


# ---------------------------------------------------------------- tools ---


def hammer(ctx, w, h, s=1.0):
    """Rubber reflex-style hammer; the striking face at centre + (-50, 80)."""
    face = K.rel(w, h, -50 * s, 80 * s)
    K.work_at(ctx, face[0], face[1], 14 * s)
    tail = (w - 14 * s, h - 10 * s)
    a = math.atan2(tail[1] - face[1], tail[0] - face[0])
    # the head's near side just beyond the face point, so the marker is on the head
    hx, hy = face[0] + math.cos(a) * 20 * s, face[1] + math.sin(a) * 20 * s
    # handle
    ctx.new_path()
    A.capsule(ctx, hx, hy, tail[0], tail[1], 9 * s)
    A.fill_stroke(ctx, A.lin(hx, hy, tail[0], tail[1], [(0, "wood_light"), (1, "wood_dark")]))
    ctx.new_path()
    A.capsule(ctx, tail[0] - math.cos(a) * 50 * s, tail[1] - math.sin(a) * 50 * s, tail[0], tail[1], 11 * s)
    A.fill_stroke(ctx, "red_dark")
    # head across the handle
    ctx.save()
    ctx.translate(hx, hy)
    ctx.rotate(a)

    def head(c):
        # a little towards the upper end, so both caps stay in the frame
        A.rounded_rect(c, -22 * s, -46 * s, 44 * s, 80 * s, 15 * s)
    A.shape_fill(ctx, head, A.lin(0, -46 * s, 0, 34 * s, [(0, "red_light"), (0.5, "red"), (1, "red_dark")]),
                 shadow=True, shadow_kw=dict(dy=3, blur=3, alpha_=0.25))
    for k in (-1, 1):
        ctx.new_path()
        A.rounded_rect(ctx, -24 * s, k * 33 * s - 14 * s, 48 * s, 16 * s, 6 * s)
        A.fill_stroke(ctx, K.steel_grad(-24 * s, 0, 24 * s, 0))
    A.shine(ctx, -6 * s, -24 * s, 6 * s, 18 * s, 0, 0.7)
    ctx.restore()


def remover(ctx, w, h, s=1.0):
    """Scratch remover: a soft round pad on a handle; the pad at centre + (0, 50)."""
    pcx, pcy = K.rel(w, h, 0, 50 * s)
    K.work_at(ctx, pcx, pcy, 22 * s)
    ctx.new_path()
    A.rounded_rect(ctx, w / 2 - 12 * s, pcy + 20 * s, 24 * s, h - pcy - 26 * s, 10 * s)
    A.fill_stroke(ctx, A.lin(w / 2 - 12 * s, 0, w / 2 + 12 * s, 0, [(0, "purple_dark"), (0.4, "purple_light"),
                                                                  (1, "purple")]))
    ctx.new_path()
    A.rounded_rect(ctx, w / 2 - 34 * s, pcy + 8 * s, 68 * s, 22 * s, 8 * s)
    A.fill_stroke(ctx, K.steel_grad(w / 2 - 34 * s, 0, w / 2 + 34 * s, 0))
    A.shape_fill(ctx, lambda c: A.ellipse(c, pcx, pcy - 6 * s, 46 * s, 32 * s),
                 A.rad(pcx - 12 * s, pcy - 16 * s, 50 * s, [(0, "white"), (0.6, "pink_light"), (1, "pink")]),
                 shadow=True, shadow_kw=dict(dy=3, blur=3, alpha_=0.22))
    for k in range(6):
        a = k * math.pi / 3
        A.circle(ctx, pcx + math.cos(a) * 24 * s, pcy - 6 * s + math.sin(a) * 14 * s, 3 * s)
        A.set_paint(ctx, A.alpha("pink_dark", 0.5))
        ctx.fill()
    A.shine(ctx, pcx - 16 * s, pcy - 20 * s, 18 * s, 7 * s, -0.3, 0.85)


def dryer_head(ctx, nx, ny, s=1.0):
    """Hair dryer pointing up; the nozzle mouth at (nx, ny)."""
    body_cx, body_cy = nx + 44 * s, ny + 96 * s
    # handle down-right
    ctx.new_path()
    A.capsule(ctx, body_cx + 20 * s, body_cy + 20 * s, body_cx + 70 * s, body_cy + 130 * s, 22 * s)
    A.fill_stroke(ctx, A.lin(body_cx, 0, body_cx + 90 * s, 0, [(0, "orange_dark"), (0.4, "orange"), (1, "orange_dark")]))
    ctx.new_path()
    A.rounded_rect(ctx, body_cx + 34 * s, body_cy + 56 * s, 18 * s, 28 * s, 6 * s)
    A.fill_stroke(ctx, "yellow")
    # nozzle
    ctx.new_path()
    ctx.move_to(nx - 24 * s, ny)
    ctx.line_to(nx + 24 * s, ny)
    ctx.line_to(nx + 34 * s, ny + 64 * s)
    ctx.line_to(nx - 26 * s, ny + 64 * s)
    ctx.close_path()
    A.fill_stroke(ctx, A.lin(nx - 26 * s, 0, nx + 34 * s, 0, [(0, "grey"), (0.4, "white"), (1, "grey")]))
    ctx.new_path()
    A.ellipse(ctx, nx, ny + 2 * s, 24 * s, 6 * s)
    A.fill_stroke(ctx, "grey_dark", width=2.5)
    # body
    A.shape_fill(ctx, lambda c: A.ellipse(c, body_cx, body_cy, 62 * s, 52 * s),
                 A.rad(body_cx - 20 * s, body_cy - 20 * s, 70 * s, [(0, "yellow_light"), (0.5, "orange"),
                                                                    (1, "orange_dark")]),
                 shadow=True)
    A.circle(ctx, body_cx + 12 * s, body_cy + 2 * s, 26 * s)
    A.fill_stroke(ctx, A.vgrad(body_cy - 26 * s, body_cy + 26 * s, "grey_light", "grey"), width=3)
    for k in range(6):
        a = k * math.pi / 3
        ctx.new_path()
        ctx.move_to(body_cx + 12 * s, body_cy + 2 * s)
        ctx.line_to(body_cx + 12 * s + math.cos(a) * 22 * s, body_cy + 2 * s + math.sin(a) * 22 * s)
        A.stroke(ctx, "grey_dark", 2.5)
    A.shine(ctx, body_cx - 30 * s, body_cy - 26 * s, 22 * s, 10 * s, -0.5, 0.8)


DRYER_W, DRYER_H = 340, 1282


def dryer_held(ctx, w, h):
    # drawn at finger + (0, -500), so its top edge is 141 above the finger: the
    # nozzle mouth sits just under the hot-air point finger + (-120, 130) and the
    # finger is on the dryer's body
    nx, ny = w / 2 - 120, 8
    K.work_at(ctx, nx, ny + 6, 12)
    # cord
    for wd, colr in ((14, "outline"), (8, "grey_dark")):
        ctx.new_path()
        ctx.move_to(nx + 44 + 70, ny + 96 + 150)
        ctx.curve_to(220, 520, 90, 700, 170, h + 10)
        A.stroke(ctx, colr, wd)
    dryer_head(ctx, nx, ny)


def dryer_desk(ctx, w, h):
    dryer_head(ctx, 40, 8, 0.55)


def cream_jar(ctx, w, h):
    cx, by = w / 2, h - 8
    jw, jh = w - 20, h - 44

    def body(c):
        A.rounded_rect(c, cx - jw / 2, by - jh, jw, jh, 18)
    A.shape_fill(ctx, body, A.lin(cx - jw / 2, 0, cx + jw / 2, 0, [(0, "pink"), (0.4, "pink_light"), (1, "pink")]),
                 shadow=True)
    A.rounded_rect(ctx, cx - jw * 0.36, by - jh * 0.75, jw * 0.72, jh * 0.46, 8)
    A.fill_stroke(ctx, "white", width=A.OUTLINE_W * 0.6)
    A.heart_path(ctx, cx, by - jh * 0.52, 22)
    A.set_paint(ctx, "pink_dark")
    ctx.fill()
    # cream heaped in the open jar
    A.ellipse(ctx, cx, by - jh, jw / 2, 14)
    A.fill_stroke(ctx, A.vgrad(by - jh - 14, by - jh + 14, "white", "cream"))
    A.blob(ctx, cx - 10, by - jh - 12, 22, n=7, wobble=0.15, seed=5, ry=14)
    A.fill_stroke(ctx, A.rad(cx - 14, by - jh - 18, 24, [(0, "white"), (1, "cream")]), width=3)


def cream_stick(loaded, tip_rel):
    def draw(ctx, w, h):
        tip = K.rel(w, h, *tip_rel)
        K.work_at(ctx, tip[0], tip[1], 12)
        tail = (w / 2 + 6, h - 6)
        L = K.aim(ctx, tip, tail)
        ctx.new_path()
        A.rounded_rect(ctx, -9, 4, 18, L * 0.38, 8)
        A.fill_stroke(ctx, A.vgrad(0, L * 0.4, "wood_light", "wood"))
        ctx.new_path()
        A.rounded_rect(ctx, -5, L * 0.36, 10, L * 0.64, 5)
        A.fill_stroke(ctx, A.lin(-5, 0, 5, 0, [(0, "wood"), (0.5, "wood_light"), (1, "wood_dark")]))
        if loaded:
            A.blob(ctx, 0, 14, 16, n=7, wobble=0.15, seed=3, ry=18)
            A.fill_stroke(ctx, A.rad(-4, 8, 18, [(0, "white"), (1, "cream")]), width=3)
        ctx.restore()
    return draw


def pato_desk_pic(ctx, cx, cy):
    A.adhesive_bandage(ctx, cx, cy, 70, 26, -0.5, design=0)


# ----------------------------------------------------------------- list ---

ROWS = [("Hammer", mini(lambda c, w, h: hammer(c, w, h), 170, 220, 0.34)),
        ("Scratch Pad", mini(lambda c, w, h: remover(c, w, h), 110, 170, 0.42)),
        ("Dryer", mini(dryer_desk, 140, 150, 0.48)),
        ("Cream Stick", mini(cream_stick(True, (-20, 70)), 70, 160, 0.45)),
        ("Bandage", pato_desk_pic)]


def _ice_icon(ctx, cx, cy):
    A.ice_cube(ctx, cx + 2, cy + 8, 26, 0.2)


def _scratch_icon(ctx, cx, cy):
    K.scratch_lines(ctx, cx, cy + 8, 36, n=2, angle=-0.5, width=3)


HINTS = [
    ("Smash!", mini(lambda c, w, h: hammer(c, w, h), 170, 220, 0.36), _ice_icon, "tap"),
    ("Rub!", mini(lambda c, w, h: remover(c, w, h), 110, 170, 0.4), _scratch_icon, "rub"),
    ("Dry!", mini(dryer_desk, 140, 150, 0.44), lambda c, x, y: K.grime(c, x, y + 6, 24, 18, "grey", seed=2, n=6), "rub"),
    ("Rub in!", mini(cream_stick(True, (-20, 70)), 70, 160, 0.45), lambda c, x, y: K.sore(c, x, y + 8, 18, 14), "rub"),
    ("Wrap!", pato_desk_pic, lambda c, x, y: A.toenail(c, x, y + 8, 30, 26), "drag"),
]


ENTRIES = [Entry("L4_bg.png", W, H, "level 4 clinic room, mint wall", bg, fit="background 768x1024; the patient "
                 "and the foot of level 1 stand in front of it")]
for _i in range(1, 11):
    ENTRIES.append(Entry("L4_ice_0%d.png" % _i, ICE_W, ICE_H, "ice lump breaking, frame %d of 10" % _i, ice_frame(_i),
                         fit="at (277, 686) on level 1's toes: x 192..362, y 611..761; the 10x10 hammer marker at "
                             "finger + (-50, 80) touches it; frame 10 is L4_ice_010.png"))
for _n, (_x, _y), _a in ((1, (260, 240), -0.4), (2, (330, 285), 0.3), (3, (350, 220), -0.9)):
    ENTRIES.append(Entry("L4_lag_scratch_0%d.png" % _n, 66, 48, "scratch on the leg %d" % _n, leg_scratch(_n * 4, _a),
                         fit="at (%d, %d); 66x48 keeps the three apart (closest: 1 and 2, 70 apart in x); the "
                             "50x50 remover marker at finger + (0, 50) rubs them" % (_x, _y)))
for _name, _p in sorted(MARK_OF.items()):
    ENTRIES.append(Entry(_name, MARK_CANVAS[0], MARK_CANVAS[1], "sore mark under cream patch %d" % _p, sore_mark(_p),
                         fit="at (375, 452) like the dust; the mark drawn at patch %d's point %s" % (_p, PATCH[_p])))
for _l in (1, 2, 3):
    ENTRIES.append(Entry("L4_dryer_dust_0%d.png" % _l, MARK_CANVAS[0], MARK_CANVAS[1], "dust, layer %d" % _l,
                         dryer_dust(_l),
                         fit="at (375, 452): x 225..525, y 272..632 over the three marks; the hot-air point "
                             "(finger + (-120, 130)) inside layer 1's box fades all three"))
for _name, _p in (("L4_cream_01_01.png", 1), ("L4_cream_01_03.png", 2), ("L4_cream_01_02.png", 3)):
    ENTRIES.append(Entry(_name, 110, 90, "cream rubbed on mark %d" % _p, cream_patch(_p),
                         fit="at %s: 90 tall so patches 100+ apart in y never take one move together; covers "
                             "its mark; the 10x10 marker at finger + (-40, 120)" % (PATCH[_p],)))
for _l in (1, 2, 3):
    ENTRIES.append(Entry("L4_nail_scratch_0%d.png" % _l, NAIL_W, NAIL_H, "scratched big toenail, layer %d" % _l,
                         nail_layer(_l),
                         fit="at (332, 766) over the foot view's big toenail (78x66); the bandage marker (finger) "
                             "and level 6's magnifier marker (finger + (0, 140)) touch layer 1"))
ENTRIES += [
    Entry("L4_nail_pato.png", 130, 110, "bandage round the big toe", nail_pato,
          fit="at (323, 742): covers the nail (332, 766) and the toe below it"),
    Entry("L4_hammer_desk.png", 120, 150, "little hammer on the desk", lambda c, w, h: hammer(c, w, h, 0.62),
          fit="desk (65, 100)"),
    Entry("L4_hammer.png", 170, 220, "hammer, held", lambda c, w, h: hammer(c, w, h),
          fit="striking face at centre + (-50, 80) = hammerTip; placed at (400, 730) and rocked -50 degrees "
              "the face comes down on the ice (277, 686)"),
    Entry("L4_lag_scratch_remove_desk.png", 110, 150, "scratch pad on the desk",
          lambda c, w, h: remover(c, w, h, 0.82), fit="desk (190, 97)"),
    Entry("L4_lag_scratch_remove.png", 110, 170, "scratch pad, held", lambda c, w, h: remover(c, w, h),
          fit="pad at centre + (0, 50) = the 50x50 removerTip"),
    Entry("L4_dryer_desk.png", 140, 150, "hair dryer on the desk", dryer_desk, fit="desk (348, 100)"),
    Entry("L4_dryer.png", DRYER_W, DRYER_H, "hair dryer held, cord trailing down", dryer_held,
          fit="drawn at finger + (0, -500): its top edge is 141 above the finger and the nozzle mouth "
              "(centre + (-120, 625)) opens just under the hot-air point finger + (-120, 130), where the "
              "air rises from"),
    Entry("L4_cream_01_desk.png", 130, 100, "open jar of cream", cream_jar, fit="desk (517, 93), under the stick"),
    Entry("L4_cream_stick_01.png", 60, 150, "spatula standing in the jar", cream_stick(False, (-10, 68)),
          fit="desk (525, 95): rises out of the jar"),
    Entry("L4_cream_stick_03.png", 70, 160, "spatula loaded with cream", cream_stick(True, (-20, 70)),
          fit="drawn at finger + (-20, 50); its tip at centre + (-20, 70) = creamTip (finger + (-40, 120))"),
    K.list_entry("L4_tools_list.png", "level 4 tool list", ROWS, HINTS),
]
ENTRIES += K.hint_entries("L4_hint_0%d.png", HINTS)

FIT_NOTES = """Level 4. Ice 170x150 at (277, 686) on level 1's toes, ten frames.
Leg scratches 66x48 at (260, 240), (330, 285), (350, 220). Close-up: marks
and dust share a 300x360 canvas at (375, 452), each mark drawn at its cream
patch's point; cream patches 110x90 (patches are 100+ apart in y). Nail
layers 90x80 at (332, 766) over the foot view's nail. Hammer face at centre
+ (-50, 80), scratch pad at (0, 50), cream-stick tip at (-20, 70) from the
stick (finger + (-40, 120)); the 340x1282 dryer hangs below the finger with
its nozzle mouth just under the hot-air point."""
