#!/usr/bin/python3
"""A session recorded in the real window under Xvfb and openbox, played by real mouse and key events
(xdotool, through scripts/window_demo.py): level 1 of patient 1 to level 2 open, with a back key and a
minimise on the way. Replayed headless, it gives the window's own answers (its state, every named
node, the save), and the save on disk is the same. Then a session killed with SIGKILL and cut in
the middle of a line replays up to its last whole line. Exits 77 (skipped) without the tools.

    record_under_wm.py PATH/TO/footclinic ASSETS_DIR
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
BIN, ASSETS = sys.argv[1], sys.argv[2]


def fail(why, *logs):
    print(why)
    for log in logs:
        if os.path.exists(log):
            print(f"--- {log}\n" + open(log, errors="replace").read()[-4000:])
    sys.exit(1)


def session_script(work):
    """desktop/demo/level1.txt with a detour: the back key after the first thorn (to the level
    selection and back into the level, from its start), and a minimise before step 3."""
    # Screenshots are left out: the answers at the end are what is compared.
    demo = "".join(l for l in open(os.path.join(ROOT, "desktop/demo/level1.txt")) if not l.startswith("screenshot"))
    head, level = demo.split("# Step 1", 1)
    level = "# Step 1" + level
    first_thorn = "down 65 100\ndrag 65 100 330 295 12\nup 330 295\nwait 1.7\n"
    detour = "key back\nwait 1.5\ntap 252.22 50.76\nwait 1.0\n"
    minimise = "background\nwait 1\nforeground\nwait 1\n"
    level = level.replace("# Step 3", minimise + "# Step 3", 1)
    path = os.path.join(work, "session_input.txt")
    open(path, "w").write(head + first_thorn + detour + level)
    return path


WAIT_SECONDS = 30


def await_that(what, check, proc=None, *logs):
    """Waits for check() to give something true and returns it; fails naming what never came, at
    once if proc (the program that should bring it) has ended."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        found = check()
        if found:
            return found
        if proc is not None and proc.poll() is not None:
            fail(f"never came: {what} (it ended with status {proc.returncode})", *logs)
        if time.monotonic() > deadline:
            fail(f"never came within {WAIT_SECONDS} s: {what}", *logs)
        time.sleep(0.1)


def output(*command):
    return subprocess.run(command, capture_output=True, text=True).stdout


def game_window():
    ids = output("xdotool", "search", "--name", "^Foot Clinic$").split()
    return ids[0] if ids else None


def text_of(path):
    return open(path).read() if os.path.exists(path) else ""


def start_game(work, data, record, log):
    os.makedirs(data, exist_ok=True)
    # Only X: a game that cannot reach the X server says so and ends, rather than drawing elsewhere.
    # SDL drops a click that it reads within 10 ms of the window's gaining the focus; a busy game
    # reads both at once, so without the hint the first click after a focus can vanish.
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11", SDL_MOUSE_FOCUS_CLICKTHROUGH="1")
    game = subprocess.Popen(
        [BIN, "--assets", ASSETS, "--screen", "600x800", "--data-dir", data, "--record", record],
        stderr=open(log, "w"), env=env)
    window = await_that("the game's window \"Foot Clinic\"", game_window, game, log)
    # The window manager acts on pointer and key events for the window only once it shows it; the
    # pointer lands in it only once it is mapped where it stays, and the keys once it has the focus.
    await_that("the window manager showing the game's window",
               lambda: "window state: Normal" in output("xprop", "-id", window, "WM_STATE"), game, log)
    await_that("the game's window viewable",
               lambda: "Map State: IsViewable" in output("xwininfo", "-id", window), game, log)
    await_that("the focus on the game's window", lambda: active_window() == int(window), game, log)
    return game, window


def active_window():
    found = output("xprop", "-root", "_NET_ACTIVE_WINDOW").partition("window id # ")[2].split(",")[0].strip()
    return int(found, 16) if found.startswith("0x") else None


def answers_of(recording):
    return [l[len("# window: "):].rstrip("\n") for l in open(recording) if l.startswith("# window: ")]


def replay(recording, work):
    r = subprocess.run([BIN, "--headless", "--assets", ASSETS, "--script", recording],
                       capture_output=True, text=True, timeout=120, cwd=work)
    return r.returncode, r.stdout.splitlines(), r.stderr


