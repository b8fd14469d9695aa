# Small sox helpers shared by the sound recipes under assets/sound/. Every helper writes a 48 kHz
# mono WAV unless it says otherwise; times are in seconds, pitches in Hz or note names (sox: %-n).
RATE=48000
SOUND_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# speak OUT TEXT RAISE WIDEN: TEXT read by Festival's HTS voice of a US English woman (trained on a
# real speaker, so its formant transitions are natural), with its pitch raised by RAISE semitones
# and its range around the median widened WIDEN times by lift_pitch.praat, which keeps the formants.
# A gentle 2:1 compressor that looks 2 ms ahead brings the plosives' peaks within 13 dB of the
# loudness, so the level step reaches -14 LUFS by plain gain. The speech is then cut at its first
# and last sound, given 4 ms and 30 ms fades so neither end clicks, and padded with true silence.
# Both tools give the same samples for the same text on every run.
speak() {
    printf '%s\n' "$2" | text2wave -eval '(voice_cmu_us_slt_arctic_hts)' -o "$PWD/spoken.wav"
    praat --run "$SOUND_TOOLS/lift_pitch.praat" "$PWD/spoken.wav" "$PWD/lifted.wav" "$3" "$4"
    sox lifted.wav -r $RATE -c 1 -e floating-point -b 32 trimmed.wav highpass 90 gain -n -3 \
        compand 0.0005,0.12 3:-60,-60,-18,-18,0,-9 0 -20 0.002 \
        silence 1 0.005 0.3% reverse silence 1 0.005 0.3% reverse
    sox trimmed.wav -e floating-point -b 32 "$1" fade h 0.004 -0 0.03 pad 0.01 0.05
    rm -f spoken.wav lifted.wav trimmed.wav
}

# pluck OUT DURATION FREQ [LEVEL]: a soft plucked tone (sine plus a quiet octave) that dies away;
# its 8 ms onset is smooth, so it does not click.
pluck() {
    sox -n -r $RATE -c 1 "$1" synth "$2" sine "$3" sine mix "$(awk -v f="$3" 'BEGIN{print f*2}')" \
        fade h 0.008 fade l 0 "$2" "$(awk -v d="$2" 'BEGIN{print d-0.01}')" gain "${4:-0}"
}

# bell OUT DURATION FREQ [LEVEL]: a bright chime with an inharmonic upper partial.
bell() {
    local f=$3
    sox -n -r $RATE -c 1 "$1.a.wav" synth "$2" sine "$f" fade l 0.002 "$2" "$(awk -v d="$2" 'BEGIN{print d-0.003}')"
    sox -n -r $RATE -c 1 "$1.b.wav" synth "$2" sine "$(awk -v f="$f" 'BEGIN{print f*2.76}')" \
        fade l 0.002 "$2" "$(awk -v d="$2" 'BEGIN{print d*0.6}')" gain -12
    sox -n -r $RATE -c 1 "$1.c.wav" synth "$2" sine "$(awk -v f="$f" 'BEGIN{print f*5.4}')" \
        fade l 0.001 "$2" "$(awk -v d="$2" 'BEGIN{print d*0.3}')" gain -20
    sox -m "$1.a.wav" "$1.b.wav" "$1.c.wav" "$1" gain "${4:-0}"
    rm -f "$1.a.wav" "$1.b.wav" "$1.c.wav"
}

# place OUT START IN: IN delayed by START seconds (for mixing events with sox -m).
place() {
    sox "$3" "$1" pad "$2"
}

# mix OUT IN...: the inputs mixed (sox scales each by 1/n, so nothing clips), kept as float; the
# level step of make_sound.sh sets the loudness afterwards.
mix() {
    local out=$1
    shift
    if [ $# -eq 1 ]; then
        sox "$1" -e floating-point -b 32 "$out"
    else
        sox -m "$@" -e floating-point -b 32 "$out"
    fi
}

# note NAME: prints the frequency of a note name such as C4 (middle C) or F#5.
note() {
    awk -v n="$1" 'BEGIN {
        split("C C# D D# E F F# G G# A A# B", names, " ")
        name = substr(n, 1, length(n) - 1); octave = substr(n, length(n)) + 0
        for (i = 1; i <= 12; i++) if (names[i] == name) idx = i - 1
        midi = 12 * (octave + 1) + idx
        printf "%.3f", 440 * 2 ^ ((midi - 69) / 12) }'
}

# sequence OUT EVENTS: renders a list of "START FILE" lines (mono WAVs, any order, may overlap) into
# one mono float WAV. Events are dealt onto as few non-overlapping lanes as needed; each lane is
# built by concatenation with silence between its events, then the lanes are summed. This keeps the
# temporary files small even for a long piece with many events.
sequence() {
    local out=$1 events=$2
    local -a lane_end=() lane_parts=()
    local start file length lane gap n=0
    while read -r start file; do
        [ -z "$start" ] && continue
        length=$(soxi -D "$file")
        lane=-1
        for i in "${!lane_end[@]}"; do
            if awk -v s="$start" -v e="${lane_end[$i]}" 'BEGIN{exit !(s >= e)}'; then
                lane=$i
                break
            fi
        done
        if [ "$lane" -lt 0 ]; then
            lane=${#lane_end[@]}
            lane_end[lane]=0
            lane_parts[lane]=""
        fi
        gap=$(awk -v s="$start" -v e="${lane_end[$lane]}" 'BEGIN{printf "%.6f", s - e}')
        if awk -v g="$gap" 'BEGIN{exit !(g > 0)}'; then
            n=$((n + 1))
            sox -n -r $RATE -c 1 -e floating-point -b 32 "gap$n.wav" trim 0 "$gap"
            lane_parts[lane]+=" gap$n.wav"
        fi
        n=$((n + 1))
        sox "$file" -r $RATE -c 1 -e floating-point -b 32 "ev$n.wav"
        lane_parts[lane]+=" ev$n.wav"
        lane_end[lane]=$(awk -v s="$start" -v l="$length" 'BEGIN{printf "%.6f", s + l}')
    done < <(sort -g "$events")
    local -a lanes=()
    for i in "${!lane_parts[@]}"; do
        # shellcheck disable=SC2086
        sox ${lane_parts[$i]} "lane$i.wav"
        lanes+=("lane$i.wav")
    done
    # events are quiet enough to be summed at full level, which keeps the balance between parts
    local -a args=()
    for lane_file in "${lanes[@]}"; do
        args+=(-v 1 "$lane_file")
    done
    if [ ${#lanes[@]} -eq 1 ]; then
        sox "${lanes[0]}" -e floating-point -b 32 "$out"
    else
        sox -m "${args[@]}" -e floating-point -b 32 "$out"
    fi
}
