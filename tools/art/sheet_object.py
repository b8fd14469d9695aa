"""The board, the block cells, the holder, the tutorial's hand and the style pictures: all but the
style pictures make the sheet block_marl_object (draw.py's PLACED puts those with the menus')."""

from icons import icon
from materials import leaf_sprig, wood_plate
from palette import BLOCKS, OUTLINE, WOOD, WOOD_DEEP, WOOD_LIGHT, darker, lighter
from svg import Svg, circle, f, outlined, path, rect


def block_cell(colour, mark):
    """One 70 x 70 cell of a block: a rounded, glossy tile with a bevel and an engraved mark."""
    s = 70
    svg = Svg(s, s)
    r = 11
    svg.add(rect(0, 0, s, s, r, darker(colour, 0.42)))
    body = svg.linear([(0, lighter(colour, 0.12)), (1, darker(colour, 0.1))])
    svg.add(rect(2.5, 2, s - 5, s - 7, r - 2, body))
    # bevel: light upper-left rim, darker lower-right
    svg.add(rect(2.5, 2, s - 5, s - 7, r - 2, "none", 'stroke="%s" stroke-width="3" opacity="0.7"' % lighter(colour, 0.55)))
    face = svg.linear([(0, lighter(colour, 0.28)), (1, colour)])
    svg.add(rect(9, 8, s - 18, s - 20, 8, face))
    gloss = svg.linear([(0, "#ffffff", 0.75), (1, "#ffffff", 0.05)])
    svg.add(path("M12,13 Q12,9.5 16,9.5 L54,9.5 Q58,9.5 58,13 L58,22 Q35,29 12,24 Z", gloss))
    ink = darker(colour, 0.3)
    light = lighter(colour, 0.45)
    c = s / 2
    cy = 36
    if mark == "dot":
        svg.add(circle(c, cy + 1, 7, light) + circle(c, cy, 7, ink, 'opacity="0.55"'))
    elif mark == "leaf":
        leaf = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (f(c - 11), f(cy + 9), f(c - 11), f(cy - 9), f(c + 11), f(cy - 10),
                                                       f(c + 11), f(cy + 9), f(c - 11), f(cy + 9))
        svg.add(path(leaf, ink, 'opacity="0.5"'))
        svg.add('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="2" stroke-linecap="round" opacity="0.8"/>'
                % (f(c - 9), f(cy + 7), f(c + 7), f(cy - 6), light))
    elif mark == "stripes":
        clip = svg.clip(rect(14, 16, 42, 36, 6, "#000"))
        lines = "".join('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="4" stroke-linecap="round" opacity="0.42"/>'
                        % (f(x), f(cy + 12), f(x + 16), f(cy - 12), ink) for x in (14, 28, 42))
        svg.add('<g clip-path="%s">%s</g>' % (clip, lines))
    elif mark == "ring":
        svg.add(circle(c, cy, 9.5, "none", 'stroke="%s" stroke-width="4.5" opacity="0.5"' % ink))
        svg.add(circle(c, cy + 1, 9.5, "none", 'stroke="%s" stroke-width="1.5" opacity="0.6"' % light))
    elif mark == "diamond":
        d = "M%s,%s L%s,%s L%s,%s L%s,%s Z" % (f(c), f(cy - 11), f(c + 11), f(cy), f(c), f(cy + 11), f(c - 11), f(cy))
        svg.add(path(d, ink, 'opacity="0.55"'))
        svg.add('<path d="M%s,%s L%s,%s L%s,%s" fill="none" stroke="%s" stroke-width="1.6" stroke-linejoin="round" opacity="0.7"/>'
                % (f(c - 11), f(cy + 1), f(c), f(cy + 12), f(c + 11), f(cy + 1), light))
    elif mark == "cross":
        d = "M%s,%s L%s,%s M%s,%s L%s,%s" % (f(c), f(cy - 10), f(c), f(cy + 10), f(c - 10), f(cy), f(c + 10), f(cy))
        svg.add('<path d="%s" stroke="%s" stroke-width="5.5" stroke-linecap="round" opacity="0.55"/>' % (d, ink))
        svg.add('<path d="%s" stroke="%s" stroke-width="1.6" stroke-linecap="round" opacity="0.6" transform="translate(-1,-1)"/>' % (d, light))
    return svg


