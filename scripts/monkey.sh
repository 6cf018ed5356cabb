#!/bin/sh
# The seeded monkey for as long as you like, under AddressSanitizer and UndefinedBehaviorSanitizer:
#   scripts/monkey.sh [SEED] [EVENTS]        (default: a seed from the clock, a million events)
# BUILD and JOBS choose the build folder (default build/asan) and the build's cores. A failing run
# prints its seed; the same seed and count replay the same events.
set -eu
cd "$(dirname "$0")/.."
SEED="${1:-$(date +%s)}"
EVENTS="${2:-1000000}"
BUILD="${BUILD:-build/asan}"
JOBS="${JOBS:-$(nproc)}"

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DFOOTCLINIC_SANITIZE=ON -DFOOTCLINIC_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target monkey_tests >/dev/null

echo "monkey: seed $SEED, $EVENTS events"
if FOOTCLINIC_MONKEY_SEED="$SEED" FOOTCLINIC_MONKEY_EVENTS="$EVENTS" \
    "$BUILD/tests/monkey/monkey_tests" --gtest_brief=1; then
    echo "monkey: seed $SEED passed"
else
    echo "monkey: FAILED with seed $SEED; replay with: scripts/monkey.sh $SEED $EVENTS"
    exit 1
fi
