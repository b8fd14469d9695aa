#!/usr/bin/env bash
# Builds the game and runs it: in a window where there is a display, otherwise a headless demo
# in which the bot plays one game and its frames land as PNG files.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/deps.sh

if [ ! -f build/release/build.ninja ]; then
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build/release -j "${QBP_JOBS:-$(nproc)}"

game=build/release/desktop/quill-block-puzzle
if [ ! -x "$game" ]; then
    echo "The build did not produce $game." >&2
    exit 1
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$game" "$@"
fi
frames=build/demo-frames
echo "No display found: running a headless demo instead; the bot plays one game and its frames go to $frames/."
# The demo keeps its own data directory, so it never touches a player's saved game or best score.
rm -rf build/demo-data "$frames"
exec "$game" --headless --autoplay --seed 7 --data-dir build/demo-data --screenshot-dir "$frames" \
    --screenshot-every 30 "$@"
