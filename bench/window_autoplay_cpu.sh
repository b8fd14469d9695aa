#!/usr/bin/env bash
# Measures what the window costs while the bot plays: the desktop program runs windowed under Xvfb
# with --autoplay for SECONDS of game time (6 by default), and the process's CPU time is printed
# beside its wall time. The bot acts between frames; the loop should sleep to each frame as it does
# for any animation, not poll (a polling loop burns about one core: CPU close to wall).
# Usage: bench/window_autoplay_cpu.sh [build-dir] [seconds]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/deps.sh" --list "$root/scripts/bench-packages.txt"
build=${1:-$root/build/release}
seconds=${2:-6}
program=$build/desktop/quill-block-puzzle
if [ ! -x "$program" ]; then
    echo "$program is missing: cmake --build $build --target quill-block-puzzle" >&2
    exit 2
fi
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
data=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$data"' EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
export DISPLAY=$display
export SDL_AUDIODRIVER=dummy
export SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-software}
start=$(date +%s.%N)
times=$( { /usr/bin/env TIMEFORMAT='%U %S' bash -c 'time "$@" >/dev/null' _ \
    "$program" --autoplay --seed 7 --seconds "$seconds" --data-dir "$data"; } 2>&1 | tail -1)
end=$(date +%s.%N)
awk -v t="$times" -v s="$start" -v e="$end" 'BEGIN {
    split(t, a, " "); cpu = a[1] + a[2]; wall = e - s;
    printf "windowed --autoplay: %.2f s CPU in %.2f s wall (%.0f %% of one core)\n", cpu, wall, 100 * cpu / wall;
}'
