#!/bin/sh
# CPU the game takes while it sits idle in its window: the title screen, then patient 1's level
# selection, then level 1 waiting for its first tool, each measured over SECONDS once its animations
# have settled, under Xvfb, with the game's own process and the X server's counted apart (a frame
# presented costs the server too), and the game's resident memory at the end of each.
#   bench/idle_cpu.sh [BUILD_DIR] [SECONDS]
# BUILD_DIR defaults to the README's build folder. Needs xvfb and xdotool.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
seconds=${2:-10}
game="$build/desktop/footclinic"

[ -x "$game" ] || { echo "idle_cpu: no $game (build the footclinic target)" >&2; exit 1; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "idle_cpu: no $tool (apt-get install xvfb xdotool)" >&2; exit 1; }
done

work=$(mktemp -d)
display=":$((90 + $$ % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
sleep 1

DISPLAY=$display "$game" --data-dir "$work/data" >"$work/game.log" 2>&1 &
game_pid=$!
sleep 4  # the title has dropped in and the play button slid in

# Clock ticks of user and system time a process has used.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
per_second=$(getconf CLK_TCK)

measure() {
    g0=$(ticks "$game_pid")
    x0=$(ticks "$server")
    sleep "$seconds"
    g1=$(ticks "$game_pid")
    x1=$(ticks "$server")
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status")
    awk -v what="$1" -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v s="$seconds" -v hz="$per_second" -v rss="$rss" 'BEGIN {
        printf "%-16s game %5.1f%% of a core, X server %5.1f%%, game memory %4.0f MB\n", what, 100 * g / hz / s, 100 * x / hz / s, rss / 1024
    }'
}

# A design point (768 x 1024, y up) to a click in the window.
click() {
    window=$(DISPLAY=$display xdotool search --sync --pid "$game_pid" | head -n 1)
    eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")"
    DISPLAY=$display xdotool mousemove --window "$window" \
        "$(awk -v x="$1" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { s = h / 1024; printf "%d", w / 2 + (x - 384) * s }')" \
        "$(awk -v y="$2" -v h="$HEIGHT" 'BEGIN { printf "%d", (1024 - y) * h / 1024 }')" click 1
}

measure "title"
click 455.88 293.36  # play
sleep 2.5
click 187 438  # patient 1
sleep 3
measure "level selection"
click 252.22 50.76  # level 1
sleep 3
measure "level 1 waiting"
