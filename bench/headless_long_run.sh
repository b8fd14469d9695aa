#!/usr/bin/env bash
# The cost of long headless runs: the wall time of bot runs of 1000, 2000, 4000 and 8000 seconds of
# game time (each should take about twice the one before: a frame costs the same however long the
# run has lasted), then the resident memory every 100 games over GAMES (default 1000) whole games in
# one launch (it should stay flat). Run after an optimised build:
#   bash bench/headless_long_run.sh [build/release] [GAMES]
# Installs what it needs (scripts/bench-packages.txt: /usr/bin/time, bc).
set -euo pipefail
bash "$(dirname "${BASH_SOURCE[0]}")/../scripts/deps.sh" --list "$(dirname "${BASH_SOURCE[0]}")/../scripts/bench-packages.txt"
build=${1:-build/release}
games=${2:-1000}
game=$build/desktop/quill-block-puzzle
soak=$build/tests/qbp_soak
assets=$build/assets
for program in "$game" "$soak"; do
    [ -x "$program" ] || { echo "build the game and its tests first: $program is missing" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for seconds in 1000 2000 4000 8000; do
    /usr/bin/time -f '%e %M' -o "$work/time" "$game" --headless --autoplay --seed 7 --seconds "$seconds" \
        --data-dir "$work/data-$seconds" --resources "$assets" >"$work/out"
    read -r wall kilobytes <"$work/time"
    printf -- '--seconds %-5s wall %6.2f s   peak RSS %6.1f MB   %s\n' "$seconds" "$wall" \
        "$(echo "$kilobytes / 1024" | bc -l)" "$(tail -n 1 "$work/out")"
done
echo "$games games in one launch:"
"$soak" "$games" "$work/data-games" "$assets" "$games"
