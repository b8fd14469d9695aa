#!/usr/bin/env bash
# Makes one MP3 from its recipe: runs the recipe's render function into a 48 kHz WAV, measures its
# loudness (BS.1770, with qbp_assettool), sets it to the recipe's target (keeping the sample peak at
# -1 dBFS or below), and encodes it with LAME.
# Usage: make_sound.sh RECIPE OUT.mp3 ASSETTOOL
set -euo pipefail
recipe=$1
out=$2
tool=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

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
gain=$(awk -v t="$TARGET_LUFS" -v l="$lufs" -v p="$peak" 'BEGIN {
    g = t - l; if (p + g > -1.0) g = -1.0 - p; printf "%.2f", g }')
sox raw.wav -r 44100 -b 16 level.wav gain "$gain" dither -s
sox level.wav -t f32 -r 48000 check.f32
read -r final_lufs final_peak < <("$tool" loudness "$channels" check.f32)
lame --quiet -q 2 -b "$BITRATE" level.wav "$out.tmp"
mv "$out.tmp" "$out"
printf '%s: %.2f s, %s LUFS (target %s), peak %s dBFS\n' "$(basename "$out")" "$(soxi -D level.wav)" \
    "$final_lufs" "$TARGET_LUFS" "$final_peak"
