#!/usr/bin/env bash
# Peak memory (maximum resident set size) and wall time of one headless bot game, and of a start-up
# that stops after its first frame. Run after an optimised build:
#   bash bench/measure_autoplay_memory.sh [build/release]
# Installs what it needs (scripts/bench-packages.txt: /usr/bin/time, bc).
set -euo pipefail
bash "$(dirname "${BASH_SOURCE[0]}")/../scripts/deps.sh" --list "$(dirname "${BASH_SOURCE[0]}")/../scripts/bench-packages.txt"
build=${1:-build/release}
game=$build/desktop/quill-block-puzzle
[ -x "$game" ] || { echo "build the game first: $game is missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() { # label, arguments...
    local label=$1; shift
    /usr/bin/time -f '%M %e' -o "$work/time" "$game" --data-dir "$work/data-$label" "$@" >"$work/out" 2>&1
    read -r kilobytes seconds <"$work/time"
    printf '%-28s peak RSS %6.1f MB   wall %5.2f s   %s\n' "$label" "$(echo "$kilobytes / 1024" | bc -l)" \
        "$seconds" "$(tail -n 1 "$work/out")"
}

for run in 1 2 3; do
    measure "autoplay game (run $run)" --headless --autoplay --seed 7
done
measure "autoplay with frames" --headless --autoplay --seed 7 --screenshot-dir "$work/frames" --screenshot-every 30
for run in 1 2 3; do
    measure "start-up, 1 frame (run $run)" --headless --frames 1
done
