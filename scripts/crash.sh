#!/bin/sh
# The kill -9 test at length: the game completing levels is killed at KILLS random moments
# (default 1000), and each time the save must be the old file or a whole new one.
#   scripts/crash.sh [KILLS] [SEED]      (default: a seed from the clock)
# A failing run prints its seed; the same seed and count replay the same kill times (near enough:
# the child's pace varies).
# BUILD and JOBS choose the build folder (default build/test) and the build's cores.
set -eu
cd "$(dirname "$0")/.."
KILLS="${1:-1000}"
SEED="${2:-$(date +%s)}"
BUILD="${BUILD:-build/test}"
JOBS="${JOBS:-$(nproc)}"

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target crash_tests crash_child >/dev/null
echo "crash: seed $SEED, $KILLS kills"
if FOOTCLINIC_CRASH_KILLS="$KILLS" FOOTCLINIC_CRASH_SEED="$SEED" "$BUILD/tests/crash/crash_tests" --gtest_brief=1; then
    echo "crash: seed $SEED passed"
else
    echo "crash: FAILED with seed $SEED; replay with: scripts/crash.sh $KILLS $SEED"
    exit 1
fi
