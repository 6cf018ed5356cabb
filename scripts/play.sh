#!/bin/sh
# Builds the game and starts it in a window. Extra arguments go to the game (see README.md).
# As root it installs the Debian packages it needs; otherwise it tells you the apt-get line.
# Without a display (no X or Wayland to open the window on) it says so and exits with status 1.
set -eu
cd "$(dirname "$0")/.."

# A display this session can reach: Wayland, or an X server (a local one has its socket). SDL
# would otherwise fall back to drawing nowhere and the game would run unseen.
has_display() {
    [ -n "${SDL_VIDEODRIVER:-}" ] && return 0  # the user chose where the window goes
    [ -n "${WAYLAND_DISPLAY:-}" ] && return 0
    [ -n "${DISPLAY:-}" ] || return 1
    case "$DISPLAY" in
        :*) n="${DISPLAY#:}"; [ -S "/tmp/.X11-unix/X${n%%.*}" ] ;;
        *) return 0 ;;  # a remote or forwarded display (ssh -X): nothing local to look at
    esac
}
if ! has_display; then
    if [ -n "${DISPLAY:-}" ]; then
        echo "play.sh: no display found: no X server answers at DISPLAY=$DISPLAY" >&2
    else
        echo "play.sh: no display found (DISPLAY and WAYLAND_DISPLAY are not set); run it in a desktop" \
             "session, or try the game headless (README.md) or in a browser (scripts/web.sh)" >&2
    fi
    exit 1
fi
PACKAGES="build-essential cmake libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libpugixml-dev libpng-dev"
. scripts/packages.sh
ensure_packages

# BUILD and JOBS may be set to build elsewhere or with fewer cores.
BUILD="${BUILD:-build/play}"
JOBS="${JOBS:-$(nproc)}"

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFOOTCLINIC_TESTS=OFF -DFOOTCLINIC_BENCH=OFF
cmake --build "$BUILD" --target footclinic -j "$JOBS"
exec "$BUILD"/desktop/footclinic "$@"
