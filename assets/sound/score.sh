# A coin-like score blip (preloaded by the game; kept for completeness).
render() {
    sox -n -r $RATE -c 1 a.wav synth 0.07 square "$(note B5)" lowpass 5000 fade t 0.002 0.07 0.01 gain -8
    sox -n -r $RATE -c 1 b.wav synth 0.22 square "$(note E6)" lowpass 5000 fade l 0.002 0.22 0.2 gain -8
    place bp.wav 0.07 b.wav
    mix "$1" a.wav bp.wav
}
