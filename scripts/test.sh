#!/usr/bin/env bash
# Builds and runs every test twice (an optimised build, then one with AddressSanitizer and
# UndefinedBehaviorSanitizer that stops at the first report), then gives each fuzz target a short run.
# Incremental: a second run rebuilds only what changed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/deps.sh

jobs=$(nproc)
fuzz_seconds=${QBP_FUZZ_SECONDS:-15}

configure() { # dir, extra cmake arguments...
    local dir=$1; shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja "$@"
    fi
}

echo "== optimised build"
configure build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
(cd build/release && ctest --output-on-failure -j "$jobs" --timeout 600)

echo "== sanitizer build (address, undefined)"
configure build/asan -DCMAKE_BUILD_TYPE=Debug -DQBP_SANITIZE=ON \
    -DQBP_ASSET_ROOT="$root/build/release/assets"
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
(cd build/asan && ctest --output-on-failure -j "$jobs" --timeout 900)

echo "== fuzz targets, ${fuzz_seconds}s each"
configure build/fuzz -DCMAKE_BUILD_TYPE=Release -DQBP_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build/fuzz -j "$jobs" --target fuzzers
for target in build/fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=build/fuzz/corpus/$name
    mkdir -p "$corpus"
    seeds=()
    [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
    echo "-- $name"
    "$target" -max_total_time="$fuzz_seconds" -artifact_prefix="$corpus-" "$corpus" "${seeds[@]}" 2>"$corpus.log" \
        || { tail -n 60 "$corpus.log"; echo "fuzz target $name failed"; exit 1; }
    grep -E '^(stat::number_of_executed_units|Done)' "$corpus.log" | tail -n 1 || true
done
echo "== all tests passed"
