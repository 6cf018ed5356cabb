#!/bin/sh
# Builds the game and starts it in a window. Extra arguments go to the game (see README.md).
# As root it installs the Debian packages it needs; otherwise it tells you the apt-get line.
set -eu
cd "$(dirname "$0")/.."
PACKAGES="build-essential cmake libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libpugixml-dev libpng-dev"
. scripts/packages.sh
ensure_packages

# BUILD and JOBS may be set to build elsewhere or with fewer cores.
BUILD="${BUILD:-build/play}"
JOBS="${JOBS:-$(nproc)}"

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFOOTCLINIC_TESTS=OFF -DFOOTCLINIC_BENCH=OFF
cmake --build "$BUILD" --target footclinic -j "$JOBS"
exec "$BUILD"/desktop/footclinic "$@"
