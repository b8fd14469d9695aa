# The game is over: a gentle descending phrase, soft and not harsh (about 1.7 s).
render() {
    local parts=() i=0
    for step in "0:G5:0.5" "0.28:E5:0.5" "0.56:C5:0.5" "0.84:G4:0.85"; do
        IFS=: read -r at n len <<<"$step"
        local f
        f=$(note $n)
        sox -n -r $RATE -c 1 "n$i.wav" synth "$len" triangle "$f" sine mix "$(awk -v f="$f" 'BEGIN{print f/2}')" \
            lowpass 2500 fade h 0.01 "$len" "$(awk -v d="$len" 'BEGIN{print d*0.8}')"
        place "p$i.wav" "$at" "n$i.wav"
        parts+=("p$i.wav")
        i=$((i + 1))
    done
    mix dry.wav "${parts[@]}"
    sox dry.wav "$1" reverb 35 50 70 trim 0 1.75 fade t 0 1.75 0.3
}
