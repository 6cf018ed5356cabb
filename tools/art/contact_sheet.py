#!/usr/bin/python3
"""Every image of the pack on a checkerboard with its name and size.

    /usr/bin/python3 tools/art/contact_sheet.py OUT.png [--only PREFIX ...] [--scale S]

Reads the PNGs from assets/ (run generate.py first), so what is reviewed is
exactly what the game loads.
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import recipes  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")
FONT = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"


def checker(w, h, step=12):
    img = Image.new("RGB", (w, h), (236, 236, 236))
    d = ImageDraw.Draw(img)
    for y in range(0, h, step):
        for x in range(0, w, step):
            if (x // step + y // step) % 2:
                d.rectangle([x, y, x + step - 1, y + step - 1], fill=(206, 206, 206))
    return img


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--only", nargs="+", default=None)
    ap.add_argument("--scale", type=float, default=0.5, help="scale of full-screen images")
    ap.add_argument("--width", type=int, default=1600)
    args = ap.parse_args()
    entries = recipes.all_entries()
    if args.only:
        entries = [e for e in entries if any(e.file.startswith(p) for p in args.only)]
    font = ImageFont.truetype(FONT, 14)
    tiles = []
    for e in entries:
        path = os.path.join(ASSETS, e.file)
        if not os.path.exists(path):
            print("missing", e.file)
            continue
        im = Image.open(path).convert("RGBA")
        k = args.scale if max(im.size) > 400 else 1.0
        if k != 1.0:
            im = im.resize((max(1, int(im.width * k)), max(1, int(im.height * k))), Image.LANCZOS)
        tw, th = max(im.width, 150) + 16, im.height + 46
        tile = checker(tw, th)
        tile.paste(im, ((tw - im.width) // 2, 8), im)
        d = ImageDraw.Draw(tile)
        d.text((6, th - 36), e.file, fill=(30, 30, 30), font=font)
        sz = "%dx%d%s" % (e.w, e.h, "" if k == 1.0 else "  (x%.2g)" % k)
        d.text((6, th - 19), sz, fill=(90, 90, 90), font=font)
        tiles.append(tile)
    # shelf packing, row by row
    x = y = row_h = 0
    places = []
    for t in tiles:
        if x + t.width > args.width and x > 0:
            x, y, row_h = 0, y + row_h + 6, 0
        places.append((x, y))
        x += t.width + 6
        row_h = max(row_h, t.height)
    sheet = Image.new("RGB", (args.width, max(1, y + row_h)), (255, 255, 255))
    for t, p in zip(tiles, places):
        sheet.paste(t, p)
    sheet.save(args.out)
    print("%d images -> %s" % (len(tiles), args.out))


if __name__ == "__main__":
    main()
