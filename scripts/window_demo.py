#!/usr/bin/python3
"""Plays a headless demo script (desktop/demo/*.txt) in the real game window, with real mouse events
through xdotool, in real time: QA's check that what passes headless also plays by mouse.

    footclinic --screen 600x800 --data-dir DIR &      # under X (Xvfb and a window manager will do)
    scripts/window_demo.py desktop/demo/level3.txt [SHOTS_DIR]

The window must be 600x800 (the 3:4 shape). Screenshots go to SHOTS_DIR as PNG (needs python3-pil).
A player's finger never holds perfectly still and the window delivers one move a frame, so each move
takes a frame's time and a repeated point is nudged by a pixel.
"""
import os
import struct
import subprocess
import sys
import time

SCALE = 600 / 768
MOVE_SECONDS = 0.06  # over a frame even when the window draws slowly in software
WAIT_SECONDS = 30  # only so that a window that never comes still ends the demo with its reason


def xdotool(*args):
    r = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"window_demo: xdotool {' '.join(args)} failed ({r.returncode}): {r.stderr.strip()}")
    return r.stdout


def await_state(wid, state, what):
    """Waits for the window manager to put the window in WM_STATE state, naming what never came."""
    deadline = time.monotonic() + WAIT_SECONDS
    while f"window state: {state}" not in subprocess.run(["xprop", "-id", wid, "WM_STATE"], capture_output=True,
                                                          text=True).stdout:
        if time.monotonic() > deadline:
            sys.exit(f"window_demo: never came within {WAIT_SECONDS} s: {what}")
        time.sleep(0.05)


def window():
    ids = xdotool("search", "--name", "Foot Clinic").split()
    if not ids:
        sys.exit("window_demo: no \"Foot Clinic\" window")
    return ids[0]


def xwd_to_png(xwd, png):
    from PIL import Image

    data = open(xwd, "rb").read()
    h = struct.unpack(">25I", data[:100])
    header, width, height, order, per_line, colours = h[0], h[4], h[5], h[7], h[12], h[19]
    start = header + colours * 12
    raw = data[start : start + per_line * height]
    Image.frombuffer("RGBX", (width, height), raw, "raw", "BGRX" if order == 0 else "XRGB", per_line, 1).convert(
        "RGB"
    ).save(png)


def script_lines(path):
    """The script's numbered lines, an `include FILE` line standing for that file's (from the
    including script's folder)."""
    for number, line in enumerate(open(path), 1):
        words = line.split("#")[0].split()
        if words[:1] == ["include"] and len(words) == 2:
            yield from script_lines(os.path.join(os.path.dirname(path), words[1]))
        else:
            yield number, line


def main():
    script, shots = sys.argv[1], (sys.argv[2] if len(sys.argv) > 2 else ".")
    wid = window()
    last = [None]

    def pixel(x, y):
        return [round(float(x) * SCALE), round((1024 - float(y)) * SCALE)]

    def place(x, y):
        p = pixel(x, y)
        if p == last[0]:
            p[0] += 1
        last[0] = p
        xdotool("mousemove", "--window", wid, str(p[0]), str(p[1]))

    def move(x, y):
        place(x, y)
        time.sleep(MOVE_SECONDS)

    for number, line in script_lines(script):
        words = line.split("#")[0].split()
        if not words:
            continue
        command, args = words[0], words[1:]
        if command == "wait":
            time.sleep(float(args[0]) + 0.05)
        elif command == "frames":
            time.sleep(int(args[0]) / 60)
        elif command in ("tap", "down", "up"):
            place(*args[:2])
            xdotool({"tap": "click", "down": "mousedown", "up": "mouseup"}[command], "1")
            time.sleep(0.03)
        elif command == "move":
            for _ in range(int(args[2]) if len(args) > 2 else 1):
                move(args[0], args[1])
        elif command == "drag":
            x1, y1, x2, y2, n = map(float, args[:5])
            for i in range(1, int(n) + 1):
                move(x1 + (x2 - x1) * i / n, y1 + (y2 - y1) * i / n)
        elif command == "key":
            xdotool("key", "--window", wid, "Escape")
        elif command == "screenshot":
            xwd = f"{shots}/{args[0]}.xwd"
            subprocess.run(["xwd", "-id", wid, "-out", xwd], check=True)
            xwd_to_png(xwd, f"{shots}/{args[0]}")
            subprocess.run(["rm", "-f", xwd])
        elif command == "background":
            xdotool("windowminimize", wid)
            await_state(wid, "Iconic", "the window minimised")
        elif command == "foreground":
            # The window manager maps it again; the moves and clicks after it need it shown.
            xdotool("windowactivate", wid)
            await_state(wid, "Normal", "the window shown again")
        # Queries (state, node, store, ...) have no answer in the window: the screenshots and the save
        # file are what to look at.
    print(f"window_demo: {script} played")


if __name__ == "__main__":
    main()
