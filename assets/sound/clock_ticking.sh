# The "CONTINUE?" countdown: a clock that ticks once a second. Exactly two seconds long (tick at 0 s,
# a slightly lower tock at 1 s), so the loop keeps the beat. Kept a little below the effects.
TARGET_LUFS=-17
render() {
    sox -n -r $RATE -c 1 tick.wav synth 0.03 sine 2600 sine mix 4100 fade l 0.0005 0.03 0.029
    sox -n -r $RATE -c 1 tock.wav synth 0.035 sine 2000 sine mix 3300 fade l 0.0005 0.035 0.034
    sox -n -r $RATE -c 1 wood.wav synth 0.02 pinknoise highpass 2500 fade l 0 0.02 0.019 gain -6
    mix t1.wav tick.wav wood.wav
    mix t2.wav tock.wav wood.wav
    place t2p.wav 1.0 t2.wav
    mix both.wav t1.wav t2p.wav
    # pad with silence up to exactly 2 s (96000 samples)
    sox both.wav "$1" pad 0 2 trim 0 96000s
}
