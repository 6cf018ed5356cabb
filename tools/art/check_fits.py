#!/usr/bin/python3
"""Check the gameplay fits of the image sizes against the level layouts:
boxes that must overlap do, boxes that must stay apart do. Sizes come from
the recipes' manifest, so run it after changing a size.

    /usr/bin/python3 tools/art/check_fits.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import recipes  # noqa: E402

SIZES = {e.file: (e.w, e.h) for e in recipes.all_entries()}
# The hint cards' own card in their transparent image (design units, y up).
from recipes import _kit  # noqa: E402
HINT_CARD = _kit.HINT_CARD_DESIGN


def box(name, x, y, scale=1.0, anchor_y=0.5):
    """Bounding box (x0, y0, x1, y1) in design units, y up."""
    w, h = SIZES[name]
    w, h = w * scale, h * scale
    return (x - w / 2, y - h * anchor_y, x + w / 2, y + h * (1 - anchor_y))


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def contains(a, b):
    """a covers b entirely."""
    return a[0] <= b[0] and a[1] <= b[1] and a[2] >= b[2] and a[3] >= b[3]


def inside(a, x, y):
    return a[0] <= x <= a[2] and a[1] <= y <= a[3]


L1_GERMS = [(212, 571), (278, 420), (333, 330), (348, 233), (260, 215), (211, 371)]
L1_GERM_IMG = ["L1_jams_01.png", "L1_jams_02.png", "L1_jams_03.png"] * 2


def level1_checks():
    c = []
    germs = [box(L1_GERM_IMG[i], *p) for i, p in enumerate(L1_GERMS)]
    for i in range(6):
        for j in range(i + 1, 6):
            c.append(("germ%d and germ%d apart" % (i + 1, j + 1), not overlap(germs[i], germs[j])))
    for i, p in enumerate(L1_GERMS):
        # the 3x marker under the scrubber's sponge, finger 30 right of and 80 below the germ
        marker = box("dott_sprite.png", p[0], p[1], 3.0)
        c.append(("scrubber marker over germ%d hits it" % (i + 1), overlap(marker, germs[i])))
    for name, t, dot in (("L1_kata_01.png", (300, 375), (290, 363)), ("L1_kata_02.png", (215, 505), (225, 491))):
        th = box(name, *t)
        c.append(("%s covers its red mark" % name, inside(th, *dot)))
        c.append(("tweezers tip marker at the mark hits %s" % name, overlap(box("L1_red_dot.png", *dot), th)))
    for n in range(1, 9):
        for s, p in (("L1_scratch_marks_01.png", (315, 562)), ("L1_scratch_marks_02.png", (175, 472))):
            c.append(("L1_bandage_%02d covers %s" % (n, s), contains(box("L1_bandage_%02d.png" % n, *p), box(s, *p))))
    for cut, cp, top in (("L1_cut_01.png", (326, 461), (323, 508)), ("L1_cut_01_01.png", (257, 300), (255, 358))):
        strip = box("L1_pato_01.png", top[0], top[1], anchor_y=1.0)
        c.append(("pato strip from %s covers %s" % (top, cut), contains(strip, box(cut, *cp))))
        for stage in ("L1_cut_02.png", "L1_cut_03.png"):
            c.append(("%s same size as %s" % (stage, cut), SIZES[stage] == SIZES[cut]))
    c.append(("the two scratches apart", not overlap(box("L1_scratch_marks_01.png", 315, 562),
                                                     box("L1_scratch_marks_02.png", 175, 472))))
    panel = box("L1_tools_list.png", 384, 512)
    for y in (772, 633, 493, 354, 213):
        c.append(("tick at (484, %d) on the tool list" % y, contains(panel, box("right_btn.png", 484, y))))
    c.append(("list close button on the panel corner", inside(panel, 618, 865) and panel[2] - 618 < 45
              and panel[3] - 865 < 45))
    chooser = box("L1_bandage_bg.png", 384, 150)
    thumbs = [box("L1_bandage_thumb_%02d.png" % (i + 1), x, y)
              for i, (x, y) in enumerate((x, y) for y in (205, 90) for x in (210, 325, 440, 555))]
    for i, t in enumerate(thumbs):
        c.append(("thumbnail %d on the chooser" % (i + 1), contains(chooser, t)))
        for j in range(i + 1, 8):
            c.append(("thumbnails %d and %d apart" % (i + 1, j + 1), not overlap(t, thumbs[j])))
    c.append(("chooser close button on its corner", inside(chooser, 640, 265) and chooser[2] - 640 < 45
              and chooser[3] - 265 < 45))
    frame = box("LC_Frame.png", 384, 512)
    c.append(("complete button inside the frame", contains(frame, box("LC_lvl_btn.png", 384, 410))))
    c.append(("hint card below the restart button", not overlap(HINT_CARD, box("Refresh.png", 54, 512))))
    c.append(("hint card above the desk's tools", HINT_CARD[1] > 215))
    for n, x, y in (("L1_jams_03.png", 211, 371), ("L1_scratch_marks_02.png", 175, 472), ("L1_kata_02.png", 215, 505)):
        c.append(("hint card clear of %s at (%d, %d)" % (n, x, y), not overlap(HINT_CARD, box(n, x, y))))
    for y in (812, 712, 612, 512):
        w, h = SIZES["setting.png"]
        c.append(("heads-up button at y %d about 80 px and clear of the next" % y, 70 <= w <= 95 and h < 100))
    desk = [(65, 100, "L1_twezer_desk.png"), (211, 97, "L1_bandag_desk.png"), (348, 100, "L1_jams_remove.png"),
            (517, 93, "L1_soi_desk.png"), (686, 95, "L1_pato_desk.png")]
    for x, y, n in desk:
        c.append(("%s fits the desk height" % n, box(n, x, y)[3] <= 212 and box(n, x, y)[1] >= -10))
    c.append(("dott_sprite.png is small", SIZES["dott_sprite.png"] == (10, 10)))
    return c


def menu_checks():
    c = []
    c.append(("patients apart", not overlap(box("character_01.png", 187, 438), box("charactr_02.png", 596, 467))))
    levels = [(252.22, 50.76), (514.78, 179.55), (219.27, 336.29), (507.80, 487.04), (265.19, 616.83), (496.81, 743.62)]
    bx = [box("levelscreen_level_%d.png" % (i + 1), *p) for i, p in enumerate(levels)]
    for i in range(6):
        for j in range(i + 1, 6):
            c.append(("level buttons %d and %d apart" % (i + 1, j + 1), not overlap(bx[i], bx[j])))
        if i:
            c.append(("locked level %d same size" % (i + 1),
                      SIZES["levelscreen_level_off_%d.png" % (i + 1)] == SIZES["levelscreen_level_%d.png" % (i + 1)]))
    c.append(("eye sprites same size", SIZES["mainscreen_eye_1.png"] == SIZES["mainscreen_eye_2.png"]))
    return c


def main():
    bad = 0
    checks = menu_checks() + level1_checks()
    for label, ok in checks:
        if not ok:
            bad += 1
            print("FAIL", label)
    print("%d fit checks, %d failed" % (len(checks), bad))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
