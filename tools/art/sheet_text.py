"""Lettering: praise, titles, the game's title card, and the loading bar. The title card and the bar
make the sheet block_marl_text, so that the loading screen needs it alone besides its background;
draw.py's PLACED puts the words on the sheets of the screens that show them."""

from lettering import fit_size, lettering, lettering_fill
from materials import leaf_shape
from palette import BLOCKS, LEAF, LEAF_DARK, LEAF_LIGHT, OUTLINE, WOOD, WOOD_LIGHT, darker, lighter
from svg import Svg, f, path, rect, star_points


def word_art(w, h, text, top, bottom, outline=OUTLINE, tilt=-3, sparkles=True):
    """Lively praise lettering: a sunny gradient fill, a white inner rim, a thick brown outline and a
    soft shadow, tilted a little, with sparkles. `text` may hold several lines ("\n")."""
    svg = Svg(w, h)
    lines = text.split("\n")
    size = min(min(fit_size(line, w * 0.8, h * 0.62) for line in lines), h * 0.7 / len(lines))
    pitch = size * 1.02
    first = h / 2 - pitch * (len(lines) - 1) / 2 + size * 0.36
    svg.add('<g transform="rotate(%s %s %s)">' % (f(tilt), f(w / 2), f(h / 2)))
    common = 'font-family="Comfortaa" font-weight="bold" font-size="%s" text-anchor="middle"' % f(size)
    for i, line in enumerate(lines):
        cx, cy = w / 2, first + i * pitch
        grad = svg.linear([(0, top), (1, bottom)])
        svg.add('<text x="%s" y="%s" %s fill="#3b2008" opacity="0.35" stroke="#3b2008" stroke-width="%s" stroke-linejoin="round">%s</text>'
                % (f(cx), f(cy + size * 0.1), common, f(size * 0.34), line))
        svg.add('<text x="%s" y="%s" %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</text>'
                % (f(cx), f(cy), common, outline, outline, f(size * 0.34), line))
        svg.add('<text x="%s" y="%s" %s fill="%s" stroke="#ffffff" stroke-width="%s" stroke-linejoin="round" paint-order="stroke">%s</text>'
                % (f(cx), f(cy), common, grad, f(size * 0.12), line))
        gloss = svg.linear([(0, "#ffffff", 0.75), (0.5, "#ffffff", 0)])
        svg.add('<text x="%s" y="%s" %s fill="%s">%s</text>' % (f(cx), f(cy), common, gloss, line))
    svg.add('</g>')
    if sparkles:
        for sx, sy, sr in ((0.05, 0.2, 0.1), (0.95, 0.24, 0.085), (0.9, 0.84, 0.065)):
            r = min(h, 130) * sr
            svg.add(path(star_points(w * sx, h * sy, r, r * 0.32, 4, 0), "#fff7b0",
                         'stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"' % (outline, f(r * 0.22))))
    return svg


def no_thanks():
    w, h = 220, 50
    svg = Svg(w, h)
    svg.add(lettering("No thanks", w / 2, h / 2 + 11, 32, fill="#ffffff", outline=OUTLINE, stroke=6, shadow=True))
    svg.add('<path d="M34,%s L186,%s" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>' % (f(h - 5), f(h - 5)))
    return svg


def title_text(w, h, text, fill_top="#ffffff", fill_bottom="#ffe7a8"):
    svg = Svg(w, h)
    size = fit_size(text, w * 0.92, h * 0.7)
    grad = svg.linear([(0, fill_top), (1, fill_bottom)])
    svg.add(lettering_fill(text, w / 2, h / 2 + size * 0.36, size, grad))
    return svg


