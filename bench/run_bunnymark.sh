#!/bin/sh
# Runs our bunnymark and SDL's own testsprite2 at the same sprite counts under Xvfb, both on SDL's
# OpenGL renderer, and prints ms per frame and our/their ratio (below 1: we are faster).
#   bench/run_bunnymark.sh [BUILD_DIR] [FRAMES] [TESTSPRITE_SECONDS]
# testsprite2 never stops by itself (--iterations only fixes its seed and how long sprites move); it
# logs its frame rate every 5 s, so it runs for a while and the reports after the first are averaged.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build/default"}
frames=${2:-1000}
seconds=${3:-21}
counts="1000 10000"
bunnymark="$build/bench/bunnymark"
testsprite=/usr/libexec/installed-tests/SDL2/testsprite2

[ -x "$bunnymark" ] || { echo "run_bunnymark: no $bunnymark (build the bunnymark target)" >&2; exit 1; }
[ -x "$testsprite" ] || { echo "run_bunnymark: no $testsprite (install libsdl2-tests)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "run_bunnymark: no xvfb-run (install xvfb)" >&2; exit 1; }

xvfb() { xvfb-run -a -s "-screen 0 1024x768x24" "$@"; }

for n in $counts; do
    ours=$(xvfb "$bunnymark" --counts "$n" --frames "$frames" 2>&1 | sed -n 's/.*: \([0-9.]*\) ms\/frame.*/\1/p' | tail -n 1)
    fps=$(cd "$(dirname "$testsprite")" && xvfb timeout -s INT "$seconds" "$testsprite" --renderer opengl \
              --geometry 800x600 --iterations "$frames" "$n" 2>&1 |
          sed -n 's/.*INFO: \([0-9.]*\) frames per second.*/\1/p' |
          awk 'NR > 1 { sum += $1; k++ } END { if (k) printf "%.3f", sum / k }')
    if [ -z "$ours" ] || [ -z "$fps" ]; then
        echo "run_bunnymark: $n sprites: no figure (ours '$ours', testsprite2 fps '$fps')" >&2
        exit 1
    fi
    awk -v n="$n" -v ours="$ours" -v fps="$fps" 'BEGIN {
        theirs = 1000 / fps
        printf "%6d sprites: bunnymark %.3f ms/frame, testsprite2 %.3f ms/frame, ratio %.2f\n", n, ours, theirs, ours / theirs
    }'
done
