#!/bin/sh
# The game in a browser: builds the web target with Debian's emscripten and serves the page on
# 127.0.0.1, printing the one address to open. Ctrl+C stops the server.
#   scripts/web.sh [PORT]              build into build/web and serve (PORT 8080 by default)
#   scripts/web.sh --build-only [DIR]  only build, into DIR (build/web by default); the page is DIR/page
# As root it installs the Debian packages it needs; otherwise it tells you the apt-get line. The
# page's XML reader is Debian's pugixml and its WebP decoder Debian's libwebp, built from their
# source packages (apt-get source, once, into build/deb-src).
set -eu
cd "$(dirname "$0")/.."
PACKAGES="cmake make emscripten libstb-dev nodejs dpkg-dev webp lame brotli"
. scripts/packages.sh
ensure_packages
ensure_source pugixml build/deb-src
ensure_source libwebp build/deb-src
PUGIXML_SOURCE="$(ls -d "$PWD"/build/deb-src/pugixml-*/ | tail -n 1)"
WEBP_SOURCE="$(ls -d "$PWD"/build/deb-src/libwebp-*/ | tail -n 1)"

serve=1
if [ "${1:-}" = "--build-only" ]; then
    serve=0
    shift
    BUILD="${1:-build/web}"
else
    BUILD=build/web
    PORT="${1:-8080}"
fi
JOBS="${JOBS:-$(nproc)}"

# Optimised emscripten builds run JS tools that look for their modules here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cmake --preset web -B "$BUILD" -DFOOTCLINIC_PUGIXML_SOURCE="${PUGIXML_SOURCE%/}" \
    -DFOOTCLINIC_WEBP_SOURCE="${WEBP_SOURCE%/}" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
[ "$serve" = 1 ] || exit 0
exec node web/tools/serve.mjs "$BUILD/page" "$PORT"
