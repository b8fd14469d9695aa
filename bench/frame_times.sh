#!/usr/bin/env bash
# Frame times of a real game: the desktop program plays a seeded game of FRAMES frames (20000 by
# default) through every screen (--autoplay --visit=all --continue=alternate), every frame drawn by
# SDL's software renderer, and logs each frame's main-thread work (its step and its drawing,
# QBP_FRAME_LOG, desktop/FrameTimeLog.h): headless at the program's 640 × 1136, and in a
# 1080 × 1920 window under Xvfb. Both are second launches (a game in progress, saved by a first
# launch that played the tutorial). Prints for each the median, p99, p99.9 and worst frame, the
# frames over 16.7 ms and the worst five with what they showed and what their thread decoded
# (bench/frame_times_summary.py). Goals: no frame over 16.7 ms; p99 under 4 ms. The windowed run
# takes FRAMES / 60 seconds of real time. Installs what it needs (scripts/bench-packages.txt).
# Usage: bench/frame_times.sh [build-dir] [frames] [headless|window|both]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/deps.sh" --list "$root/scripts/bench-packages.txt"
build=${1:-$root/build/release}
frames=${2:-20000}
which=${3:-both}
program=$build/desktop/quill-block-puzzle
if [ ! -x "$program" ]; then
    echo "$program is missing: cmake --build $build --target quill-block-puzzle" >&2
    exit 2
fi
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
game=(--autoplay --seed 7 --visit=all --continue=alternate --frames "$frames")

# The saved game of a second launch: the tutorial and a few moves, kept on the way out.
"$program" --headless --autoplay --seed 7 --seconds 30 --data-dir "$work/saved" >/dev/null
secondLaunch() { rm -rf "$work/data" && cp -r "$work/saved" "$work/data"; }

if [ "$which" != window ]; then
    secondLaunch
    QBP_FRAME_LOG=$work/headless.log "$program" --headless "${game[@]}" --data-dir "$work/data" >/dev/null
    python3 "$root/bench/frame_times_summary.py" "headless 640x1136" "$work/headless.log"
fi

if [ "$which" != headless ]; then
    # A screen whose usable height makes the game's default window 1080 × 1920 (80 % of 2400).
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1400x2400x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X${display#:}" ] && break
        sleep 0.1
    done
    secondLaunch
    DISPLAY=$display SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software QBP_FRAME_LOG=$work/window.log \
        "$program" "${game[@]}" --data-dir "$work/data" >/dev/null
    python3 "$root/bench/frame_times_summary.py" "window 1080x1920, software renderer" "$work/window.log"
fi
