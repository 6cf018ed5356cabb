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

import numpy as np  # noqa: E402

import artlib  # noqa: E402
import recipes  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(REPO, "assets")
PNGQUANT = ["pngquant", "--quality=60-95", "--speed=1", "--strip", "--force", "--output"]


def render(entry, out_dir):
    surf, ctx = artlib.canvas(entry.w, entry.h)
    artlib.record_work_ends(True)
    entry.draw(ctx, entry.w, entry.h)
    marks = artlib.record_work_ends(False)
    work = None
    if marks:
        drawn = artlib.surface_to_rgba(surf)[:, :, 3] >= 128
        work = np.zeros((entry.h, entry.w), dtype=bool)
        for mask, covered in marks:
            work |= (mask >= 0.5) & (drawn if covered else True)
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
    return entry.file, None if work is None else work_runs(work)


def work_runs(mask):
    """(y, x0, x1) runs of a working-end mask, x1 inclusive."""
    runs = []
    for y in range(mask.shape[0]):
        row = mask[y]
        x = 0
        while x < len(row):
            if row[x]:
                x0 = x
                while x < len(row) and row[x]:
                    x += 1
                runs.append((y, x0, x - 1))
            else:
                x += 1
    return runs


WORK_ENDS = "working_ends.txt"
WORK_ENDS_HEAD = """# Where each held tool does its work (tips, bristles, nozzle, pad), drawn with the tool by
# tools/art/generate.py: "IMAGE WIDTH HEIGHT", its mask as "y x0 x1" runs (pixels from the top left,
# x1 included), then "end". The level tests find every hit marker inside its tool's working end.
"""


def write_work_ends(found, entries, out_dir):
    """found: {file: runs} of the images drawn now; the others keep what the file had."""
    path = os.path.join(out_dir, WORK_ENDS)
    known = {}
    if os.path.exists(path):
        name = None
        for line in open(path):
            parts = line.split()
            if not parts or parts[0].startswith("#"):
                continue
            if parts[0] == "end":
                name = None
            elif name is None:
                name = parts[0]
                known[name] = []
            else:
                known[name].append(tuple(int(v) for v in parts))
    known.update(found)
    sizes = {e.file: (e.w, e.h) for e in entries}
    with open(path, "w") as f:
        f.write(WORK_ENDS_HEAD)
        for name in sorted(known):
            if name not in sizes or known[name] is None:
                continue
            f.write("%s %d %d\n" % (name, sizes[name][0], sizes[name][1]))
            for y, x0, x1 in known[name]:
                f.write("%d %d %d\n" % (y, x0, x1))
            f.write("end\n")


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
    found = {}
    if args.jobs > 1 and len(jobs) > 1:
        with multiprocessing.Pool(args.jobs) as pool:
            for name, work in pool.imap_unordered(_work, jobs):
                found[name] = work
                print(name)
    else:
        for j in jobs:
            name, work = _work(j)
            found[name] = work
            print(name)
    write_manifest(entries, args.out)
    write_work_ends(found, entries, args.out)
    print("%d drawn, %d in manifest" % (len(todo), len(entries)))


if __name__ == "__main__":
    main()
