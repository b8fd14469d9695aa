"""The score panel and boxes, the pause button, cups, stars, the game-over panels, the small icons
and the bookshelf. The game screen's head stays on the sheet block_marl_hud_0, beside the praise
words; draw.py's PLACED puts the rest on the sheets of the screens that draw them."""

import math

from buttons import pause_button
from icons import cup, icon
from materials import inset, leaf_shape, leaf_sprig, wood_plate
from palette import (BLUE, GREEN, LEAF, LEAF_DARK, LEAF_DEEP, LEAF_LIGHT, ORANGE, RED, WOOD,
                     WOOD_DARK, WOOD_LIGHT, YELLOW, darker, lighter)
from svg import Svg, circle, f, outlined, path, rect, rounded_star


def hud_panel():
    w, h = 620, 140
    svg = Svg(w, h)
    wood_plate(svg, 0, 0, w, h, 36, base=WOOD, rim=12)
    for px, py in ((18, 18), (w - 18, 18), (18, h - 24), (w - 18, h - 24)):
        svg.add(circle(px, py, 5, darker(WOOD, 0.4)) + circle(px - 1, py - 1, 3.2, lighter(WOOD, 0.45)))
    return svg


def score_box(best):
    w, h = 160, 60
    svg = Svg(w, h)
    inset(svg, 2, 2, w - 4, h - 6, 22, base="#945a28" if not best else "#8a5222")
    return svg


def cup_shadow():
    s = 140
    svg = Svg(s, s)
    glow = svg.radial([(0, "#fff3a0", 0.95), (0.55, "#ffd54a", 0.55), (1, "#ffd54a", 0)])
    svg.add(circle(s / 2, s / 2, s / 2, glow))
    rays = ""
    for i in range(12):
        a = math.radians(i * 30)
        a2 = a + math.radians(9)
        rays += "M%s,%s L%s,%s L%s,%s Z " % (f(s / 2), f(s / 2), f(s / 2 + 68 * math.cos(a)), f(s / 2 + 68 * math.sin(a)),
                                             f(s / 2 + 68 * math.cos(a2)), f(s / 2 + 68 * math.sin(a2)))
    fade = svg.radial([(0, "#ffffff", 0.6), (1, "#ffffff", 0)])
    svg.add(path(rays, fade))
    return svg


def star_picture():
    s = 180
    svg = Svg(s, s)
    gold = svg.linear([(0, "#fff6b0"), (0.5, "#ffd23a"), (1, "#f2a20c")])
    svg.add(path(rounded_star(s / 2, s / 2 + 10, 84, 38), "#3b2008", 'opacity="0.25" transform="translate(0 6)"'))
    svg.add(path(rounded_star(s / 2, s / 2 + 6, 84, 38), gold, outlined(9)))
    svg.add(path(rounded_star(s / 2 - 14, s / 2 - 18, 22, 10), "#ffffff", 'opacity="0.5"'))
    return svg


def rate_text_box():
    w, h = 320, 280
    svg = Svg(w, h)
    inner = svg.linear([(0, "#f3dcb0"), (1, "#fbefd6")])
    svg.add(rect(2, 2, w - 4, h - 4, 22, lighter(WOOD_DARK, 0.2)))
    svg.add(rect(6, 7, w - 12, h - 12, 19, inner))
    shade = svg.linear([(0, "#7b4519", 0.25), (0.12, "#7b4519", 0)])
    svg.add(rect(6, 7, w - 12, h - 12, 19, shade))
    return svg


def ribbon_title():
    """Plate behind "GAME OVER": a wooden sign with two green ribbon tails."""
    w, h = 500, 130
    svg = Svg(w, h)
    for side in (-1, 1):
        x0 = w / 2 + side * 200
        x1 = w / 2 + side * 246
        d = "M%s,30 L%s,34 L%s,70 L%s,108 L%s,104 Z" % (f(x0), f(x1), f(w / 2 + side * 232), f(x1), f(x0))
        svg.add(path(d, LEAF_DARK, 'stroke="%s" stroke-width="3" stroke-linejoin="round"' % LEAF_DEEP))
    wood_plate(svg, 24, 8, w - 48, h - 16, 30, base=WOOD, rim=12)
    svg.add(leaf_sprig(36, 44, 0.5, -20))
    svg.add(leaf_sprig(w - 36, 44, 0.5, 20, mirror=True))
    return svg


def score_panel(w=540, h=200):
    svg = Svg(w, h)
    fx, fy, fw, fh = wood_plate(svg, 0, 0, w, h, 34, base=WOOD, rim=14)
    m = 14
    inset(svg, fx + m, fy + m, fw - 2 * m, fh - 2 * m, 22, base="#945a28")
    return svg


def style_header():
    """Header plate of the block-style popup: a wooden plate with a recessed area below the title."""
    w, h = 400, 220
    svg = Svg(w, h)
    fx, fy, fw, fh = wood_plate(svg, 0, 0, w, h, 30, base=WOOD, rim=14)
    inset(svg, fx + 16, fy + 70, fw - 32, fh - 86, 18, base="#945a28")
    return svg


