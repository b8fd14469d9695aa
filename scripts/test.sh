#!/usr/bin/env bash
# Builds and runs every test twice (an optimised build, then one with AddressSanitizer and
# UndefinedBehaviorSanitizer that stops at the first report), checking the Debian package in between
# (scripts/package.sh --test), then gives each fuzz target a deterministic run (scripts/fuzz.sh),
# then lets the bot play a short soak of 50 games under the sanitizers (scripts/soak.sh), then builds
# the web page and tests it in headless Chromium (scripts/web.sh --test).
# Incremental: a second run rebuilds only what changed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/deps.sh

jobs=${QBP_JOBS:-$(nproc)}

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

echo "== Debian package: lintian, then installed, run and removed in a scratch root"
bash scripts/package.sh --test

echo "== sanitizer build (address, undefined)"
configure build/asan -DCMAKE_BUILD_TYPE=Debug -DQBP_SANITIZE=ON \
    -DQBP_ASSET_ROOT="$root/build/release/assets"
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
(cd build/asan && ctest --output-on-failure -j "$jobs" --timeout 900)

echo "== fuzz targets, a fixed number of runs from a fixed seed"
bash scripts/fuzz.sh --deterministic

echo "== soak, 50 games"
bash scripts/soak.sh 50

echo "== web page (WebAssembly) in headless Chromium"
bash scripts/web.sh --test
echo "== all tests passed"
