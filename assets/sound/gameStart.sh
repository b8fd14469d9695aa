# The game starts: a short, upbeat rising jingle (about 1 s).
render() {
    local parts=() i=0
    for step in "0:G5:0.3" "0.11:C6:0.3" "0.22:E6:0.3" "0.33:G6:0.65"; do
        IFS=: read -r at n len <<<"$step"
        pluck "n$i.wav" "$len" "$(note $n)"
        place "p$i.wav" "$at" "n$i.wav"
        parts+=("p$i.wav")
        i=$((i + 1))
    done
    bell top.wav 0.6 "$(note C7)" -8
    place topp.wav 0.33 top.wav
    mix dry.wav "${parts[@]}" topp.wav
    sox dry.wav "$1" reverb 20 50 50 trim 0 1.05 fade t 0 1.05 0.2
}
