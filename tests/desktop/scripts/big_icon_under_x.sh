#!/bin/sh
# The game's window under a real X server (Xvfb) with a 2048x2048 icon, more than one X request
# may carry: the window opens and stays, the icon scaled down with one line in the log. Needs Xvfb
# and xdotool; exits 77 (skipped) without them.
#   big_icon_under_x.sh PATH/TO/footclinic ASSETS_DIR
set -eu
. "$(dirname "$0")/x_server.sh"
BIN=$1
ASSETS=$2
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: no $tool"; exit 77; }
done
WORK=$(mktemp -d)
XPID= GPID=
cleanup() {
    for pid in $GPID $XPID; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT

# The pack with its icon swapped for a 2048x2048 one (a screenshot of the title at that size).
mkdir "$WORK/assets" "$WORK/data"
for f in "$ASSETS"/*; do ln -s "$(cd "$(dirname "$f")" && pwd)/$(basename "$f")" "$WORK/assets/"; done
rm "$WORK/assets/host_icon.png"
printf 'wait 1\nscreenshot %s\n' "$WORK/assets/host_icon.png" |
    "$BIN" --headless --assets "$ASSETS" --screen 2048x2048 --script - >/dev/null

start_xvfb
SDL_AUDIODRIVER=dummy "$BIN" --assets "$WORK/assets" --data-dir "$WORK/data" 2>"$WORK/game.log" &
GPID=$!
GAME_LOG=$WORK/game.log
# The X server holds the icon only when the request that carried it was taken; a refused one would
# have ended the game.
icon_is() {
    xprop -id "$WIN" -len 16 -notype -f _NET_WM_ICON 32c _NET_WM_ICON 2>/dev/null | grep -q "= $1, $1\($\|,\)"
}
await_window "$GPID" "$GAME_LOG"
await "a 512x512 icon on the game's window" "$GPID" "$GAME_LOG" icon_is 512
alive "$GPID" || fail "the window died" "$GAME_LOG"
[ "$(grep -c "icon .* is 2048x2048; using it scaled down to 512x512" "$GAME_LOG")" = 1 ] ||
    fail "no line about the icon" "$GAME_LOG"
echo "the window lives with the icon scaled down"