def board_frame():
    """The board's backing plate: a thick wooden frame around a darker bed for the 8 x 8 tiles."""
    s = 576
    svg = Svg(s, s)
    wood_plate(svg, 0, 0, s, s, 34, base=WOOD, rim=10, shadow=False)
    bed = 534
    o = (s - bed) / 2
    svg.add(rect(o - 3, o - 3, bed + 6, bed + 6, 18, darker(WOOD, 0.35)))
    fill = svg.linear([(0, "#6e4019"), (1, "#82501f")])
    svg.add(rect(o, o, bed, bed, 16, fill))
    # corner pegs
    for px, py in ((11, 11), (s - 11, 11), (11, s - 11), (s - 11, s - 11)):
        svg.add(circle(px, py, 5.5, darker(WOOD, 0.4)) + circle(px - 1, py - 1, 3.5, lighter(WOOD, 0.4)))
    return svg


def holder():
    """The strip behind the three held blocks: a long wooden tray with three soft hollows."""
    w, h = 620, 170
    svg = Svg(w, h)
    wood_plate(svg, 0, 6, w, h - 6, 36, base=WOOD_LIGHT, rim=12)
    for i in (-1, 0, 1):
        cx = w / 2 + i * 205
        svg.add('<ellipse cx="%s" cy="%s" rx="88" ry="58" fill="%s" opacity="0.22"/>' % (f(cx), f(h / 2 + 2), WOOD_DEEP))
    # leaves resting on the tray's ends
    svg.add(leaf_sprig(22, 44, 0.55, -20))
    svg.add(leaf_sprig(w - 22, 44, 0.55, 20, mirror=True))
    return svg


def style_holder():
    s = 96
    svg = Svg(s, s)
    svg.add(rect(0, 2, s, s - 2, 18, darker(WOOD, 0.35)))
    svg.add(rect(3, 3, s - 6, s - 8, 15, lighter(WOOD_LIGHT, 0.2)))
    fill = svg.linear([(0, "#8a5528"), (1, "#a87040")])
    svg.add(rect(9, 9, s - 18, s - 20, 11, fill))
    shade = svg.linear([(0, "#3b2008", 0.4), (0.3, "#3b2008", 0)])
    svg.add(rect(9, 9, s - 18, s - 20, 11, shade))
    return svg


def locked():
    s = 70
    svg = Svg(s, s)
    svg.add(icon("padlock", s / 2, s / 2, 66))
    return svg


def hand():
    """Tutorial hand; the fingertip sits at the top-left corner of the picture (its anchor)."""
    w, h = 50, 60
    svg = Svg(w, h)
    skin = svg.linear([(0, "#ffe6cc"), (1, "#f6c196")])
    o = outlined(2.2)
    # drawn pointing straight up with the fingertip's round end centred on (0, 5), then tilted so
    # that the finger points to the top-left corner
    parts = []
    parts.append(rect(-9, 44, 32, 12, 3, "#4a9be0", o))                        # cuff
    parts.append(rect(-7, 46, 28, 3, 1.5, "#ffffff", 'opacity="0.45"'))
    parts.append(path("M-5,5 Q-5,0 0,0 Q5,0 5,5 L5,30 L-5,30 Z", skin, o))    # index finger
    palm = ("M-5,18 L-5,40 Q-5,47 3,47 L14,47 Q22,47 22,38 L22,27 Q22,22 17,22 Q16,18 11,18"
            " Q9,15 5,16 L5,18 Z")
    parts.append(path(palm, skin, o))
    for y in (24, 31, 38):                                                       # curled fingers
        parts.append('<path d="M9,%s Q17,%s 21,%s" stroke="%s" stroke-width="1.6" fill="none" stroke-linecap="round" opacity="0.55"/>'
                     % (f(y), f(y - 2), f(y + 1), OUTLINE))
    parts.append('<ellipse cx="-6" cy="31" rx="5" ry="8" fill="%s" transform="rotate(-20 -6 31)" %s/>' % (skin, o))
    parts.append('<path d="M-2,4 Q-2,2 0,2" stroke="#ffffff" stroke-width="1.6" fill="none" stroke-linecap="round" opacity="0.8"/>')
    svg.add('<g transform="translate(2 1) rotate(-35) scale(0.9)">%s</g>' % "".join(parts))
    return svg


def pictures():
    """Yields (name, Svg) for every picture of this sheet."""
    yield "board_game", board_frame()
    for i, (colour, mark) in enumerate(BLOCKS):
        yield "block_%d" % i, block_cell(colour, mark)
    yield "block_holder", holder()
    yield "block_style_holder", style_holder()
    yield "block_locked", locked()
    yield "hand_pointer", hand()
