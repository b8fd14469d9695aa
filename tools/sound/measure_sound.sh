#!/usr/bin/env bash
# Measures built sounds, for comparing a recipe's output before and after a change: length, sample
# peak, loudness (BS.1770), the level of the first and last 5 ms (a click at an end shows as a loud
# edge), and for a voice the pitch median and its 5-95 % range in semitones. With --spectrogram DIR
# it also draws each sound's spectrogram (sox) as DIR/NAME.png.
# Usage: measure_sound.sh ASSETTOOL [--spectrogram DIR] FILE.mp3...
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tool=$1
shift
pictures=
if [ "${1:-}" = --spectrogram ]; then
    pictures=$(cd "$2" && pwd)
    shift 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-22s %6s %8s %8s %8s %8s %8s %8s\n' file seconds "peak dB" LUFS "head dB" "tail dB" "F0 Hz" "range st"
for file in "$@"; do
    name=$(basename "$file" .mp3)
    lame --quiet --decode "$file" "$work/$name.wav"
    sox "$work/$name.wav" -c 1 "$work/mono.wav"
    sox "$work/$name.wav" -t f32 -r 48000 "$work/measure.f32"
    read -r lufs peak < <("$tool" loudness "$(soxi -c "$work/$name.wav")" "$work/measure.f32")
    length=$(soxi -D "$work/mono.wav")
    head=$(sox "$work/mono.wav" -n trim 0 0.005 stats 2>&1 | awk '/RMS lev dB/ {print $4}')
    tail=$(sox "$work/mono.wav" -n trim -0.005 stats 2>&1 | awk '/RMS lev dB/ {print $4}')
    pitch=$(praat --run "$here/pitch_range.praat" "$work/mono.wav" 2>/dev/null || echo "- - - -")
    read -r median _ _ range <<<"$pitch"
    printf '%-22s %6.2f %8s %8s %8s %8s %8s %8s\n' "$name" "$length" "$peak" "$lufs" "$head" "$tail" "$median" "$range"
    if [ -n "$pictures" ]; then
        sox "$work/mono.wav" -n spectrogram -x 600 -y 257 -z 90 -t "$name" -o "$pictures/$name.png"
    fi
done
