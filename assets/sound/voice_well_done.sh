# The praise voice "Well done!", read by a real speaker's synthetic voice and lifted to a warm
# cheer: its pitch raised 4 semitones and its range around the median widened 3 times.
render() {
    speak "$1" "Well done!" 4 3
}
