# A block is picked up: a soft, bubbly pop (about 110 ms).
render() {
    sox -n -r $RATE -c 1 bubble.wav synth 0.11 sine 380/1250 fade h 0.004 0.11 0.07
    sox -n -r $RATE -c 1 click.wav synth 0.006 pinknoise lowpass 3000 fade l 0 0.006 0.005 gain -10
    mix "$1" bubble.wav click.wav
}
