# A block is set down where it fits: a solid wooden thock (about 150 ms).
render() {
    sox -n -r $RATE -c 1 low.wav synth 0.15 sine 210/120 fade l 0.001 0.15 0.148
    sox -n -r $RATE -c 1 wood.wav synth 0.06 sine 640 sine mix 1530 fade l 0.001 0.06 0.058 gain -6
    sox -n -r $RATE -c 1 hit.wav synth 0.02 brownnoise lowpass 1800 fade l 0 0.02 0.019 gain -3
    mix "$1" low.wav wood.wav hit.wav
}
