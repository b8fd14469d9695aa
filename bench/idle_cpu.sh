#!/usr/bin/env bash
# Measures what the window loop costs: bench_idle_window runs under Xvfb for SECONDS (10 by
# default) with no input, first idle, then with the board sliding (the usual animation), then with
# all its cells turning (the worst case), and prints the process's CPU time. Goals: under 2 % of one core idle, under 4 ms of CPU per animating frame.
# Usage: bench/idle_cpu.sh [build-dir] [seconds]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/deps.sh" --list "$root/scripts/bench-packages.txt"
build=${1:-$root/build/release}
seconds=${2:-10}
program=$build/bench/bench_idle_window
if [ ! -x "$program" ]; then
    echo "$program is missing: cmake --build $build --target bench_idle_window" >&2
    exit 2
fi
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
export DISPLAY=$display
export SDL_AUDIODRIVER=dummy
# Xvfb has no GPU: SDL's software renderer is what a display-less machine would use anyway.
export SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-software}
idle=$("$program" --seconds "$seconds")
animate=$("$program" --seconds "$seconds" --animate)
rotate=$("$program" --seconds "$seconds" --rotate)
echo "$idle"
echo "$animate"
echo "$rotate"
percent=$(sed -n 's/.*cpu_percent=\([0-9.]*\).*/\1/p' <<<"$idle")
per_frame=$(sed -n 's/.*cpu_ms_per_frame=\([0-9.]*\).*/\1/p' <<<"$animate")
awk -v p="$percent" -v f="${per_frame:-0}" 'BEGIN {
    printf "idle: %.2f %% of one core (goal < 2 %%): %s\n", p, (p < 2 ? "ok" : "over");
    printf "animating (sliding board): %.3f ms CPU per frame (goal < 4 ms): %s\n", f, (f < 4 ? "ok" : "over");
}'
