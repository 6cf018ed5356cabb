#!/bin/sh
# Builds everything and runs every test with ctest, the browsers' included. No display or sound
# card is needed. As root it installs the Debian packages it needs (and fetches pugixml's and
# libwebp's source packages for the page); otherwise it tells you the apt-get line.
set -eu
cd "$(dirname "$0")/.."
PACKAGES="build-essential cmake libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev zlib1g-dev libpugixml-dev libpng-dev openjdk-17-jdk-headless xvfb openbox xdotool x11-utils"
# The page and its browser tests: Debian's emscripten, and the three engines the page is tested in
# (Chromium; Firefox ESR; WebKitGTK with its WebDriver, driven through a small Python program)
# with the sound server they play into; Node.js and npm unless a Node.js with its own npm is
# already there. The browser run starts and ends its own X servers and sound server.
PACKAGES="$PACKAGES emscripten libstb-dev chromium dpkg-dev webp lame brotli"
PACKAGES="$PACKAGES firefox-esr webkit2gtk-driver gir1.2-webkit2-4.1 python3-gi pulseaudio"
command -v node >/dev/null 2>&1 || PACKAGES="$PACKAGES nodejs"
command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"
. scripts/packages.sh
ensure_packages
ensure_source pugixml build/deb-src
ensure_source libwebp build/deb-src

# BUILD and JOBS may be set to build elsewhere or with fewer cores.
BUILD="${BUILD:-build/test}"
JOBS="${JOBS:-$(nproc)}"

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" -j "$JOBS"
# The tests and the programs they run keep their temporary files in a folder of this run's, which
# they must leave empty.
TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/footclinic-ctest-XXXXXX")
# Open to pass through, as /tmp is: the store's tests run a save as another user (nobody) in a
# folder of their own inside it.
chmod 711 "$TMPDIR"
export TMPDIR
status=0
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" || status=$?
if [ "$status" -ne 0 ]; then
    echo "test.sh: what the failing tests left (a reference picture's actual look, say) is in $TMPDIR" >&2
    exit "$status"
fi
if [ -n "$(ls -A "$TMPDIR")" ]; then
    echo "test.sh: the tests left these behind in $TMPDIR:" >&2
    ls -lA "$TMPDIR" >&2
    exit 1
fi
rmdir "$TMPDIR"
