#!/usr/bin/python3
"""Draw every image of the pack into assets/ and write assets/manifest.json.

    /usr/bin/python3 tools/art/generate.py [--only NAME ...] [--jobs N] [--out DIR]
    /usr/bin/python3 tools/art/generate.py --list     # the manifest with fit notes

Same recipes -> same bytes: no timestamps, fixed seeds, fixed pngquant
settings.
"""

import argparse
import json
import multiprocessing
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import artlib  # noqa: E402
import recipes  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(REPO, "assets")
PNGQUANT = ["pngquant", "--quality=60-95", "--speed=1", "--strip", "--force", "--output"]


def render(entry, out_dir):
    surf, ctx = artlib.canvas(entry.w, entry.h)
    entry.draw(ctx, entry.w, entry.h)
    if surf.get_width() != entry.w or surf.get_height() != entry.h:
        raise RuntimeError("%s: recipe changed the canvas size" % entry.file)
    dest = os.path.join(out_dir, entry.file)
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.png")
        artlib.save_png(surf, raw)
        env = dict(os.environ, OMP_NUM_THREADS="1")
        r = subprocess.run(PNGQUANT + [dest, raw], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if r.returncode != 0 or not os.path.exists(dest):
            # quality floor not reached (smooth gradients): keep the full PNG
            shutil.copyfile(raw, dest)
    return entry.file


def _work(args):
    name, out_dir = args
    entry = next(e for e in recipes.all_entries() if e.file == name)
    try:
        return render(entry, out_dir)
    except Exception as exc:  # name the image; a bare traceback from a worker does not
        raise RuntimeError("%s (%s): %s: %s" % (entry.file, entry.draw.__module__, type(exc).__name__, exc))


def write_manifest(entries, out_dir):
    data = {e.file: {"width": e.w, "height": e.h} for e in sorted(entries, key=lambda e: e.file)}
    with open(os.path.join(out_dir, "manifest.json"), "w") as f:
        json.dump(data, f, indent=1, sort_keys=True)
        f.write("\n")


def list_manifest():
    for mod in recipes.modules():
        print("== %s" % mod.__name__.split(".")[-1])
        for e in getattr(mod, "ENTRIES", []):
            fn = getattr(e.draw, "__qualname__", "?").split(".<locals>")[0]
            print("%-28s %4dx%-4d %-18s %s" % (e.file, e.w, e.h, fn, e.depicts))
            if e.fit:
                print("%-28s   fit: %s" % ("", e.fit))
        notes = getattr(mod, "FIT_NOTES", "")
        if notes:
            print("\n" + notes.strip() + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--only", nargs="+", metavar="NAME", help="file names (or prefixes) to draw")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--out", default=ASSETS)
    ap.add_argument("--list", action="store_true", help="print the manifest (and fit notes) instead of drawing")
    args = ap.parse_args()
    entries = recipes.all_entries()
    if args.list:
        list_manifest()
        return
    todo = entries
    if args.only:
        todo = [e for e in entries if any(e.file == n or e.file.startswith(n) for n in args.only)]
        if not todo:
            sys.exit("no image matches %s" % " ".join(args.only))
    os.makedirs(args.out, exist_ok=True)
    jobs = [(e.file, args.out) for e in todo]
    if args.jobs > 1 and len(jobs) > 1:
        with multiprocessing.Pool(args.jobs) as pool:
            for name in pool.imap_unordered(_work, jobs):
                print(name)
    else:
        for j in jobs:
            print(_work(j))
    write_manifest(entries, args.out)
    print("%d drawn, %d in manifest" % (len(todo), len(entries)))


if __name__ == "__main__":
    main()