def main():
    for tool in ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo"):
        if not shutil.which(tool):
            print(f"skipped: no {tool}")
            sys.exit(77)
    work = tempfile.mkdtemp()
    procs = []
    try:
        with open(os.path.join(work, "display"), "w") as d:
            # Without -noreset the server starts over each time its last client leaves (as a probe
            # like xprop does), and a client connecting meanwhile is turned away.
            xvfb_log = os.path.join(work, "xvfb.log")
            xvfb = subprocess.Popen(["Xvfb", "-noreset", "-displayfd", str(d.fileno()), "-screen", "0", "1024x900x24"],
                                    pass_fds=(d.fileno(),), stderr=open(xvfb_log, "w"))
            procs.append(xvfb)
        display = await_that("the X server's display number",
                             lambda: open(os.path.join(work, "display")).read().strip(), xvfb, xvfb_log)
        os.environ["DISPLAY"] = ":" + display
        await_that("the X server taking clients", lambda: subprocess.run(
            ["xprop", "-root"], capture_output=True).returncode == 0, xvfb, xvfb_log)
        wm_log = os.path.join(work, "wm.log")
        wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=open(wm_log, "w"))
        procs.append(wm)

        def wm_named():
            check = output("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").partition("window id # ")[2].strip()
            return check and '"Openbox"' in output("xprop", "-id", check, "_NET_WM_NAME")

        await_that("openbox managing the windows", wm_named, wm, wm_log)

        # The whole level by mouse, then the window closed the way the desktop closes it.
        record, log, data = (os.path.join(work, n) for n in ("session.txt", "game.log", "window"))
        game, _ = start_game(work, data, record, log)
        procs.append(game)
        session = session_script(work)
        demo = subprocess.run([sys.executable, os.path.join(ROOT, "scripts/window_demo.py"), session, work],
                              capture_output=True, text=True, timeout=600)
        if demo.returncode != 0:
            fail("window_demo failed: " + demo.stdout + demo.stderr, log)
        # Every touch the demo ended, written, before the window is closed.
        touches = sum(1 for l in open(session) if l.split()[:1] in (["tap"], ["up"]))
        await_that(f"the recording with all {touches} touches ended",
                   lambda: text_of(record).count("\nup ") >= touches, game, log, record)
        game.send_signal(signal.SIGTERM)  # SDL turns it into the window's quit
        if game.wait(timeout=30) != 0:
            fail("the window did not end well", log)
        text = open(record).read()
        for line in ("\nkey back\n", "\nbackground\n", "\nforeground\n", "\nup "):
            if line not in text:
                fail(f"no {line.strip()!r} in the recording", record, log)
        window = answers_of(record)
        if not window or '"CH1_UNLOCK_2":1' not in window[0] or '"scene":"Level_Screen"' not in window[0]:
            fail("the window did not end on the level selection with level 2 open: " + (window or ["nothing"])[0],
                 record, log)
        status, headless, err = replay(record, work)
        if status != 0 or headless != window:
            diff = [f"window:   {w}\nheadless: {h}" for w, h in zip(window, headless) if w != h][:3]
            fail(f"the replay differs (status {status}, {len(headless)} answers for {len(window)}):\n" +
                 "\n".join(diff) + "\n" + err, record)
        saved = open(os.path.join(data, "progress.txt")).read()
        if "CH1_UNLOCK_2_KEY=1" not in saved or window[-1] != headless[-1]:
            fail("the save differs: " + saved + " / " + headless[-1])
        print(f"recorded and replayed: {len(window)} answers the same")

        # Killed mid-session, the file cut in the middle of its last line: it replays up to the line before.
        record, log, data = (os.path.join(work, n) for n in ("killed.txt", "killed.log", "killed"))
        game, window = start_game(work, data, record, log)
        procs.append(game)
        click = subprocess.run(["xdotool", "mousemove", "--window", window, "356", "571", "click", "1"],
                               capture_output=True, text=True)
        if click.returncode != 0:
            fail(f"xdotool could not click in the window ({click.returncode}): {click.stderr}", log)
        await_that("the click in the recording", lambda: "\nup " in text_of(record), game, log, record)
        game.send_signal(signal.SIGKILL)
        game.wait()
        text = open(record).read()
        if not text.endswith("\n") or "\ndown " not in text:
            fail("the killed session did not leave whole lines with its click", record)
        lines = text.splitlines(keepends=True)
        open(record, "w").write("".join(lines[:-1]) + lines[-1][: max(1, len(lines[-1]) // 2)])
        status, headless, err = replay(record, work)
        if status != 0 or "cut short" not in err:
            fail(f"the cut recording did not replay (status {status}): {err}", record)
        print("a killed and cut recording replays up to its last whole line")
    finally:
        for p in reversed(procs):
            if p.poll() is None:
                p.kill()
                p.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
