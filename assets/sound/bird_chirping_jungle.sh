# Background music: a calm garden morning. A soft pad walks through eight chords (8 s each), a
# kalimba plays a sparse pentatonic tune over it, and birds call from the left and the right.
# 64 s long and seamless: every event is laid out twice, one loop apart, and the second loop is
# kept, so whatever rings over the loop's end (pad release, reverb) is already at its start.
TARGET_LUFS=-18
BITRATE=128
LOOP=64

render() {
    local out=$1
    : > pad.txt
    : > tune.txt
    : > birds_l.txt
    : > birds_r.txt

    # --- pad
    local chords=("C3 G3 B3 E4" "A2 E3 G3 C4" "F2 C3 A3 E4" "G2 D3 B3 E4"
                  "E2 G3 B3 C4" "A2 E3 B3 C4" "F2 C3 G3 A3" "G2 D3 G3 B3")
    local i=0 chord args f
    for chord in "${chords[@]}"; do
        args=()
        for n in $chord; do
            f=$(note "$n")
            # two slightly detuned sines per note; the first tone makes the channel, the rest mix in
            if [ ${#args[@]} -eq 0 ]; then args+=(sine "$f"); else args+=(sine mix "$f"); fi
            args+=(sine mix "$(awk -v f="$f" 'BEGIN{print f*1.003}')")
        done
        sox -n -r $RATE -c 1 "chord$i.wav" synth 10.5 "${args[@]}" \
            lowpass 1100 tremolo 0.13 25 fade h 3 10.5 4.5 gain -14
        for copy in 0 1; do
            echo "$(awk -v i=$i -v c=$copy -v l=$LOOP 'BEGIN{print i*8 + c*l}') chord$i.wav" >> pad.txt
        done
        i=$((i + 1))
    done

    # --- kalimba tune: a fixed pseudo-random walk over the pentatonic scale (seeded, so every
    # build makes the same piece)
    local scale=(C5 D5 E5 G5 A5 C6 D6 E6)
    for k in "${!scale[@]}"; do
        pluck "k$k.wav" 1.8 "$(note "${scale[$k]}")" -9
    done
    awk -v l=$LOOP 'BEGIN {
        srand(11); pos = 3
        for (bar = 0; bar < 8; bar++) {
            if (bar == 3 || bar == 7) continue            # let the pad breathe
            for (beat = 0; beat < 8; beat++) {
                if (rand() < 0.38) {
                    pos += int(rand() * 5) - 2; if (pos < 0) pos = 1; if (pos > 7) pos = 6
                    t = bar * 8 + beat + (rand() < 0.3 ? 0.5 : 0)
                    printf "%.3f k%d.wav\n%.3f k%d.wav\n", t, pos, t + l, pos
                }
            }
        }
    }' >> tune.txt

    # --- birds: four calls
    sox -n -r $RATE -c 1 s.wav synth 0.05 sine 3300/4700 fade h 0.005 0.05 0.02
    sox -n -r $RATE -c 1 g.wav synth 0.07 sine 0
    sox s.wav g.wav s.wav g.wav s.wav call0.wav                       # tweet-tweet-tweet
    sox -n -r $RATE -c 1 t.wav synth 0.028 sine 4700/5600 fade h 0.004 0.028 0.01
    sox -n -r $RATE -c 1 tg.wav synth 0.018 sine 0
    sox t.wav tg.wav t.wav tg.wav t.wav tg.wav t.wav tg.wav t.wav tg.wav t.wav tg.wav t.wav call1.wav  # trill
    sox -n -r $RATE -c 1 w1.wav synth 0.22 sine 2300/3200 tremolo 30 20 fade h 0.02 0.22 0.05
    sox -n -r $RATE -c 1 w2.wav synth 0.3 sine 3000/2200 tremolo 30 20 fade h 0.02 0.3 0.12
    sox -n -r $RATE -c 1 wg.wav synth 0.06 sine 0
    sox w1.wav wg.wav w2.wav call2.wav                                 # two-note whistle
    sox -n -r $RATE -c 1 d.wav synth 0.09 sine 5200/3100 fade h 0.004 0.09 0.04
    sox -n -r $RATE -c 1 dg.wav synth 0.1 sine 0
    sox d.wav dg.wav d.wav call3.wav                                    # chirp-chirp down
    for c in 0 1 2 3; do
        sox "call$c.wav" "callq$c.wav" gain -19
    done
    awk -v l=$LOOP 'BEGIN {
        srand(5)
        for (side = 0; side < 2; side++) {
            t = 1.5 + side * 2.7
            while (t < l - 1.5) {
                c = int(rand() * 4)
                file = side == 0 ? "birds_l.txt" : "birds_r.txt"
                printf "%.3f callq%d.wav\n%.3f callq%d.wav\n", t, c, t + l, c > file
                if (rand() < 0.45) {                          # an answer shortly after
                    printf "%.3f callq%d.wav\n%.3f callq%d.wav\n", t + 0.9, c, t + 0.9 + l, c > file
                }
                t += 2.5 + rand() * 4.5
            }
        }
    }'

    sequence pad.wav pad.txt
    sequence tune.wav tune.txt
    sequence birds_l.wav birds_l.txt
    sequence birds_r.wav birds_r.txt
    sox pad.wav pad2.wav remix 1v1 1v1
    sox tune.wav tune2.wav remix 1v0.75 1v1
    sox birds_l.wav bl2.wav remix 1v0.9 1v0.35
    sox birds_r.wav br2.wav remix 1v0.35 1v0.9
    sox -m -v 1 pad2.wav -v 1 tune2.wav -v 1 bl2.wav -v 1 br2.wav -e floating-point -b 32 dry.wav
    sox dry.wav -e floating-point -b 32 wet.wav reverb 45 50 90 100 20
    sox wet.wav "$out" trim "$LOOP" "$LOOP"
}
