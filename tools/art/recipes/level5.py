"""Level 5: spots to cream, dirt, water drops, insects and little green
flames on level 1's foot (the sole, L1_bg.png behind the patient)."""

import artlib as A
from artlib import Entry

from . import _kit as K

mini = K.mini


def cream_spot(ctx, w, h):
    K.sore(ctx, w / 2, h / 2, w * 0.4, h * 0.38, seed=12, colour="pink_dark")


def cream_blob(ctx, w, h):
    K.cream_dab(ctx, w / 2, h / 2, w * 0.42, "white", seed=8)


def dirt(seed):
    def draw(ctx, w, h):
        K.grime(ctx, w / 2, h / 2, w * 0.46, h * 0.44, "brown", seed=seed, n=8, a=0.8, size=(0.25, 0.42))
    return draw


def water(seed):
    def draw(ctx, w, h):
        cx, cy = w / 2, h / 2
        A.ellipse(ctx, cx, cy + 8, w * 0.44, h * 0.24)
        ctx.set_source(A.rad(cx, cy + 8, w * 0.45, [(0, A.alpha("blue_light", 0.55)), (1, A.alpha("blue_light", 0.0))]))
        ctx.fill()
        K.water_drop(ctx, cx - 4, cy - 2, h * 0.72)
        K.water_drop(ctx, cx + w * 0.28, cy + h * 0.22, h * 0.28)
        if seed % 2:
            K.water_drop(ctx, cx - w * 0.3, cy + h * 0.26, h * 0.22)
    return draw


def insect_img(kind):
    def draw(ctx, w, h):
        K.insect(ctx, w / 2, h / 2 + 2, min(w, h) * (0.6 if kind == "bug" else 0.78), kind=kind,
                 angle=0.35 if kind == "bug" else -0.3)
    return draw


# ---------------------------------------------------------------- tools ---

TIP = (-30, 70)       # tweezers' and cotton's working end from the image centre


def tweezers_with(load):
    def draw(ctx, w, h):
        tip = K.rel(w, h, *TIP)
        A.tweezers(ctx, tip, (w - 18, h - 12), closed=load is not None, band="pink")
        if load == "cotton":
            K.cotton_ball(ctx, tip[0] + 4, tip[1] + 2, 20)
        elif load in ("bug", "ant"):
            K.insect(ctx, tip[0] + 10, tip[1] - 2, 34 if load == "bug" else 40, kind=load, angle=-0.5)
    return draw


def tissue(ctx, w, h):
    # the wiping corner at centre + (-30, 80), where tissueTip rides
    cx, cy = K.rel(w, h, -30, 80)
    K.work_at(ctx, cx, cy, 14)

    def sheet(c):
        c.new_sub_path()
        c.move_to(cx, cy)
        c.curve_to(cx + 40, cy - 6, cx + 80, cy + 10, w - 10, cy + 30)
        c.curve_to(w - 20, cy + 70, w - 4, cy + 110, w - 24, h - 10)
        c.curve_to(w - 60, h - 20, 40, h - 4, 14, h - 30)
        c.curve_to(20, cy + 90, 4, cy + 40, cx, cy)
        c.close_path()
    A.shape_fill(ctx, sheet, A.rad(cx + 20, cy + 30, h, [(0, "white"), (1, "sky_light")]), shadow=True)
    for k in range(3):
        ctx.new_path()
        A.smooth_open(ctx, [(cx + 10 + k * 22, cy + 30 + k * 8), (cx + 30 + k * 22, cy + 70), (cx + 14 + k * 26, h - 30)])
        A.stroke(ctx, A.alpha("sky", 0.8), 2.5)
    A.circle(ctx, w / 2 + 10, h / 2 + 20, 8)
    A.set_paint(ctx, A.alpha("pink_light", 0.8))
    ctx.fill()


