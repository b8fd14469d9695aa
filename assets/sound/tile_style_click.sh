# A block style is chosen: a light, clear selection ding (unlike the wooden button tap).
render() {
    bell a.wav 0.4 "$(note E6)"
    bell b.wav 0.35 "$(note B6)" -5
    place bp.wav 0.05 b.wav
    mix "$1" a.wav bp.wav
}
