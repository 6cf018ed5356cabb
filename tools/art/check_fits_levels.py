#!/usr/bin/python3
"""Gameplay fits of levels 2 to 6, like check_fits.py for level 1: targets
that must stay apart do, covers cover, tool lists carry their ticks and
close buttons, the desk icons fit the desk.

    /usr/bin/python3 tools/art/check_fits_levels.py
"""

import sys

from check_fits import HINT_CARD, SIZES, box, contains, inside, overlap  # noqa: E402
from recipes import _kit  # noqa: E402


def apart(c, label, boxes):
    for i in range(len(boxes)):
        for j in range(i + 1, len(boxes)):
            c.append(("%s %d and %d apart" % (label, i + 1, j + 1), not overlap(boxes[i], boxes[j])))


def tool_list(c, name, ticks):
    panel = box(name, 384, 512)
    for x, y in ticks:
        c.append(("%s: tick at (%d, %d) on the panel" % (name, x, y), contains(panel, box("right_btn.png", x, y))))
    c.append(("%s: close button on the corner" % name,
              inside(panel, 618, 865) and panel[2] - 618 < 45 and panel[3] - 865 < 45))


def desk(c, icons):
    for n, x, y in icons:
        b = box(n, x, y)
        c.append(("%s fits the desk height at (%d, %d)" % (n, x, y), b[3] <= 215 and b[1] >= -30))


def hints(c, names, clear_of=()):
    """Each hint's card under the restart button and clear of the targets
    (name, x, y) it is shown beside."""
    for n in names:
        c.append(("%s below the restart button" % n, not overlap(HINT_CARD, box("Refresh.png", 54, 512))))
        c.append(("%s is its card in a %dx%d image" % (n, _kit.HINT_W, _kit.HINT_H), SIZES[n] == (_kit.HINT_W, _kit.HINT_H)))
    for t, x, y in clear_of:
        c.append(("hint card clear of %s at (%d, %d)" % (t, x, y), not overlap(HINT_CARD, box(t, x, y))))


FIVE_TICKS = [(484, 772), (484, 633), (484, 493), (484, 354), (484, 213)]


def level2():
    c = []
    cut = box("L2_lag_cut_01.png", 375, 530)
    c.append(("overlay covers the cut", contains(box("L2_teach.png", 375, 530), cut)))
    line = box("L1_line.png", 375, 530)
    c.append(("cutting line's start ring, at its top, holds cutterTarget",
              inside(line, 377, 618) and line[3] - 618 <= 24))
    c.append(("the shown x-ray covers its target", inside(box("L2_x-ray_02.png", 382, 612), 390, 545)))
    c.append(("cream target inside the cream", inside(box("L2_cream_02.png", 345, 523), 323, 535)))
    c.append(("first strip covers the cut", contains(box("L2_pato_01.png", 380, 650, anchor_y=1.0), cut)))
    for n in (2, 3, 4):
        c.append(("cross strip %d same canvas" % n, SIZES["L2_pato_0%d.png" % n] == SIZES["L2_pato_02.png"]))
    for s in range(2, 6):
        c.append(("cut stage %d same size" % s, SIZES["L2_lag_cut_0%d.png" % s] == SIZES["L2_lag_cut_01.png"]))
    c.append(("x-ray frames same size", SIZES["L2_x-ray_01.png"] == SIZES["L2_x-ray_02.png"]))
    tool_list(c, "L2_tools_list.png", [(350, 755), (565, 755), (350, 615), (565, 615), (350, 475), (565, 475),
                                       (350, 335), (565, 335), (350, 200)])
    desk(c, [("L2_x-ray_desk.png", 100, 100), ("L2_cutter_desk.png", 400, 105), ("L2_scissors_01_desk.png", 550, 100),
             ("L2_scissors_02_desk.png", 685, 100), ("L2_cream_desk_01.png", 184, 100), ("L2_plat_desk.png", 584, 100),
             ("L2_pato_desk.png", 600, 100)])
    hints(c, ["L2_hint_0%d.png" % i for i in range(1, 10)])
    return c


