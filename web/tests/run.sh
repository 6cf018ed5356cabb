#!/bin/sh
# The browser tests as one ctest test: builds the web target, installs playwright-core from the
# lock file when it is missing, and runs web/tests (tests/run.mjs: one Chromium, the files side by
# side) against Debian's Chromium. Exits 77 (skipped) without emscripten, Node.js, npm or a
# chromium on the PATH, or with a Node.js older than the locked playwright-core needs.
#   run.sh PROGRAM BUILD_DIR    PROGRAM: the desktop program, for the headless answers
set -eu
program="$1"
build="$2"
web="$(cd "$(dirname "$0")/.." && pwd)"
root="$(dirname "$web")"
for tool in emcc node npm cwebp lame brotli; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: no $tool (apt-get install emscripten nodejs npm chromium libstb-dev webp lame brotli)"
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
# The Node.js that the locked playwright-core states it needs (its "engines" in the lock file).
if ! node -e '
const lock = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
const pw = lock.packages["node_modules/playwright-core"];
const need = (pw.engines && pw.engines.node) || "";
const m = /^>=\s*(\d+)(?:\.(\d+))?/.exec(need);
const [major, minor] = process.versions.node.split(".").map(Number);
if (m && (major < +m[1] || (major === +m[1] && minor < +(m[2] || 0)))) {
    console.log(`skipped: Node.js ${process.versions.node} is older than the Node.js ${need} that ` +
                `playwright-core ${pw.version} (web/package-lock.json) needs`);
    process.exit(1);
}' "$web/package-lock.json"; then
    exit 77
fi
JOBS="${JOBS:-4}" "$root/scripts/web.sh" --build-only "$build" >"$build.log" 2>&1 || {
    cat "$build.log"
    echo "the web build failed"
    exit 1
}
# playwright-core as locked (no browser download: the tests drive Debian's Chromium), again when
# the one in node_modules is another version.
locked="$(node -p 'JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).packages["node_modules/playwright-core"].version' "$web/package-lock.json")"
have="$(node -p 'try { JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).version } catch (e) { "" }' "$web/node_modules/playwright-core/package.json")"
if [ "$have" != "$locked" ]; then
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
fi
export FOOTCLINIC_PAGE="$build/page"
export FOOTCLINIC_PROGRAM="$program"
export FOOTCLINIC_SHOTS="$build/screenshots"
cd "$web"
exec node tests/run.mjs
