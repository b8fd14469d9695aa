#!/usr/bin/env bash
# Makes one MP3 from its recipe: runs the recipe's render function into a 48 kHz WAV, measures its
# loudness (BS.1770, with qbp_assettool), sets it to the recipe's target (keeping the sample peak at
# -1 dBFS or below), and encodes it with LAME. The measured result is printed.
# Usage: make_sound.sh RECIPE OUT.mp3 ASSETTOOL
set -euo pipefail
recipe=$1
out=$2
tool=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Repeatable mode: dither and noise draw from a fixed seed, so the same recipe gives the same file.
export SOX_OPTS="-R"
TARGET_LUFS=-14   # effects and voices; a recipe may set its own
BITRATE=96
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck disable=SC1090
source "$recipe"

render raw.wav
channels=$(soxi -c raw.wav)
sox raw.wav -t f32 -r 48000 measure.f32
read -r lufs peak < <("$tool" loudness "$channels" measure.f32)
# Short transients reach the sample peak long before the target loudness. Such a sound gets up to
# 4 dB more gain through a fast soft limiter instead, which rounds off only its first peaks.
read -r gain limit < <(awk -v t="$TARGET_LUFS" -v l="$lufs" -v p="$peak" 'BEGIN {
    g = t - l; room = -1.0 - p
    if (g <= room) { printf "%.2f 0\n", g }
    else { printf "%.2f 1\n", (g < room + 4 ? g : room + 4) } }')
if [ "$limit" = 1 ]; then
    sox raw.wav -e floating-point -b 32 pushed.wav gain "$gain" compand 0.0005,0.04 6:-60,-60,-7,-7,0,-2.5 0 0 0.001
    read -r pushed_lufs pushed_peak < <(sox pushed.wav -t f32 -r 48000 - | "$tool" loudness "$channels" /dev/stdin)
    trim_gain=$(awk -v t="$TARGET_LUFS" -v l="$pushed_lufs" -v p="$pushed_peak" 'BEGIN {
        g = t - l; if (p + g > -1.0) g = -1.0 - p; printf "%.2f", g }')
    sox pushed.wav -r 44100 -b 16 level.wav gain "$trim_gain" dither -s
else
    sox raw.wav -r 44100 -b 16 level.wav gain "$gain" dither -s
fi
sox level.wav -t f32 -r 48000 check.f32
read -r final_lufs final_peak < <("$tool" loudness "$channels" check.f32)
lame --quiet -q 2 -b "$BITRATE" level.wav "$out.tmp"
mv "$out.tmp" "$out"
printf '%s: %.2f s, %s LUFS (target %s), peak %s dBFS\n' "$(basename "$out")" "$(soxi -D level.wav)" \
    "$final_lufs" "$TARGET_LUFS" "$final_peak"
