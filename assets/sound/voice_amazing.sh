# The praise voice "Amazing!" for the biggest clears, read by a real speaker's synthetic voice and
# lifted the most: its pitch raised 5 semitones and its range around the median widened 2.6 times.
render() {
    speak "$1" "Amazing!" 5 2.6
}
