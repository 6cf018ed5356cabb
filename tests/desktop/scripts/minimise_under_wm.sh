#!/bin/sh
# The game's window under a real X server and window manager (Xvfb and openbox): minimised, the
# game pauses; restored, it goes on. Needs Xvfb, openbox, xdotool, xprop and xwininfo; exits 77
# (skipped) without them.
#   minimise_under_wm.sh PATH/TO/footclinic ASSETS_DIR
set -eu
. "$(dirname "$0")/x_server.sh"
BIN=$1
ASSETS=$2
for tool in Xvfb openbox xdotool xprop xwininfo; do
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
start_openbox
SDL_AUDIODRIVER=dummy "$BIN" --assets "$ASSETS" --data-dir "$WORK" 2>"$WORK/game.log" &
GPID=$!
GAME_LOG=$WORK/game.log
logged() { grep -q "$1" "$GAME_LOG"; }

await_window "$GPID" "$GAME_LOG"
await_managed "$GPID" "$GAME_LOG"
xdotool windowminimize "$WIN" || fail "xdotool could not ask to minimise the window" "$WORK/wm.log"
await "the window minimised" "$WPID" "$WORK/wm.log" window_state_is Iconic
await "the game's line: the game pauses" "$GPID" "$GAME_LOG" logged "the game pauses"
xdotool windowactivate "$WIN" || fail "xdotool could not ask to raise the window" "$WORK/wm.log"
await "the window shown again" "$WPID" "$WORK/wm.log" window_state_is Normal
await "the game's line: the game goes on" "$GPID" "$GAME_LOG" logged "the game goes on"
echo "minimised and restored"
