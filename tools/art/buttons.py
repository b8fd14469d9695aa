"""Buttons: a coloured face on a darker base. The pressed picture sinks the face onto the base and
darkens it a little, so a press reads clearly even without the zoom."""

from icons import icon
from lettering import fit_size, lettering
from palette import WOOD, darker, lighter
from svg import Svg, outlined, rect


def button_base(svg, w, h, colour, pressed, shape="round", radius=None, depth=None):
    depth = depth if depth is not None else h * 0.09
    r = radius if radius is not None else (h * 0.5 if shape == "pill" else min(w, h) * 0.24)
    margin = 2
    x, y, bw, bh = margin, margin, w - 2 * margin, h - 2 * margin
    svg.add(rect(x, y + depth * 0.6, bw, bh - depth * 0.6, r, "#3b2008", 'opacity="0.25"'))
    svg.add(rect(x, y + depth * 0.3, bw, bh - depth * 0.3, r, darker(colour, 0.42)))
    drop = depth * (0.75 if pressed else 0.0)
    face_colour = darker(colour, 0.12) if pressed else colour
    fh = bh - depth - 0.3 * depth
    fy = y + drop
    grad = svg.linear([(0, lighter(face_colour, 0.3)), (0.55, face_colour), (1, darker(face_colour, 0.1))])
    svg.add(rect(x, fy, bw, fh, r, grad, 'stroke="%s" stroke-width="2.5"' % darker(colour, 0.45)))
    gloss = svg.linear([(0, "#ffffff", 0.6 if not pressed else 0.35), (1, "#ffffff", 0)])
    svg.add(rect(x + bw * 0.06, fy + fh * 0.07, bw * 0.88, fh * 0.42, r * 0.8, gloss))
    return x + bw / 2, fy + fh / 2, bw, fh


def icon_button(name, w, h, colour, icon_name, pressed, icon_scale=0.62, shape="round"):
    svg = Svg(w, h)
    cx, cy, bw, fh = button_base(svg, w, h, colour, pressed, shape)
    svg.add(icon(icon_name, cx, cy, min(bw, fh) * icon_scale))
    return svg


def icon_text_button(w, h, colour, icon_name, label, pressed, font=34):
    svg = Svg(w, h)
    cx, cy, bw, fh = button_base(svg, w, h, colour, pressed, "pill")
    size = fh * 0.6
    ix = 2 + bw * 0.08 + size / 2
    svg.add(icon(icon_name, ix, cy, size))
    left = ix + size / 2 + 6
    room = 2 + bw - bw * 0.08 - left
    font = fit_size(label, room, font)
    svg.add(lettering(label, left + room / 2, cy + font * 0.36, font, fill="#ffffff", outline=darker(colour, 0.5),
                      stroke=font * 0.2, shadow=False))
    return svg


def empty_button(w, h, colour, raised, shape):
    """Blank button. `raised` lifts the face centre that many units above the picture's centre
    (the big one carries a label set at the centre + 10) with a thicker lower edge."""
    svg = Svg(w, h)
    depth = raised / 0.65 if raised else None
    button_base(svg, w, h, colour, False, shape, depth=depth)
    return svg


def pause_button():
    w = 80
    svg = Svg(w, w)
    cx, cy, bw, fh = button_base(svg, w, w, WOOD, False)
    o = outlined(3)
    for dx in (-10, 10):
        svg.add(rect(cx + dx - 6, cy - 17, 12, 34, 4, "#ffffff", o))
    return svg
