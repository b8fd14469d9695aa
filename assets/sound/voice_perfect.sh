# The praise voice "Perfect!", read by a real speaker's synthetic voice and lifted to a bright call:
# its pitch raised 5 semitones and its range around the median widened 2.8 times.
render() {
    speak "$1" "Perfect!" 5 2.8
}
