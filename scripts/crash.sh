#!/bin/sh
# The kill -9 test at length: the game completing levels is killed at KILLS random moments
# (default 1000), and each time the save must be the old file or a whole new one.
#   scripts/crash.sh [KILLS]
# BUILD and JOBS choose the build folder (default build/test) and the build's cores.
set -eu
cd "$(dirname "$0")/.."
KILLS="${1:-1000}"
BUILD="${BUILD:-build/test}"
JOBS="${JOBS:-$(nproc)}"

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target crash_tests crash_child >/dev/null
FOOTCLINIC_CRASH_KILLS="$KILLS" "$BUILD/tests/crash/crash_tests" --gtest_brief=1
