#!/usr/bin/python3
"""Measures the sound pack as the game's decoder sees it.

    python3 tools/sound/check_sounds.py [assets/*.mp3]

Decodes each file with libmpg123 (gapless, like the game), prints duration,
peak and clipped samples, and for loops how big the jump at the seam is next
to the file's ordinary sample-to-sample steps. Exits non-zero on clipping or
on a loop whose seam jumps out of line.
"""

import ctypes
import ctypes.util
import glob
import os
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
LOOPS = {"BG.mp3", "Shower.mp3", "towel touch.mp3"}


def load_mpg123():
    name = ctypes.util.find_library("mpg123") or "libmpg123.so.0"
    lib = ctypes.CDLL(name)
    lib.mpg123_new.restype = ctypes.c_void_p
    lib.mpg123_new.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
    lib.mpg123_open.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    lib.mpg123_getformat.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_long),
                                     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    lib.mpg123_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t,
                                ctypes.POINTER(ctypes.c_size_t)]
    lib.mpg123_close.argtypes = [ctypes.c_void_p]
    lib.mpg123_delete.argtypes = [ctypes.c_void_p]
    lib.mpg123_init()
    return lib


def decode(lib, path):
    err = ctypes.c_int()
    h = lib.mpg123_new(None, ctypes.byref(err))
    if lib.mpg123_open(h, path.encode()) != 0:
        raise RuntimeError(f"{path}: mpg123 cannot open it")
    rate, ch, enc = ctypes.c_long(), ctypes.c_int(), ctypes.c_int()
    lib.mpg123_getformat(h, ctypes.byref(rate), ctypes.byref(ch), ctypes.byref(enc))
    buf = ctypes.create_string_buffer(1 << 16)
    got = ctypes.c_size_t()
    out = bytearray()
    while True:
        r = lib.mpg123_read(h, buf, len(buf), ctypes.byref(got))
        out += buf.raw[:got.value]
        if r != 0 and got.value == 0:
            break
    lib.mpg123_close(h)
    lib.mpg123_delete(h)
    x = np.frombuffer(bytes(out), "<i2").astype(np.float64) / 32768
    return x.reshape(-1, ch.value).mean(axis=1), rate.value


def main():
    files = sys.argv[1:] or sorted(glob.glob(os.path.join(HERE, "..", "..", "assets", "*.mp3")))
    lib = load_mpg123()
    bad = 0
    total = 0
    for path in files:
        x, rate = decode(lib, path)
        name = os.path.basename(path)
        size = os.path.getsize(path)
        total += size
        peak = np.max(np.abs(x))
        clipped = int(np.sum(np.abs(x) >= 32767 / 32768))
        line = f"{name:26s} {len(x) / rate:6.2f} s {size / 1024:6.1f} KiB peak {20 * np.log10(peak):6.1f} dBFS"
        if clipped:
            line += f"  CLIPPED {clipped}"
            bad += 1
        if name in LOOPS:
            steps = np.abs(np.diff(x))
            seam = abs(x[0] - x[-1])
            typical = np.percentile(steps, 99.9)
            line += f"  seam {seam:.4f} (99.9% of steps <= {typical:.4f})"
            if seam > typical:
                line += "  SEAM JUMP"
                bad += 1
        print(line)
    print(f"{'total':26s} {total / 1024:15.1f} KiB")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
