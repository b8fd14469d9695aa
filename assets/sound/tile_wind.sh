# A block is refused and flies back: a short airy whoosh (about 260 ms).
render() {
    sox -n -r $RATE -c 1 "$1" synth 0.28 pinknoise band 1200 800 fade h 0.1 0.28 0.16 \
        flanger 0 2 0 70 4 sine 50 lin
}