def tissue_box(ctx, w, h):
    bx, by, bw, bh = 10, 52, w - 20, h - 62

    def box(c):
        A.rounded_rect(c, bx, by, bw, bh, 16)
    A.shape_fill(ctx, box, A.vgrad(by, by + bh, "purple_light", "purple"), shadow=True)
    for k in range(4):
        A.circle(ctx, bx + 24 + k * (bw - 48) / 3, by + bh * 0.7, 8)
        A.set_paint(ctx, A.alpha("white", 0.5))
        ctx.fill()
    A.rounded_rect(ctx, w / 2 - 36, by + 12, 72, 18, 9)
    A.fill_stroke(ctx, "purple_dark", width=3)
    # a tissue puffing out of the slot
    ctx.new_path()
    ctx.move_to(w / 2 - 30, by + 22)
    ctx.curve_to(w / 2 - 40, by - 20, w / 2 - 6, by - 40, w / 2 + 4, by - 30)
    ctx.curve_to(w / 2 + 20, by - 44, w / 2 + 44, by - 16, w / 2 + 30, by + 22)
    ctx.close_path()
    A.fill_stroke(ctx, A.vgrad(by - 44, by + 22, "white", "sky_light"))
    A.gloss(ctx, box, bx, by, bw, bh, 0.3)


def spray_frame(frame):
    def draw(ctx, w, h):
        # nozzle at centre + (-45, 73): between the marker (-50, 73) and the mist (-40, 73)
        nx, ny = K.rel(w, h, -45, 73)
        K.work_at(ctx, nx, ny, 10)
        K.spray_can(ctx, (nx, ny), (w / 2 + 22, h - 8), colour="blue", label="snow", pressed=frame == 2)
        # a puff at the spout; the particle mist does the rest
        puffs = [(-6, -6, 6)] if frame == 1 else [(-10, -10, 10), (-20, -2, 7), (-4, -20, 7), (-22, -18, 5)]
        for dx, dy, r in puffs:
            A.circle(ctx, nx + dx, ny + dy, r)
            A.fill_stroke(ctx, A.alpha("white", 0.95), outline=A.alpha("sky", 0.9), width=2)
    return draw


def spray_desk(ctx, w, h):
    K.spray_can(ctx, (36, 22), (w / 2 + 14, h - 8), colour="blue", label="snow")


# ----------------------------------------------------------------- list ---



def _tube(ctx, cx, cy):
    from . import level2
    mini(level2.cream_tube(False), 140, 200, 0.42)(ctx, cx, cy)


ROWS = [("Cream", _tube), ("Cotton", mini(tweezers_with("cotton"), 100, 190, 0.42)),
        ("Tissue", mini(tissue, 130, 170, 0.42)), ("Tweezers", mini(tweezers_with(None), 90, 190, 0.42)),
        ("Spray", mini(spray_desk, 120, 170, 0.46))]
HINTS = [
    ("Cream!", _tube, lambda c, x, y: K.sore(c, x, y + 8, 16, 14, colour="pink_dark"), "drag"),
    ("Rub!", mini(tweezers_with("cotton"), 100, 190, 0.42), lambda c, x, y: K.grime(c, x, y + 8, 20, 16, seed=3, n=5), "rub"),
    ("Wipe!", mini(tissue, 130, 170, 0.4), lambda c, x, y: K.water_drop(c, x + 4, y + 8, 22), "rub"),
    ("Pick!", mini(tweezers_with(None), 90, 190, 0.42), lambda c, x, y: K.insect(c, x + 4, y + 10, 26), "drag"),
    ("Spray!", mini(spray_desk, 120, 170, 0.44), lambda c, x, y: A.flame(c, x + 4, y + 20, 26), "drag"),
]


def face_04(ctx, w, h):
    # the soothing cream: level 1's face overlay with happy, shut eyes
    from . import level1
    level1.expression("happy")(ctx, w, h)


def _face_size():
    from . import level1
    return level1.FACE_W, level1.FACE_H


