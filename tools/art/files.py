"""The plain picture files: the background, the board slot, the leaves, the bars and the banner."""

import math

from lettering import fit_size, lettering
from materials import leaf_shape, wood_plate
from palette import (BLOCKS, LEAF, LEAF_DARK, LEAF_DEEP, LEAF_LIGHT, ORANGE, RED, WOOD, WOOD_DARK,
                     WOOD_LIGHT, YELLOW, darker, lighter)
from svg import Svg, circle, f, path, rect


def background():
    """Full-screen garden background, 852 x 1136 (the widest window); the middle 525 units hold the
    calm part the board sits on, trees and flowers stand at the sides."""
    w, h = 852, 1136
    svg = Svg(w, h)
    sky = svg.linear([(0, "#aee0f0"), (0.42, "#d9f1d8"), (1, "#f4e6b8")])
    svg.add(rect(0, 0, w, h, 0, sky))
    sun = svg.radial([(0, "#fffbe0", 0.95), (0.4, "#fff3b8", 0.5), (1, "#fff3b8", 0)])
    svg.add(circle(w * 0.72, 150, 280, sun))
    # soft light rays from the sun
    rays = ""
    for i in range(7):
        a0 = math.radians(100 + i * 14)
        a1 = a0 + math.radians(5)
        sx, sy = w * 0.72, 150
        rays += "M%s,%s L%s,%s L%s,%s Z " % (f(sx), f(sy), f(sx + 1400 * math.cos(a0)), f(sy + 1400 * math.sin(a0)),
                                             f(sx + 1400 * math.cos(a1)), f(sy + 1400 * math.sin(a1)))
    svg.add(path(rays, "#ffffff", 'opacity="0.10"'))
    # clouds
    for cx, cy, k in ((150, 130, 1.0), (560, 250, 0.8), (760, 420, 0.6)):
        cloud = "".join(circle(cx + dx * k, cy + dy * k, r * k, "#ffffff") for dx, dy, r in
                        ((-40, 10, 30), (0, 0, 42), (42, 8, 32), (80, 16, 22), (-70, 18, 20)))
        svg.add('<g opacity="0.7">%s</g>' % cloud)
    # distant hills
    svg.add(path("M0,900 Q150,820 330,870 Q520,925 700,850 Q790,815 852,830 L852,1136 L0,1136 Z", "#c6e6a0"))
    svg.add(path("M0,980 Q230,920 470,965 Q660,1000 852,950 L852,1136 L0,1136 Z", "#addb82"))
    # trees at both sides (beyond the board's reach on narrow windows)
    for x, m in ((0, 1), (w, -1)):
        g = '<g transform="translate(%s 0) scale(%s 1)">' % (f(x), f(m))
        g += rect(42, 640, 34, 430, 12, "#9a6534") + rect(50, 640, 8, 430, 4, "#b57c45", 'opacity="0.7"')
        g += path("M58,760 Q100,720 130,700", "none", 'stroke="#9a6534" stroke-width="12" stroke-linecap="round"')
        for cx, cy, r, c in ((30, 600, 110, "#7cc35a"), (110, 560, 95, "#8ad063"), (60, 480, 90, "#96d86c"),
                             (140, 680, 70, "#74b954"), (-10, 700, 80, "#6fb650")):
            g += circle(cx, cy, r, c)
        for cx, cy, r in ((70, 470, 30), (130, 540, 24), (20, 570, 26)):
            g += circle(cx, cy, r, "#ffffff", 'opacity="0.12"')
        g += '</g>'
        svg.add(g)
    # near meadow with flowers
    svg.add(path("M0,1050 Q260,1000 520,1040 Q700,1065 852,1030 L852,1136 L0,1136 Z", "#94cd63"))
    for i, (x, y) in enumerate(((40, 1090), (110, 1070), (190, 1100), (300, 1085), (420, 1105), (540, 1080),
                                (640, 1100), (720, 1075), (800, 1095), (250, 1120), (600, 1125))):
        colour = ("#ffffff", YELLOW, "#ff9fb5", "#ffffff", "#c9a6ff")[i % 5]
        petals = "".join(circle(x + 5 * math.cos(math.radians(a)), y + 5 * math.sin(math.radians(a)), 4, colour)
                         for a in range(0, 360, 72))
        svg.add(petals + circle(x, y, 2.6, "#f2a531"))
    # floating light dots
    blur = svg.blur(3)
    for x, y, r in ((70, 300, 22), (160, 620, 14), (790, 520, 24), (720, 800, 12), (820, 300, 12), (420, 120, 10),
                    (260, 60, 14), (600, 70, 8)):
        svg.add(circle(x, y, r, "#ffffff", 'opacity="0.35" filter="%s"' % blur))
    return svg


def board_slot():
    """The empty board position: a shallow recess in the board's wood."""
    s = 70
    svg = Svg(s, s)
    svg.add(rect(0, 0, s, s, 9, lighter(WOOD_LIGHT, 0.25)))
    inner = svg.linear([(0, "#8f5a2c"), (1, "#b07a45")])
    svg.add(rect(2, 1, s - 4, s - 4, 8, inner))
    shade = svg.linear([(0, "#3b2008", 0.45), (0.3, "#3b2008", 0)])
    svg.add(rect(2, 1, s - 4, s - 4, 8, shade))
    return svg


