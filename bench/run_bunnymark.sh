#!/bin/sh
# Our bunnymark against SDL's own testsprite2 (Debian's libsdl2-tests), under Xvfb, on SDL's OpenGL and
# software renderers, at 1000 and 10000 sprites. Both run the same way: an 800x600 window, the same 32x32
# picture (testsprite2's icon.bmp, its colour key made transparent, as a PNG for ours) moving a pixel a
# frame, vsync off, SDL's render batching on, nearest sampling (testsprite2's default; ours picks it for
# sprites drawn one texel to a pixel), the same number of frames. They run as
# interleaved pairs; each pair prints its ratio (ours / theirs in ms per frame; below 1 we are faster),
# then the median of each renderer and count.
#   bench/run_bunnymark.sh [BUILD_DIR] [PAIRS] [SECONDS]
# BUILD_DIR defaults to the README's build folder. testsprite2 never stops by itself and logs its frame
# rate every 5 s: it runs SECONDS (default 11), the first report is dropped, and ours then draws as many
# frames as the reports it kept counted, after a warm-up of its own.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
pairs=${2:-3}
seconds=${3:-11}
renderers=${RENDERERS:-"opengl software"}
counts=${COUNTS:-"1000 10000"}
bunnymark="$build/bench/bunnymark"
testsprite=/usr/libexec/installed-tests/SDL2/testsprite2

[ -x "$bunnymark" ] || { echo "run_bunnymark: no $bunnymark (build the bunnymark target)" >&2; exit 1; }
[ -x "$testsprite" ] || { echo "run_bunnymark: no $testsprite (apt-get install libsdl2-tests)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "run_bunnymark: no xvfb-run (apt-get install xvfb)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "run_bunnymark: no python3 (apt-get install python3)" >&2; exit 1; }

xvfb() { xvfb-run -a -s "-screen 0 1024x768x24" "$@"; }

# Frames per second over the reports after the first, and how many frames those reports covered.
theirs() {
    (cd "$(dirname "$testsprite")" &&
        SDL_RENDER_BATCHING=1 SDL_RENDER_SCALE_QUALITY=nearest xvfb timeout -s INT "$seconds" \
            "$testsprite" --renderer "$1" --geometry 800x600 "$2" 2>&1) |
        sed -n 's/.*INFO: \([0-9.]*\) frames per second.*/\1/p' |
        awk 'NR > 1 { sum += $1; k++ } END { if (k) printf "%.3f %d\n", sum / k, sum * 5 }'
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
results="$work/results"
sprite="$work/icon.png"

# icon.bmp (4 bits a pixel, bottom row first) to an RGBA PNG; like testsprite2, the colour of the top
# left pixel is transparent.
python3 - "$(dirname "$testsprite")/icon.bmp" "$sprite" <<'EOF'
import struct, sys, zlib
bmp = open(sys.argv[1], "rb").read()
offset, = struct.unpack("<I", bmp[10:14])
header, = struct.unpack("<I", bmp[14:18])
width, height = struct.unpack("<ii", bmp[18:26])
bits, = struct.unpack("<H", bmp[28:30])
assert bits == 4 and height > 0, "run_bunnymark: expected a 4-bit bottom-up icon.bmp"
palette = bmp[14 + header:offset]
row_bytes = (width * bits + 31) // 32 * 4
rows = []
for r in range(height):
    row = bmp[offset + r * row_bytes:offset + (r + 1) * row_bytes]
    rows.append([(row[x // 2] >> 4) if x % 2 == 0 else (row[x // 2] & 15) for x in range(width)])
rows.reverse()
key = rows[0][0]
raw = b""
for row in rows:
    raw += b"\0" + b"".join(bytes((palette[i * 4 + 2], palette[i * 4 + 1], palette[i * 4], 0 if i == key else 255))
                            for i in row)
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
open(sys.argv[2], "wb").write(png)
EOF

for renderer in $renderers; do
    for n in $counts; do
        i=1
        while [ "$i" -le "$pairs" ]; do
            set -- $(theirs "$renderer" "$n")
            fps=${1:-}
            frames=${2:-0}
            [ "$frames" -gt 0 ] || { echo "run_bunnymark: testsprite2 $renderer $n: no frame rate" >&2; exit 1; }
            line=$(xvfb "$bunnymark" --renderer "$renderer" --counts "$n" --frames "$frames" --image "$sprite" 2>&1 |
                grep '^bunnymark:' | tail -n 1)
            ours=$(echo "$line" | sed -n 's/.*: \([0-9.]*\) ms\/frame.*/\1/p')
            [ -n "$ours" ] || { echo "run_bunnymark: bunnymark $renderer $n: no figure ($line)" >&2; exit 1; }
            awk -v r="$renderer" -v n="$n" -v i="$i" -v f="$frames" -v ours="$ours" -v fps="$fps" 'BEGIN {
                t = 1000 / fps
                printf "%-8s %6d sprites, pair %d, %d frames: bunnymark %.3f ms, testsprite2 %.3f ms, ratio %.2f\n",
                       r, n, i, f, ours, t, ours / t
            }'
            awk -v ours="$ours" -v fps="$fps" -v key="$renderer $n" \
                'BEGIN { printf "%s %.4f\n", key, ours * fps / 1000 }' >>"$results"
            i=$((i + 1))
        done
    done
done

echo "median ratio (bunnymark / testsprite2):"
for renderer in $renderers; do
    for n in $counts; do
        grep "^$renderer $n " "$results" | awk '{ print $3 }' | sort -n |
            awk -v r="$renderer" -v n="$n" '{ v[NR] = $1 } END {
                m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                printf "  %-8s %6d sprites: %.2f over %d pairs\n", r, n, m, NR
            }'
    done
done
