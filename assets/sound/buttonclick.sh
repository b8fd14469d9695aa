# Every button and toggle: a short, dry wooden tap (about 80 ms).
render() {
    sox -n -r $RATE -c 1 body.wav synth 0.08 sine 820 sine mix 2150 fade l 0.001 0.08 0.078
    sox -n -r $RATE -c 1 knock.wav synth 0.012 pinknoise highpass 1500 lowpass 6000 fade l 0 0.012 0.011 gain -4
    mix "$1" body.wav knock.wav
}