def title_game():
    """The game's logo: "Quill Block Puzzle" on two lines with a quill feather and small blocks."""
    w, h = 500, 260
    svg = Svg(w, h)
    # a few blocks behind the words
    for i, (bx, by, bs, rot) in enumerate(((40, 150, 44, -12), (420, 40, 40, 14), (446, 150, 34, -8), (16, 60, 30, 10))):
        colour = BLOCKS[i][0]
        svg.add('<g transform="rotate(%s %s %s)">' % (f(rot), f(bx + bs / 2), f(by + bs / 2)))
        svg.add(rect(bx, by + 3, bs, bs, bs * 0.2, darker(colour, 0.45)))
        svg.add(rect(bx, by, bs, bs, bs * 0.2, colour, 'stroke="%s" stroke-width="2.5"' % darker(colour, 0.45)))
        svg.add(rect(bx + bs * 0.15, by + bs * 0.12, bs * 0.7, bs * 0.28, bs * 0.12, "#ffffff", 'opacity="0.5"'))
        svg.add('</g>')
    # leaves sprouting behind the first word
    svg.add(leaf_shape(118, 70, 64, -150, LEAF_DARK))
    svg.add(leaf_shape(120, 66, 70, -115, LEAF))
    svg.add(leaf_shape(300, 62, 58, -40, LEAF_LIGHT))
    # the quill: a sky-blue feather standing to the right of "Quill", its nib down by the word
    vane = svg.linear([(0, "#c9f1ff"), (0.5, "#5cc0f2"), (1, "#2a7fd0")], 0, 0, 1, 1)
    svg.add('<g transform="translate(352 10) rotate(24)">')
    svg.add(path("M0,0 Q40,24 34,92 Q26,116 10,126 Q-12,86 -12,44 Q-12,14 0,0 Z", vane,
                 'stroke="%s" stroke-width="4" stroke-linejoin="round"' % OUTLINE))
    for yy, dx in ((34, 22), (56, 26), (78, 24), (98, 18)):
        svg.add('<path d="M%s,%s Q%s,%s %s,%s" stroke="#ffffff" stroke-width="2" fill="none" opacity="0.55" stroke-linecap="round"/>'
                % (f(4), f(yy), f(dx * 0.6), f(yy - 8), f(dx), f(yy - 14)))
    svg.add('<path d="M2,10 Q8,70 10,132" stroke="%s" stroke-width="3.5" fill="none" stroke-linecap="round"/>' % OUTLINE)
    svg.add(path("M6,128 L14,128 L10,146 Z", "#e9c06a", 'stroke="%s" stroke-width="2.5" stroke-linejoin="round"' % OUTLINE))
    svg.add('</g>')
    grad = svg.linear([(0, "#fff3a0"), (1, "#ffb52e")])
    green = svg.linear([(0, "#d2f58d"), (1, "#5cb338")])
    svg.add(lettering_fill("Quill", w / 2 - 40, 98, 84, grad))
    svg.add(lettering_fill("Block Puzzle", w / 2, 206, fit_size("Block Puzzle", w - 40, 66), green))
    return svg


def loading_back():
    w, h = 420, 50
    svg = Svg(w, h)
    svg.add(rect(0, 1, w, h - 1, 25, darker(WOOD, 0.35)))
    svg.add(rect(2, 0, w - 4, h - 3, 23, lighter(WOOD_LIGHT, 0.1)))
    fill = svg.linear([(0, "#6a3c16"), (1, "#8a5526")])
    svg.add(rect(6, 5, w - 12, h - 13, 19, fill))
    return svg


def loading_top():
    w, h = 400, 34
    svg = Svg(w, h)
    fill = svg.linear([(0, "#c6f27a"), (0.5, LEAF), (1, LEAF_DARK)])
    svg.add(rect(0, 0, w, h, 17, fill))
    clip = svg.clip(rect(0, 0, w, h, 17, "#000"))
    stripes = "".join('<path d="M%s,%s L%s,0 L%s,0 L%s,%s Z" fill="#ffffff" opacity="0.16"/>'
                      % (f(x), f(h), f(x + 18), f(x + 32), f(x + 14), f(h)) for x in range(-20, w, 36))
    svg.add('<g clip-path="%s">%s</g>' % (clip, stripes))
    gloss = svg.linear([(0, "#ffffff", 0.6), (1, "#ffffff", 0)])
    svg.add(rect(6, 3, w - 12, h * 0.4, 8, gloss))
    return svg


def pictures():
    """Yields (name, Svg) for every picture of this sheet."""
    yield "txt_welldone", word_art(420, 120, "WELL DONE", "#fff6a0", "#ffb020")
    yield "txt_perfect", word_art(420, 120, "PERFECT", "#d9ff9a", "#4fbf30", outline="#24551a")
    yield "txt_fantastic", word_art(440, 120, "FANTASTIC", "#b9f0ff", "#2e8fe0", outline="#173f73")
    yield "txt_amazing", word_art(420, 120, "AMAZING", "#ffd0f0", "#e0408a", outline="#6b1740")
    yield "txt_newscore", word_art(400, 170, "NEW BEST\nSCORE", "#fff6a0", "#ff8a20", outline="#6a2a08", tilt=-2)
    yield "txt_nothanks", no_thanks()
    yield "txt_gameover", title_text(420, 90, "GAME OVER")
    yield "txt_pause", title_text(260, 80, "PAUSE")
    yield "txt_setting", title_text(300, 80, "SETTINGS")
    yield "txt_quit", title_text(260, 80, "QUIT?")
    yield "title_game", title_game()
    yield "loading_back", loading_back()
    yield "loading_top", loading_top()
