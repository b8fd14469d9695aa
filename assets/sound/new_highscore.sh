# A new best score: a small brass-like fanfare with sparkles on top (about 1.5 s).
render() {
    local parts=() i=0
    for step in "0:C5:0.16" "0.16:C5:0.12" "0.28:E5:0.12" "0.40:G5:0.9"; do
        IFS=: read -r at n len <<<"$step"
        local f
        f=$(note $n)
        sox -n -r $RATE -c 1 "n$i.wav" synth "$len" sawtooth "$f" sawtooth mix "$(awk -v f="$f" 'BEGIN{print f*1.004}')" \
            lowpass 2600 fade t 0.015 "$len" 0.08
        place "p$i.wav" "$at" "n$i.wav"
        parts+=("p$i.wav")
        i=$((i + 1))
    done
    # the held chord under the last note
    for n in E5 C5; do
        sox -n -r $RATE -c 1 "h$i.wav" synth 0.9 sawtooth "$(note $n)" lowpass 2000 fade t 0.03 0.9 0.3 gain -6
        place "p$i.wav" 0.40 "h$i.wav"
        parts+=("p$i.wav")
        i=$((i + 1))
    done
    for step in "0.45:C7" "0.6:G7" "0.75:E7" "0.9:C8"; do
        IFS=: read -r at n <<<"$step"
        bell "s$i.wav" 0.4 "$(note $n)" -14
        place "p$i.wav" "$at" "s$i.wav"
        parts+=("p$i.wav")
        i=$((i + 1))
    done
    mix dry.wav "${parts[@]}"
    sox dry.wav "$1" reverb 30 50 60 trim 0 1.55 fade t 0 1.55 0.3
}