ENTRIES = [
    Entry("ch_1_exp_04.png", _face_size()[0], _face_size()[1], "face overlay: happy, eyes shut (cream goes on)",
          face_04, fit="same frame as ch_1_exp_01.png, at the patient's face point"),
    Entry("L5_cream_dust.png", 60, 56, "pink sore spot", cream_spot,
          fit="at (268, 580), (230, 407), (327, 278); the 22x22 L1_red_dot marker at finger + (-30, 90) hits one"),
    Entry("L5_cream.png", 70, 60, "dab of cream", cream_blob, fit="grows to plain scale 1 over a spot and covers it"),
]
for _n, (_x, _y) in enumerate(((295, 358), (263, 257), (350, 220)), 1):
    ENTRIES.append(Entry("L5_cotton_dust_0%d.png" % _n, 70, 60, "spot of dirt %d" % _n, dirt(30 + _n),
                         fit="at (%d, %d); 70x60 keeps them apart (2 and 3 are 87 apart in x); the 20x20 cotton "
                             "marker at finger + (-30, 70)" % (_x, _y)))
for _n, (_x, _y) in enumerate(((178, 488), (311, 536), (305, 450)), 1):
    ENTRIES.append(Entry("L5_water_0%d.png" % _n, 60, 66, "drops of water %d" % _n, water(_n),
                         fit="at (%d, %d); 66 tall keeps 2 and 3 (86 apart in y) apart; the 30x30 tissue marker at "
                             "finger + (-30, 80)" % (_x, _y)))
ENTRIES += [
    Entry("kida_01.png", 70, 64, "red beetle", insect_img("bug"),
          fit="insects 1 and 3 at (212, 555), (228, 337); the 10x10 tweezers marker at finger + (-30, 70)"),
    Entry("L5_kida_01_01.png", 70, 64, "brown ant", insect_img("ant"),
          fit="insects 2 and 4 at (253, 461), (160, 441): 93 apart"),
    Entry("L5_twezzer_cotton.png", 100, 190, "tweezers holding a cotton ball", tweezers_with("cotton"),
          fit="desk (211, 97); cotton at centre + (-30, 70) = cottonTip"),
    Entry("L5_twezer_desk.png", 90, 190, "tweezers, open", tweezers_with(None),
          fit="desk (550, 95); tips at centre + (-30, 70) = tweezersTip"),
    Entry("L5_twezzer_01.png", 90, 190, "tweezers holding the ant", tweezers_with("ant"),
          fit="same geometry as L5_twezer_desk.png; flies to (900, 190)"),
    Entry("L5_twezzer_02.png", 90, 190, "tweezers holding the beetle", tweezers_with("bug"),
          fit="same geometry as L5_twezer_desk.png"),
    Entry("L5_tissue_box_desk.png", 150, 130, "tissue box", tissue_box, fit="desk (395, 100), stays while dragging"),
    Entry("L5_tissue.png", 130, 170, "paper tissue, held", tissue,
          fit="wiping corner at centre + (-30, 80) = tissueTip"),
    Entry("L5_spray_desk.png", 120, 170, "blue spray can", spray_desk, fit="desk (686, 100)"),
]
for _f in (1, 2):
    ENTRIES.append(Entry("L5_spray_0%d.png" % _f, 150, 200, "spray can, frame %d (%s)" % (_f, "ready" if _f == 1 else
                                                                                         "spraying"),
                         spray_frame(_f),
                         fit="drawn at finger + (0, 100); spout at centre + (-45, 73), between sprayTip (-50, 73) "
                             "and the mist (-40, 73)"))
ENTRIES.append(K.list_entry("L5_tools_list.png", "level 5 tool list", ROWS, HINTS))
ENTRIES += K.hint_entries("L5_hint_0%d.png", HINTS)

FIT_NOTES = """Level 5 on level 1's foot. Cream spots 60x56, dirt 70x60, water
66 tall, insects 70x64: each target set stays apart at its design points.
Tweezers, cotton and tissue have their working end at centre + (-30, 70) /
(-30, 80), the spray can's spout at (-45, 73) from its centre."""
