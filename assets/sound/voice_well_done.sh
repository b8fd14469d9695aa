# The praise voice "Well done!", spoken by espeak-ng in a bright female voice, thickened by a light
# chorus, with a little room.
render() {
    espeak-ng -v en-us+f3 -s 145 -p 62 -a 180 -w spoken.wav "Well done!"
    sox spoken.wav -r $RATE -c 1 "$1" gain -8 highpass 120 equalizer 3000 1.2q 3 chorus 0.7 0.9 45 0.3 0.3 2 -s reverb 12 40 30 silence 1 0.01 0.5% reverse silence 1 0.01 0.2% reverse pad 0.01 0.05
}