def leaf_cluster(svg, items):
    for x, y, length, angle, colour in items:
        svg.add(leaf_shape(x, y, length, angle, colour))


def leaf_top():
    """Leaves hanging along the top edge; the middle stays clear for the HUD."""
    w, h = 640, 160
    svg = Svg(w, h)
    svg.add('<path d="M-10,10 Q160,40 320,18 Q480,0 650,14" stroke="%s" stroke-width="6" fill="none" stroke-linecap="round"/>' % LEAF_DEEP)
    # Long leaves hang only at the outer ends; towards the middle they stay above row 84, so the HUD's
    # boxes and pause button (under rows 84 ... 160 between x 88 and 552) stay uncovered.
    left = [(0, 10, 120, 80, LEAF_DARK), (20, 14, 110, 60, LEAF), (48, 22, 96, 88, LEAF_LIGHT), (70, 20, 80, 40, LEAF),
            (118, 24, 62, 22, LEAF_DARK), (150, 30, 56, 38, LEAF_LIGHT), (192, 28, 42, 70, LEAF), (-6, 30, 90, 100, LEAF)]
    leaf_cluster(svg, left)
    leaf_cluster(svg, [(w - x, y, l, 180 - a, c) for x, y, l, a, c in left])
    # a few small leaves along the middle vine
    for x, a, c in ((250, 70, LEAF), (300, 110, LEAF_LIGHT), (350, 70, LEAF_DARK), (400, 105, LEAF)):
        svg.add(leaf_shape(x, 18, 30, a, c))
    # berries
    for x, y in ((58, 66), (70, 74), (582, 66), (570, 74)):
        svg.add(circle(x, y, 7, RED, 'stroke="%s" stroke-width="2"' % darker(RED, 0.45)) + circle(x - 2, y - 2, 2, "#ffffff"))
    return svg


def leaf_bottom(mirror):
    """Leaves in a bottom corner, growing from the outer edge; the area above 100 units is clear
    except at the outer corner, so the holder strip stays visible."""
    w, h = 330, 200
    svg = Svg(w, h)
    items = [(-10, 200, 150, -60, LEAF_DARK), (0, 200, 130, -30, LEAF), (10, 200, 140, -8, LEAF_LIGHT),
             (60, 205, 110, -20, LEAF_DARK), (120, 205, 90, -10, LEAF), (180, 205, 70, -14, LEAF_LIGHT),
             (-5, 170, 90, -80, LEAF), (230, 205, 56, -6, LEAF_DARK)]
    g = []
    for x, y, length, angle, colour in items:
        g.append(leaf_shape(x, y, length, angle, colour))
    flower = ""
    fx, fy = 64, 150
    for i in range(5):
        a = math.radians(i * 72 - 90)
        flower += circle(fx + 11 * math.cos(a), fy + 11 * math.sin(a), 9, "#ffffff", 'stroke="%s" stroke-width="1.5"' % "#d9c7a0")
    flower += circle(fx, fy, 7, YELLOW, 'stroke="%s" stroke-width="1.5"' % darker(YELLOW, 0.4))
    body = "".join(g) + flower
    if mirror:
        body = '<g transform="translate(%s 0) scale(-1 1)">%s</g>' % (f(w), body)
    svg.add(body)
    return svg


def bar_body(h):
    w = 220
    svg = Svg(w, h)
    fill = svg.linear([(0, "#ffd36a"), (0.5, ORANGE), (1, "#e07b1c")])
    svg.add(rect(0, 0, w, h, 0, fill))
    svg.add(rect(0, h * 0.12, w, h * 0.25, 0, "#ffffff", 'opacity="0.35"'))
    return svg


def bar_empty(w):
    h = 9
    svg = Svg(w, h)
    svg.add(rect(0.5, 0.5, w - 1, h - 1, min(w, h) / 2 - 0.5, "#c9a275", 'stroke="%s" stroke-width="1"' % WOOD_DARK))
    return svg


def banner():
    w, h = 640, 100
    svg = Svg(w, h)
    fx, fy, fw, fh = wood_plate(svg, 0, 0, w, h, 20, base=WOOD, rim=8, shadow=False)
    for i, (bx, by) in enumerate(((24, 26), (64, 26), (24, 58), (520, 30), (560, 30), (560, 62))):
        c = BLOCKS[i][0]
        svg.add(rect(bx, by, 30, 30, 6, c, 'stroke="%s" stroke-width="2"' % darker(c, 0.45)))
    size = fit_size("Play Quill Block Puzzle!", 400, 34)
    svg.add(lettering("Play Quill Block Puzzle!", w / 2, 50 + size * 0.36, size, fill="#ffffff", stroke=size * 0.2))
    return svg


def pictures():
    """Yields (name, Svg) for every picture of the plain picture files."""
    yield "bg_game.png", background()
    yield "block_board_2.png", board_slot()
    yield "leaf_top.png", leaf_top()
    yield "leaf_bot_left.png", leaf_bottom(False)
    yield "leaf_bot_right.png", leaf_bottom(True)
    yield "bar_body.png", bar_body(28)
    yield "bar_body_small.png", bar_body(12)
    yield "bar_empty.png", bar_empty(28)
    yield "bar_empty_small.png", bar_empty(12)
    yield "banner-promote.jpg", banner()
