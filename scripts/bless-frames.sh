#!/usr/bin/env bash
# Makes the reference pictures of tests/reference/ again after an intended change to what the player
# sees, so that the change is one reviewed commit: builds the optimised build, runs its frame tests
# (every test that compares with references has "Frames" in its name) with QBP_BLESS_FRAMES=1 (each
# comparison writes its frame as the reference where a pixel differs), removes the references no
# test compares with any more, and prints which pictures changed.
# The references are made with the Debian packages scripts/deps.sh installs (SDL2 and its software
# renderer, SDL2_ttf with FreeType, the fonts, libpng and zlib); other versions draw other pixels.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/deps.sh

jobs=${QBP_JOBS:-$(nproc)}
[ -f build/release/build.ninja ] || cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"

log=$(mktemp "${TMPDIR:-/tmp}/qbp-bless-XXXXXX")
trap 'rm -f "$log"' EXIT
results=build/release/bless-tests.log
echo "== the frame tests, blessing (their output: $results)"
status=0
(cd build/release &&
    QBP_BLESS_FRAMES=1 QBP_BLESS_LOG="$log" ctest -R Frames -j "$jobs" --timeout 600 --output-on-failure) \
    >"$results" 2>&1 || status=$?
tail -n 3 "$results"

echo "== references written"
changed=$(grep '^changed ' "$log" | sed 's/^changed //' | sort || true)
if [ -z "$changed" ]; then
    echo "  none"
else
    echo "$changed" | sed 's/^/  /'
    # The tests write with libpng's best compression; optipng's trials of filters and zlib settings
    # take a few percent more off. Lossless, and the same bytes for the same pixels and optipng.
    echo "$changed" | sed 's/ (.*$//' | sort -u | while IFS= read -r name; do
        picture=tests/reference/$name.png # the frame hashes' text file is not one
        [ ! -f "$picture" ] || optipng -o2 -quiet -- "$picture"
    done
fi

if [ "$status" -ne 0 ]; then
    # A test that stopped early compared only some of its frames: which references are stale is
    # not known, so none is removed.
    echo "some tests failed (see $results); stale references are left in place" >&2
    grep -E '^\s*[0-9]+ - ' "$results" >&2 || true
else
    echo "== stale references removed"
    removed=0
    while IFS= read -r -d '' picture; do
        name=${picture#tests/reference/}
        name=${name%.png}
        if ! grep -qxF "seen $name" "$log"; then
            rm -- "$picture"
            echo "  $name"
            removed=1
        fi
    done < <(find tests/reference -name '*.png' -print0 2>/dev/null)
    [ "$removed" -eq 1 ] || echo "  none"
fi

echo "== tests/reference against the last commit"
git status --short -- tests/reference
bytes=$(find tests/reference -type f -printf '%s\n' | awk '{ total += $1 } END { print total + 0 }')
echo "total size of tests/reference: $((bytes / 1024)) KiB"
# The repository keeps every version of every reference: the pictures stay small.
[ "$bytes" -le $((15 * 1024 * 1024)) ] || echo "warning: tests/reference is over 15 MiB" >&2
exit "$status"
