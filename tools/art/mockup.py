#!/usr/bin/python3
"""Compose screens from the generated PNGs at their design points, to check
fits by eye (hit areas, panels, ticks, hand points).

    /usr/bin/python3 tools/art/mockup.py SCREEN OUT.png [--boxes]

SCREEN: title, select, levels, level1, level1_girl, level1_list, level1_chooser,
level1_done. --boxes outlines every sprite's bounding box.
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")
W, H = 768, 1024

# (image, x, y[, anchor_y]) in design points, y up; anchor_y 0.5 = centre, 1 = top
L1_SCENE = [
    ("L1_bg.png", 384, 512), ("ch_1.png", 384, 512), ("ch_1_exp_01.png", 577.68, 640.79),
    ("desk_pnl.png", 384, 105.67), ("foot_character.png", 384, 512),
    ("L1_red_dot.png", 290, 363), ("L1_red_dot.png", 225, 491),
    ("L1_kata_01.png", 300, 375), ("L1_kata_02.png", 215, 505),
    ("L1_scratch_marks_01.png", 315, 562), ("L1_scratch_marks_02.png", 175, 472),
    ("L1_jams_01.png", 212, 571), ("L1_jams_02.png", 278, 420), ("L1_jams_03.png", 333, 330),
    ("L1_jams_01.png", 348, 233), ("L1_jams_02.png", 260, 215), ("L1_jams_03.png", 211, 371),
    ("L1_cut_01.png", 326, 461), ("L1_cut_01_01.png", 257, 300),
    ("L1_twezer_desk.png", 65, 100), ("L1_bandag_desk.png", 211, 97), ("L1_jams_remove.png", 348, 100),
    ("L1_soi_desk.png", 517, 93), ("L1_pato_desk.png", 686, 95),
    ("setting.png", 54, 812), ("home.png", 54, 712), ("music_on.png", 54, 612), ("Refresh.png", 54, 512),
    ("Left_Hand.png", 60, 250),
]
SCENES = {
    "title": [("mainscreen_bg.png", 384, 512), ("mainscreen_eye_1.png", 518.78, 573.90),
              ("mainscreen_title.png", 384, 802.52), ("mainscreen_play_btn.png", 455.88, 293.36)],
    "select": [("main_level_screen_bg.png", 384, 512), ("character_01.png", 187, 438),
               ("charactr_02.png", 596, 467), ("Layer-34-copy-7.png", 384, 130.63),
               ("open_eye_doctor.png", 137.40, 150.59), ("select_character.png", 384, 871.41)],
    "levels": [("levelscreen_bg.png", 384, 512), ("home.png", 65, 830)]
    + [("levelscreen_show_%d.png" % (i + 1), x, y) for i, (x, y) in enumerate(
        [(136.41, 125.63), (631.59, 299.35), (119.43, 440.12), (628.60, 572.90), (156.37, 710.67), (601.64, 820.49)])]
    + [("levelscreen_level_%s.png" % n, x, y) for n, (x, y) in zip(
        ["1", "2", "off_3", "4", "off_5", "off_6"],
        [(252.22, 50.76), (514.78, 179.55), (219.27, 336.29), (507.80, 487.04), (265.19, 616.83), (496.81, 743.62)])]
    + [("levelscreen_char_1.png", 505, 593)],
    "level1": L1_SCENE + [("L1_hint_01.png", 65, 400), ("L4_twezer_open.png", 330, 295)],
    "level1_girl": [(n, x, y) if n != "ch_1.png" else ("ch_2.png", x, y) for (n, x, y) in L1_SCENE
                    if n != "ch_1_exp_01.png"] + [("ch_1_exp_05.png", 565.70, 685.71)],
    "level1_list": L1_SCENE + [("L1_tools_list.png", 384, 512)]
    + [("right_btn.png", 484, y) for y in (772, 633, 493, 354, 213)] + [("popup_close.png", 618, 865)],
    "level1_chooser": L1_SCENE + [("L1_bandage_01.png", 315, 562), ("L1_bandage_05.png", 175, 472),
                                  ("L1_bandage_bg.png", 384, 150)]
    + [("L1_bandage_thumb_%02d.png" % (i + 1), x, y) for i, (x, y) in enumerate(
        [(210, 205), (325, 205), (440, 205), (555, 205), (210, 90), (325, 90), (440, 90), (555, 90)])]
    + [("popup_close.png", 640, 265)],
    "level1_done": L1_SCENE + [("L1_bandage_03.png", 315, 562), ("L1_bandage_07.png", 175, 472),
                               ("L1_cut_03.png", 326, 461), ("L1_cut_03.png", 257, 300),
                               ("L1_pato_01.png", 323, 508, 1.0), ("L1_pato_01.png", 255, 358, 1.0),
                               ("LC_Frame.png", 384, 512), ("LC_lvl_btn.png", 384, 410)],
}
# hit-marker checks drawn with --boxes: (label, x, y, w, h) in design units
MARKERS = {
    "level1": [("tweezers tip", 330 - 30, 295 + 80, 20, 20)],
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("screen", choices=sorted(SCENES))
    ap.add_argument("out")
    ap.add_argument("--boxes", action="store_true")
    args = ap.parse_args()
    canvas = Image.new("RGBA", (W, H), (40, 40, 40, 255))
    d = ImageDraw.Draw(canvas)
    boxes = []
    for item in SCENES[args.screen]:
        name, x, y = item[:3]
        ay = item[3] if len(item) > 3 else 0.5
        im = Image.open(os.path.join(ASSETS, name)).convert("RGBA")
        left = int(round(x - im.width / 2))
        top = int(round(H - y - im.height * (1 - ay)))
        canvas.alpha_composite(im, (left, top))
        boxes.append((left, top, left + im.width, top + im.height))
    if args.boxes:
        d = ImageDraw.Draw(canvas)
        for b in boxes[1:]:
            d.rectangle([b[0], b[1], b[2] - 1, b[3] - 1], outline=(255, 0, 255, 255))
        for label, x, y, w, h in MARKERS.get(args.screen, []):
            d.rectangle([x - w / 2, H - y - h / 2, x + w / 2, H - y + h / 2], outline=(0, 255, 255, 255), width=2)
    canvas.convert("RGB").save(args.out)


if __name__ == "__main__":
    main()
