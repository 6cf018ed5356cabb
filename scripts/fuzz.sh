#!/bin/sh
# Runs the libFuzzer targets (fuzz/): the save reader, the particle reader and the script parser.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      TARGET: store, particles, script (default all)
# RUNS=N stops each after N executions instead. Needs clang (Debian's clang and libclang-rt-dev).
# Each target's corpus grows in $BUILD/corpus/TARGET, seeded from fuzz/corpus and the real files;
# a crash is written to $BUILD/crashes/TARGET/ and stops the script with status 1.
set -eu
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-60}"
[ $# -gt 0 ] && shift
TARGETS="${*:-store particles script}"
BUILD="${BUILD:-build/fuzz}"
JOBS="${JOBS:-$(nproc)}"

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DFOOTCLINIC_FUZZ=ON -DFOOTCLINIC_SDL=OFF -DFOOTCLINIC_TESTS=OFF -DFOOTCLINIC_BENCH=OFF >/dev/null
for t in $TARGETS; do
    cmake --build "$BUILD" -j "$JOBS" --target "fuzz_$t" >/dev/null
done

status=0
for t in $TARGETS; do
    corpus="$BUILD/corpus/$t"
    crashes="$BUILD/crashes/$t"
    mkdir -p "$corpus" "$crashes"
    case "$t" in
        store) real="tests/engine/data/store" ;;
        particles) real="assets tests/engine/data/particles" ;;
        script) real="desktop/demo" ;;
        *) echo "unknown target $t" >&2; exit 2 ;;
    esac
    seeds="fuzz/corpus/$t"
    for d in $real; do
        [ -d "$d" ] || { echo "fuzz: no seed folder $d for $t" >&2; exit 2; }
        seeds="$seeds $d"
    done
    if [ -n "${RUNS:-}" ]; then limit="-runs=$RUNS"; else limit="-max_total_time=$SECONDS_EACH"; fi
    echo "fuzz: $t ($limit)"
    # shellcheck disable=SC2086
    if ! "$BUILD/fuzz/fuzz_$t" "$limit" -print_final_stats=1 -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="$crashes/" "$corpus" $seeds 2>"$BUILD/fuzz_$t.log"; then
        status=1
        echo "fuzz: $t FAILED; see $BUILD/fuzz_$t.log and $crashes/"
    fi
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$BUILD/fuzz_$t.log" | sed "s/^/fuzz: $t /"
done
exit $status
