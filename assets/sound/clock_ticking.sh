# The "CONTINUE?" countdown: a wooden clock that ticks once a second. Exactly two seconds long (a
# tick at 0 s, a slightly lower tock at 1 s), so the loop keeps the beat. A little below the effects.
TARGET_LUFS=-17
render() {
    sox -n -r $RATE -c 1 tick.wav synth 0.07 sine 1900 sine mix 3150 sine mix 950 fade h 0.0005 0.07 0.066
    sox -n -r $RATE -c 1 tock.wav synth 0.075 sine 1500 sine mix 2500 sine mix 750 fade h 0.0005 0.075 0.07
    sox -n -r $RATE -c 1 wood.wav synth 0.015 pinknoise highpass 2000 fade l 0 0.015 0.014 gain -8
    mix t1.wav tick.wav wood.wav
    mix t2.wav tock.wav wood.wav
    place t2p.wav 1.0 t2.wav
    mix both.wav t1.wav t2p.wav
    # pad with silence up to exactly 2 s (96000 samples)
    sox both.wav "$1" pad 0 2 trim 0 96000s
}
