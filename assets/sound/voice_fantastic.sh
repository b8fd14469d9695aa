# The praise voice "Fantastic!", read by a real speaker's synthetic voice and lifted to a bright
# call: its pitch raised 5 semitones and its range around the median widened 2.3 times.
render() {
    speak "$1" "Fantastic!" 5 2.3
}