PIMPLES = [(460, 500), (380, 360), (320, 540), (402, 548), (373, 449), (295, 385)]
INJECTION_AT = [(460, 385), (380, 237), (320, 415), (400, 430), (373, 334), (297, 267)]


def level3():
    c = []
    imgs = ["L3_pimple_01.png"] * 3 + ["L3_pimple_02.png"] * 3
    marks = ["L3_pimple_dust_01.png"] * 3 + ["L3_pimple_dust_02.png"] * 3
    apart(c, "pimples", [box(imgs[i], *p) for i, p in enumerate(PIMPLES)])
    apart(c, "marks", [box(marks[i], *p) for i, p in enumerate(PIMPLES)])
    for i, (x, y) in enumerate(INJECTION_AT):
        c.append(("waiting needle tip in pimple %d" % (i + 1),
                  overlap(box("dott_sprite.png", x, y + 110), box(imgs[i], *PIMPLES[i]))))
    dust = box("L3_spray_dust_01.png", 380, 450)
    c.append(("dust covers the pimples", all(inside(dust, *p) for p in PIMPLES)))
    c.append(("cream dab covers a mark", contains(box("L3_pimple_dust_cream.png", 0, 0),
                                                   box("L3_pimple_dust_01.png", 0, 0))))
    for i in range(2, 9):
        c.append(("fan frame %d same canvas as the stand" % i, SIZES["L3_fane_0%d.png" % i] == SIZES["L3_fan_stand.png"]))
    for i in range(2, 5):
        c.append(("injection frame %d same size" % i, SIZES["L3_injection_0%d.png" % i] == SIZES["L3_injection_01.png"]))
    tool_list(c, "L3_tools_list.png", FIVE_TICKS)
    desk(c, [("L3_spray_desk.png", 65, 100), ("L3_fan_desk.png", 211, 105), ("L3_ice_bag_desk.png", 384, 100),
             ("L3_injection_01.png", 550, 90), ("L2_cream_desk_01.png", 686, 100)])
    hints(c, ["L3_hint_0%d.png" % i for i in range(1, 6)])
    return c


def level4():
    c = []
    apart(c, "leg scratches", [box("L4_lag_scratch_0%d.png" % n, *p)
                               for n, p in ((1, (260, 240)), (2, (330, 285)), (3, (350, 220)))])
    patches = [("L4_cream_01_01.png", (350, 562)), ("L4_cream_01_03.png", (370, 453)), ("L4_cream_01_02.png", (323, 351))]
    apart(c, "cream patches", [box(n, *p) for n, p in patches])
    dust = box("L4_dryer_dust_01.png", 375, 452)
    c.append(("dust covers the patches' points", all(inside(dust, *p) for _, p in patches)))
    c.append(("nail bandage covers the nail's centre", inside(box("L4_nail_pato.png", 323, 742), 332, 766)))
    for i in range(2, 11):
        c.append(("ice frame %d same size" % i, SIZES["L4_ice_0%d.png" % i] == SIZES["L4_ice_01.png"]))
    tool_list(c, "L4_tools_list.png", FIVE_TICKS)
    desk(c, [("L4_hammer_desk.png", 65, 100), ("L4_lag_scratch_remove_desk.png", 190, 97), ("L4_dryer_desk.png", 348, 100),
             ("L4_cream_01_desk.png", 517, 93), ("L4_cream_stick_01.png", 525, 95), ("L1_pato_desk.png", 686, 95)])
    hints(c, ["L4_hint_0%d.png" % i for i in range(1, 6)])
    return c


