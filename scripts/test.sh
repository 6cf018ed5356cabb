#!/bin/sh
# Builds everything and runs every test with ctest. No display or sound card is needed.
# As root it installs the Debian packages it needs; otherwise it tells you the apt-get line.
set -eu
cd "$(dirname "$0")/.."
PACKAGES="build-essential cmake libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev zlib1g-dev libpugixml-dev libpng-dev openjdk-17-jdk-headless xvfb openbox xdotool x11-utils"
. scripts/packages.sh
ensure_packages

# BUILD and JOBS may be set to build elsewhere or with fewer cores.
BUILD="${BUILD:-build/test}"
JOBS="${JOBS:-$(nproc)}"

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" -j "$JOBS"
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS"
