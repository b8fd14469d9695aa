# Lines are cleared (also the star burst of a won block style): a bright, sparkling chime that rises
# over a quick arpeggio (about 0.75 s).
render() {
    local parts=() i=0 start
    for n in C6 E6 G6 C7; do
        bell "b$i.wav" 0.55 "$(note $n)" -2
        start=$(awk -v i=$i 'BEGIN{print i*0.055}')
        place "p$i.wav" "$start" "b$i.wav"
        parts+=("p$i.wav")
        i=$((i + 1))
    done
    sox -n -r $RATE -c 1 shimmer.wav synth 0.5 sine 5200 sine mix 6900 tremolo 28 80 fade t 0.02 0.5 0.4 gain -22
    place shimmer_p.wav 0.12 shimmer.wav
    mix dry.wav "${parts[@]}" shimmer_p.wav
    sox dry.wav "$1" reverb 25 50 60 pad 0 0.05 trim 0 0.78 fade t 0 0.78 0.12
}