def level5():
    c = []
    apart(c, "cream spots", [box("L5_cream_dust.png", *p) for p in ((268, 580), (230, 407), (327, 278))])
    c.append(("cream covers a spot", contains(box("L5_cream.png", 0, 0), box("L5_cream_dust.png", 0, 0))))
    apart(c, "dirt", [box("L5_cotton_dust_0%d.png" % n, *p) for n, p in ((1, (295, 358)), (2, (263, 257)), (3, (350, 220)))])
    apart(c, "water", [box("L5_water_0%d.png" % n, *p) for n, p in ((1, (178, 488)), (2, (311, 536)), (3, (305, 450)))])
    apart(c, "insects", [box(n, *p) for n, p in (("kida_01.png", (212, 555)), ("L5_kida_01_01.png", (253, 461)),
                                                ("kida_01.png", (228, 337)), ("L5_kida_01_01.png", (160, 441)))])
    for n in ("L5_twezzer_01.png", "L5_twezzer_02.png"):
        c.append(("%s same size as the open tweezers" % n, SIZES[n] == SIZES["L5_twezer_desk.png"]))
    c.append(("spray frames same size", SIZES["L5_spray_01.png"] == SIZES["L5_spray_02.png"]))
    tool_list(c, "L5_tools_list.png", FIVE_TICKS)
    desk(c, [("L2_cream_desk_01.png", 80, 100), ("L5_twezzer_cotton.png", 211, 97), ("L5_tissue_box_desk.png", 395, 100),
             ("L5_twezer_desk.png", 550, 95), ("L5_spray_desk.png", 686, 100)])
    hints(c, ["L5_hint_0%d.png" % i for i in range(1, 6)],
          clear_of=[("L5_water_01.png", 178, 488), ("kida_01.png", 212, 555), ("kida_01.png", 228, 337),
                    ("L5_kida_01_01.png", 160, 441)])
    return c


def level6():
    c = []
    dust = [((430, 490), (464, 496)), ((300, 490), (325, 485)), ((345, 375), (370, 375))]
    apart(c, "spray dust", [box("L6_spray_dust_0%d.png" % (i + 1), *d[0]) for i, d in enumerate(dust)])
    for i, (p, tip) in enumerate(dust):
        c.append(("spray tip placed for dust %d is on it" % (i + 1),
                  overlap(box("dott_sprite.png", *tip), box("L6_spray_dust_0%d.png" % (i + 1), *p))))
    apart(c, "fragments", [box("L6_nail_cut_01_01.png", 307, 680), box("L6_nail_cut_01_02.png", 508, 645)])
    lens = (384 - 225, 532 - 225, 384 + 225, 532 + 225)
    for what, p in (("dust 1", (430, 490)), ("dust 3", (345, 375)), ("fragment 2", (508, 645)), ("cut point", (433, 728)),
                    ("nail", (409, 648))):
        c.append(("%s inside the big lens" % what, inside(lens, *p)))
    c.append(("nail dirt covers the nail's centre", inside(box("L6_nail_dust_clean_01.png", 403, 648), 409, 648)))
    for n in (1, 2, 3):
        c.append(("nail part %d and its creamed look same size" % n,
                  SIZES["L6_nail_cut_0%d.png" % n] == SIZES["L6_nail_cream_0%d.png" % n]))
    for i in (2, 3):
        c.append(("cutter frame %d same size" % i, SIZES["L6_nail_cutter_0%d.png" % i] == SIZES["L6_nail_cutter_01.png"]))
    c.append(("spray frames same size", SIZES["L6_spray_01.png"] == SIZES["L6_spray_02.png"]))
    tool_list(c, "L6_tools_list.png", FIVE_TICKS)
    # the magnifier waits alone on the desk at step 0; its lens must stay 3x the big lens, so it rises above
    c.append(("magnifier's lens centre on the desk at 160", box("L6_magnifly_glass.png", 384, 120)[1] >= -30))
    desk(c, [("L6_spray_01.png", 80, 100), ("L6_nail_clean.png", 230, 100),
             ("L2_cream_desk_01.png", 384, 100), ("L6_nail_dust_0.png", 525, 110), ("L6_nail_cutter_desk.png", 685, 110)])
    hints(c, ["L6_hit_0%d.png" % i for i in range(1, 7)])
    return c


def main():
    checks = level2() + level3() + level4() + level5() + level6()
    bad = [label for label, ok in checks if not ok]
    for label in bad:
        print("FAIL", label)
    print("%d fit checks, %d failed" % (len(checks), len(bad)))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
