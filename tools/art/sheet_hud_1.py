"""The pictures of the sheet block_marl_hud_1: the chart board and small panels (with the menus' and
the statistics screen's icons, the bookshelf and the style pictures, see draw.py's PLACED)."""

from materials import cream_panel, wood_plate
from palette import LEAF, LEAF_DARK, WOOD, WOOD_DARK, WOOD_LIGHT, darker, lighter
from svg import Svg, f, path, rect


def chart_board():
    w, h = 600, 560
    svg = Svg(w, h)
    fx, fy, fw, fh = wood_plate(svg, 0, 0, w, h, 40, base=WOOD, rim=16)
    cream_panel(svg, fx + 14, fy + 14, fw - 28, fh - 28, 26)
    return svg


def separator():
    w, h = 500, 4
    svg = Svg(w, h)
    g = svg.linear([(0, WOOD_DARK, 0), (0.1, WOOD_DARK, 0.9), (0.9, WOOD_DARK, 0.9), (1, WOOD_DARK, 0)], 0, 0, 1, 0)
    svg.add(rect(0, 0, w, 2.2, 1, g))
    svg.add(rect(0, 2.2, w, 1.8, 0.9, "#ffffff", 'opacity="0.6"'))
    return svg


def hover_bubble():
    """Speech bubble; its tail points down near the right end (the gift hint uses it unmirrored)."""
    w, h = 420, 170
    svg = Svg(w, h)
    body_h = 136
    d = ("M30,4 L390,4 Q416,4 416,30 L416,%s Q416,%s 390,%s L356,%s L338,166 L318,%s L30,%s Q4,%s 4,%s L4,30 Q4,4 30,4 Z"
         % (f(body_h - 26), f(body_h), f(body_h), f(body_h), f(body_h), f(body_h), f(body_h), f(body_h - 26)))
    svg.add(path(d, "#3b2008", 'opacity="0.2" transform="translate(0 3)"'))
    fill = svg.linear([(0, "#ffffff"), (1, "#fff1d2")])
    svg.add(path(d, fill, 'stroke="%s" stroke-width="4" stroke-linejoin="round"' % WOOD_DARK))
    return svg


def progress_back():
    w, h = 500, 74
    svg = Svg(w, h)
    svg.add(rect(0, 1, w, h - 1, 37, darker(WOOD, 0.35)))
    svg.add(rect(2, 0, w - 4, h - 3, 35, lighter(WOOD_LIGHT, 0.1)))
    # A light groove, so that the percentage in the screen's brown reads on the part not yet filled.
    fill = svg.linear([(0, "#ecd3a4"), (1, "#f8e9c8")])
    svg.add(rect(5, 4, w - 10, h - 10, 31, fill))
    shade = svg.linear([(0, "#5a3210", 0.3), (0.3, "#5a3210", 0)])
    svg.add(rect(5, 4, w - 10, h - 10, 31, shade))
    return svg


def progress_square():
    """Fill of the challenge bar, drawn as a nine-slice: 15-unit rounded caps, a 40-unit body that
    stretches, and only vertical detail so that stretching both ways stays clean."""
    w, h = 70, 70
    svg = Svg(w, h)
    fill = svg.linear([(0, "#b7ec6a"), (0.5, LEAF), (1, LEAF_DARK)])
    svg.add(rect(0, 0, w, h, 15, fill))
    gloss = svg.linear([(0, "#ffffff", 0.6), (1, "#ffffff", 0)])
    svg.add(rect(5, 5, w - 10, h * 0.36, 9, gloss))
    return svg


def text_box(w, h):
    svg = Svg(w, h)
    inner = svg.linear([(0, "#f3dcb0"), (1, "#fbefd6")])
    svg.add(rect(2, 2, w - 4, h - 4, 24, lighter(WOOD_DARK, 0.2)))
    svg.add(rect(6, 7, w - 12, h - 12, 20, inner))
    return svg


def pictures():
    """Yields (name, Svg) for every picture of this sheet."""
    yield "chart_board", chart_board()
    yield "line_seperate", separator()
    yield "popup_hover", hover_bubble()
    yield "progress_back", progress_back()
    yield "progress_square", progress_square()
    yield "box_holder_text_rate", text_box(390, 150)