def bookshelf():
    """The wooden shelf the main menu's buttons stand on, with books and plants in it. The layout puts
    the shelf's top edge 45 units above the buttons' bottom, so the plank they stand on lies 45 units
    down; above it the picture is clear."""
    w, h = 640, 190
    svg = Svg(w, h)
    plank_top = 45
    cabinet = svg.linear([(0, "#b87a3e"), (1, "#8a5528")])
    svg.add(rect(20, plank_top + 12, w - 40, h - plank_top - 12, 10, cabinet))
    svg.add(rect(34, plank_top + 32, w - 68, h - plank_top - 32, 8, "#6a3c16"))
    shade = svg.linear([(0, "#000000", 0.4), (0.25, "#000000", 0)])
    svg.add(rect(34, plank_top + 32, w - 68, h - plank_top - 32, 8, shade))
    books = ""
    x = 44
    colours = [RED, BLUE, GREEN, ORANGE, "#9b6bd1", YELLOW, "#4cc1b0"]
    i = 0
    while x < w - 60:
        bw = 18 + (i * 7) % 14
        bh = 62 + (i * 23) % 40
        c = colours[i % len(colours)]
        if i % 9 == 4:
            books += potted_plant(x + 22, h, 0.85)
            x += 46
            i += 1
            continue
        books += rect(x, h - bh, bw, bh, 3, c, 'stroke="%s" stroke-width="2"' % darker(c, 0.4))
        books += rect(x + 3, h - bh + 10, bw - 6, 5, 1, lighter(c, 0.5), 'opacity="0.8"')
        books += rect(x + 3, h - 22, bw - 6, 4, 1, lighter(c, 0.5), 'opacity="0.6"')
        x += bw + 3
        i += 1
    svg.add(books)
    top = svg.linear([(0, lighter(WOOD_LIGHT, 0.2)), (1, WOOD)])
    svg.add(rect(0, plank_top + 6, w, 22, 8, darker(WOOD, 0.4)))
    svg.add(rect(0, plank_top, w, 22, 8, top, 'stroke="%s" stroke-width="2"' % darker(WOOD, 0.4)))
    return svg


def potted_plant(cx, bottom, scale):
    """A little terracotta pot with a leafy plant, standing on `bottom`."""
    k = scale
    out = ""
    for length, angle, colour in ((46, -120, LEAF_DARK), (50, -60, LEAF), (40, -150, LEAF), (42, -30, LEAF_LIGHT),
                                  (48, -92, LEAF_LIGHT)):
        out += leaf_shape(cx, bottom - 34 * k, length * k, angle, colour)
    pot = "M%s,%s L%s,%s L%s,%s L%s,%s Z" % (f(cx - 18 * k), f(bottom - 36 * k), f(cx + 18 * k), f(bottom - 36 * k),
                                             f(cx + 13 * k), f(bottom), f(cx - 13 * k), f(bottom))
    out += path(pot, "#d9693c", 'stroke="%s" stroke-width="2" stroke-linejoin="round"' % darker("#d9693c", 0.45))
    out += rect(cx - 21 * k, bottom - 40 * k, 42 * k, 9 * k, 3 * k, "#e8804f", 'stroke="%s" stroke-width="2"' % darker("#d9693c", 0.45))
    return out


def pictures():
    """Yields (name, Svg) for every picture of this sheet."""
    yield "hud_score_gameplay", hud_panel()
    yield "box_score", score_box(False)
    yield "box_bestscore", score_box(True)
    yield "btn_pause_new", pause_button()
    yield "ic_cup", cup()
    yield "ic_cup_shadow", cup_shadow()
    yield "ic_star", star_picture()
    yield "hud_rate_text", rate_text_box()
    yield "hud_gameover_title", ribbon_title()
    yield "hud_gameover_score", score_panel()
    yield "holder_gameover_score", style_header()
    for name, icon_name, size in (("ic_check", "check", 40), ("ic_question", "question", 50), ("ic_location", "pin", None),
                                  ("ic_gift", "gift", 70), ("ic_home", "home", 80), ("ic_sound_on", "speaker", 70),
                                  ("ic_sound_off", "speaker_off", 70), ("ic_help", "question", 70)):
        if size is None:
            svg = Svg(40, 50)
            svg.add(icon(icon_name, 20, 25, 50))
        else:
            svg = Svg(size, size)
            if name == "ic_question":
                svg.add(circle(25, 25, 23, ORANGE, 'stroke="%s" stroke-width="3"' % darker(ORANGE, 0.45)))
                svg.add(icon(icon_name, 25, 25, 34))
            elif name == "ic_check":
                svg.add(circle(20, 20, 18, GREEN, 'stroke="%s" stroke-width="2.5"' % darker(GREEN, 0.45)))
                svg.add(icon(icon_name, 20, 21, 26))
            else:
                svg.add(icon(icon_name, size / 2, size / 2, size * 0.92))
        yield name, svg
    yield "bookshelf", bookshelf()
