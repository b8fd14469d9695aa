#!/usr/bin/env bash
# Start-up of whole processes, the game beside the bare SDL floor (bench/startup_floor.cpp: load
# bg_game.png, draw it once, quit), RUNS times each (5 by default), taking turns so that a change of
# load hits all of them; prints the median time and peak resident memory of each and the ratio of
# the game's median to the floor's. Time is from the process's start to a presented frame
# (bench/present_clock.c, preloaded, notes each SDL_RenderPresent), not to the process's end, whose
# closing of the audio device and writing out of the settings no player waits for. Two frames of
# the game are timed:
#   first frame: a first launch (no data) to its first frame, the loading screen;
#   board:       a second launch (the data of a game in progress, made once by the bot) to the
#                first frame of the game board, after the loading bar and its fade have taken their
#                designed 1.5 s of real time (app/SceneLoading.h), drawn frame by frame as a window
#                draws them; those 1.5 s are taken off the game's time before the ratio. Beside it,
#                the longest time between two of the game's frames after its first: a frame that
#                stands still (a stall mid-fade) shows there even where the time to the board hides it.
#   headless: bench/startup_game (the desktop program's session, drawn by the software renderer)
#             against startup_floor drawing into a surface;
#   windowed: the desktop program in a window under Xvfb (--frames 1 for the first frame, --seconds
#             1.5 for the board: its last frame) against startup_floor --window, with SDL's software
#             renderer and with its OpenGL one (llvmpipe here).
# Goals: the game within 1.5 times the floor's time; windowed, its peak memory within 25 MiB of
# the floor's. Installs what it needs (scripts/bench-packages.txt: /usr/bin/time, Xvfb).
# Usage: bench/startup.sh [build-dir] [runs]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/deps.sh" --list "$root/scripts/bench-packages.txt"
build=${1:-$root/build/release}
runs=${2:-5}
resources=$build/assets
floor=$build/bench/startup_floor
game=$build/bench/startup_game
program=$build/desktop/quill-block-puzzle
clock=$build/bench/present_clock.so
for file in "$floor" "$game" "$program" "$clock"; do
    if [ ! -e "$file" ]; then
        echo "$file is missing: cmake --build $build" >&2
        exit 2
    fi
done
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

# Runs the command once with bench/present_clock preloaded; appends "first last longest kilobytes"
# to the file $1: the milliseconds from its start to its first and to its last presented frame, the
# longest time between two presented frames, and its peak resident memory.
measure() {
    local out=$1
    shift
    rm -f "$work/presents"
    QBP_PRESENT_LOG=$work/presents LD_PRELOAD=$clock QBP_LAUNCH_NS=$(date +%s%N) \
        /usr/bin/time -f '%M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || {
        echo "failed: $* ($(tail -n 1 "$work/err"))" >&2
        exit 1
    }
    if [ ! -s "$work/presents" ]; then
        echo "no frame presented: $*" >&2
        exit 1
    fi
    echo "$(tail -n 1 "$work/presents") $(cat "$work/time")" >>"$out"
}

median() { # file, column
    sort -n -k "$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}

report() { # label, floor file, game file, first|last (the game's frame), [ms of designed waiting taken off]
    local column=1
    [ "$4" = last ] && column=2
    awk -v label="$1" -v fs="$(median "$2" 1)" -v fm="$(median "$2" 4)" \
        -v gs="$(median "$3" "$column")" -v gm="$(median "$3" 4)" -v wait="${5:-0}" \
        -v longest="$(median "$3" 3)" -v last="$4" 'BEGIN {
        gs -= wait;
        printf "%-34s floor %4.0f ms %6.1f MiB   game %4.0f ms %6.1f MiB   time %.2fx  memory %+.1f MiB",
            label, fs, fm / 1024, gs, gm / 1024, gs / fs, (gm - fm) / 1024;
        if (last == "last") printf "   longest frame %.0f ms", longest;
        printf "\n";
    }'
}

# The loading bar and its fade into the first screen (app/SceneLoading.h).
designedWait=1.5
designedWaitMs=1500
fresh() { rm -rf "$work/data" && mkdir "$work/data"; }
secondLaunch() { rm -rf "$work/data" && cp -r "$work/saved" "$work/data"; }

# The data of a second launch: the bot gets past the tutorial and makes a few moves; the game in
# progress is saved on the way out.
"$program" --headless --autoplay --seconds 30 --seed 7 --data-dir "$work/saved" >/dev/null

for run in $(seq "$runs"); do
    measure "$work/headless-floor" "$floor" "$resources"
    fresh
    measure "$work/headless-game" "$game" "$resources" "$work/data"
    secondLaunch
    measure "$work/headless-board" "$game" "$resources" "$work/data" --board
done
report "headless, first frame" "$work/headless-floor" "$work/headless-game" first
report "headless, board less 1.5 s" "$work/headless-floor" "$work/headless-board" last "$designedWaitMs"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
export DISPLAY=$display
export SDL_AUDIODRIVER=dummy
for driver in software opengl; do
    for run in $(seq "$runs"); do
        SDL_RENDER_DRIVER=$driver measure "$work/$driver-floor" "$floor" "$resources" --window
        fresh
        SDL_RENDER_DRIVER=$driver measure "$work/$driver-game" "$program" --frames 1 --data-dir "$work/data"
        secondLaunch
        SDL_RENDER_DRIVER=$driver measure "$work/$driver-board" "$program" --seconds "$designedWait" \
            --data-dir "$work/data"
    done
    report "windowed $driver, first frame" "$work/$driver-floor" "$work/$driver-game" first
    report "windowed $driver, board less 1.5 s" "$work/$driver-floor" "$work/$driver-board" last "$designedWaitMs"
done
