#!/bin/sh
# The browser tests as one ctest test: builds the web target, installs playwright-core from the
# lock file when it is missing, and runs web/tests with node's test runner against Debian's
# Chromium. Exits 77 (skipped) without emscripten, Node.js, npm or a chromium on the PATH.
#   run.sh PROGRAM BUILD_DIR    PROGRAM: the desktop program, for the headless answers
set -eu
program="$1"
build="$2"
web="$(cd "$(dirname "$0")/.." && pwd)"
root="$(dirname "$web")"
for tool in emcc node npm; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: no $tool (apt-get install emscripten nodejs npm chromium libstb-dev)"
        exit 77
    fi
done
if [ -z "${FOOTCLINIC_CHROMIUM:-}" ] && ! command -v chromium >/dev/null 2>&1; then
    echo "skipped: no chromium on the PATH (apt-get install chromium, or set FOOTCLINIC_CHROMIUM)"
    exit 77
fi
if [ ! -f /usr/include/stb/stb_image.h ]; then
    echo "skipped: no stb_image.h (apt-get install libstb-dev)"
    exit 77
fi
JOBS="${JOBS:-4}" "$root/scripts/web.sh" --build-only "$build" >"$build.log" 2>&1 || {
    cat "$build.log"
    echo "the web build failed"
    exit 1
}
if [ ! -f "$web/node_modules/playwright-core/package.json" ]; then
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
fi
export FOOTCLINIC_PAGE="$build/page"
export FOOTCLINIC_PROGRAM="$program"
export FOOTCLINIC_SHOTS="$build/screenshots"
cd "$web"
exec node --test tests/
