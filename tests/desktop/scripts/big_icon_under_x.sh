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
WIN=$(timeout 10 xdotool search --sync --name "^Foot Clinic$" | head -n 1) || true
[ -n "$WIN" ] || { echo "no window"; cat "$WORK/game.log"; exit 1; }
sleep 1
kill -0 "$GPID" 2>/dev/null || { echo "the window died"; cat "$WORK/game.log"; exit 1; }
[ "$(grep -c "icon .* is 2048x2048; using it scaled down to 512x512" "$WORK/game.log")" = 1 ] ||
    { echo "no line about the icon"; cat "$WORK/game.log"; exit 1; }
echo "the window lives with the icon scaled down"
