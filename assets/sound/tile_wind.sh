# A block is refused and flies back: a short airy whoosh (about 260 ms).
render() {
    sox -n -r $RATE -c 1 "$1" synth 0.26 pinknoise band 1400 900 fade t 0.09 0.26 0.17 \
        flanger 0 2 0 70 4 sine 50 lin
}
