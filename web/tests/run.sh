#!/bin/sh
# The browser tests as one ctest test: builds the web target, installs the drivers from the lock file
# when they are missing (playwright-core, puppeteer-core, selenium-webdriver), and runs web/tests
# (tests/run.mjs: Chromium, Firefox and WebKit, the files side by side) against Debian's browsers.
# Exits 77 (skipped) without emscripten, Node.js, npm or any of the three browsers, or with a
# Node.js older than the locked drivers need; a single missing browser is skipped inside the run.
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
if [ -z "${FOOTCLINIC_CHROMIUM:-}" ] && ! command -v chromium >/dev/null 2>&1 &&
    ! command -v firefox-esr >/dev/null 2>&1 && ! command -v WebKitWebDriver >/dev/null 2>&1; then
    echo "skipped: no browser (apt-get install chromium firefox-esr webkit2gtk-driver)"
    exit 77
fi
if [ ! -f /usr/include/stb/stb_image.h ]; then
    echo "skipped: no stb_image.h (apt-get install libstb-dev)"
    exit 77
fi
# The Node.js major version that the locked drivers state they need (their "engines" in the lock
# file); a minor one older than theirs only warns.
DRIVERS="playwright-core puppeteer-core selenium-webdriver"
if ! node -e '
const lock = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
const major = Number(process.versions.node.split(".")[0]);
for (const name of process.argv.slice(2)) {
    const p = lock.packages["node_modules/" + name];
    const need = (p.engines && p.engines.node) || "";
    const m = /^>=\s*(\d+)/.exec(need);
    if (m && major < +m[1]) {
        console.log(`skipped: Node.js ${process.versions.node} is older than the Node.js ${need} that ` +
                    `${name} ${p.version} (web/package-lock.json) needs`);
        process.exit(1);
    }
}' "$web/package-lock.json" $DRIVERS; then
    exit 77
fi
JOBS="${JOBS:-4}" "$root/scripts/web.sh" --build-only "$build" >"$build.log" 2>&1 || {
    cat "$build.log"
    echo "the web build failed"
    exit 1
}
# The drivers as locked (no browser download: the tests drive Debian's browsers), again when one in
# node_modules is another version.
if ! node -e '
const fs = require("fs");
const lock = JSON.parse(fs.readFileSync(process.argv[1] + "/package-lock.json", "utf8"));
for (const name of process.argv.slice(2)) {
    let have = "";
    try { have = JSON.parse(fs.readFileSync(`${process.argv[1]}/node_modules/${name}/package.json`, "utf8")).version; } catch (e) {}
    if (have !== lock.packages["node_modules/" + name].version) process.exit(1);
}' "$web" $DRIVERS; then
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
fi
export FOOTCLINIC_PAGE="$build/page"
export FOOTCLINIC_PROGRAM="$program"
export FOOTCLINIC_SHOTS="$build/screenshots"
cd "$web"
# The browsers' throwaway profiles go in a folder of this run's, removed with all in it at the end,
# since a browser may still be writing its profile as its test process ends.
TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/footclinic-browsers-XXXXXX")
export TMPDIR
status=0
node tests/run.mjs || status=$?
rm -rf "$TMPDIR"
exit "$status"
