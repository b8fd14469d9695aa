#!/usr/bin/env bash
# The soak: scripts/soak.sh GAMES
# The bot plays GAMES whole games headless through the touch path and every screen it can get
# through, in the build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer, going to
# the background once a game and closing and relaunching the game every few games over one data
# directory (tests/soak/SoakRunner.cpp). The first sanitizer report, a leak at the end, a stuck bot or
# a failed save fails it. Prints the resident memory every 100 games and games per second at the end.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
games=${1:-}
if ! [[ "$games" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/soak.sh GAMES   (GAMES a whole number above 0)" >&2
    exit 2
fi
bash scripts/deps.sh

configure() { # dir, extra cmake arguments...
    local dir=$1; shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    fi
}
# The game's resources come from the optimised build, as for the sanitizer tests.
configure build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "${QBP_JOBS:-$(nproc)}" --target qbp_assets >/dev/null
configure build/asan -DCMAKE_BUILD_TYPE=Debug -DQBP_SANITIZE=ON -DQBP_ASSET_ROOT="$root/build/release/assets"
cmake --build build/asan -j "${QBP_JOBS:-$(nproc)}" --target qbp_soak >/dev/null

data=$(mktemp -d "${TMPDIR:-/tmp}/qbp-soak-XXXXXX")
trap 'rm -rf "$data"' EXIT
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
echo "== soak: $games games under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer"
if ! build/asan/tests/qbp_soak "$games" "$data" "$root/build/release/assets"; then
    echo "soak: FAILED (see the report above)" >&2
    exit 1
fi
echo "soak: $games games passed"
