# The game restarts from the pause popup: a quick rewind swoosh that turns upward (about 0.5 s).
render() {
    sox -n -r $RATE -c 1 sweep.wav synth 0.45 sine 1400/300 tremolo 22 60 fade t 0.02 0.45 0.15 gain -4
    sox -n -r $RATE -c 1 rise.wav synth 0.16 sine 350/1100 fade h 0.01 0.16 0.08 gain -2
    place risep.wav 0.34 rise.wav
    sox -n -r $RATE -c 1 air.wav synth 0.5 pinknoise band 2000 1500 fade t 0.2 0.5 0.25 gain -10
    mix "$1" sweep.wav risep.wav air.wav
}
