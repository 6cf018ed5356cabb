#!/bin/sh
# The game's window under a real X server and window manager (Xvfb and openbox): minimised, the
# game pauses; restored, it goes on. Needs Xvfb, openbox, xdotool and xprop; exits 77 (skipped)
# without them.
#   minimise_under_wm.sh PATH/TO/footclinic ASSETS_DIR
set -eu
. "$(dirname "$0")/x_server.sh"
BIN=$1
ASSETS=$2
for tool in Xvfb openbox xdotool xprop; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: no $tool"; exit 77; }
done
WORK=$(mktemp -d)
XPID= WPID= GPID=
cleanup() {
    for pid in $GPID $WPID $XPID; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT

start_xvfb
openbox >"$WORK/wm.log" 2>&1 &
WPID=$!
# The window manager must be managing windows before the game's opens.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
SDL_AUDIODRIVER=dummy "$BIN" --assets "$ASSETS" --data-dir "$WORK" 2>"$WORK/game.log" &
GPID=$!

# Waits up to 10 s for a line of the game's log.
await() {
    for _ in $(seq 100); do
        grep -q "$1" "$WORK/game.log" && return 0
        kill -0 "$GPID" 2>/dev/null || break
        sleep 0.1
    done
    echo "never logged: $1"
    cat "$WORK/game.log"
    exit 1
}

WIN=$(timeout 10 xdotool search --sync --name "^Foot Clinic$" | head -n 1)
[ -n "$WIN" ] || { echo "no window"; cat "$WORK/game.log"; exit 1; }
sleep 0.5
xdotool windowminimize "$WIN"
await "the game pauses"
xdotool windowactivate "$WIN"
await "the game goes on"
echo "minimised and restored"
