"""Materials the pictures share: wood plates, insets, cream panels and leaves."""

from palette import LEAF, LEAF_DARK, LEAF_DEEP, LEAF_LIGHT, WOOD, WOOD_DARK, WOOD_LIGHT, darker, lighter
from svg import Svg, f, path, rect


def wood_plate(svg, x, y, w, h, r, base=WOOD, rim=None, grain=True, shadow=True):
    """A rounded wooden plate with a darker rim, soft top light and a few grain lines."""
    rim = rim if rim is not None else max(4, min(w, h) * 0.06)
    if shadow:
        svg.add(rect(x + 1, y + rim * 0.45, w - 2, h - rim * 0.3, r, "#3b2008", 'opacity="0.28"'))
    svg.add(rect(x, y, w, h - rim * 0.4, r, darker(base, 0.38)))
    face = svg.linear([(0, lighter(base, 0.25)), (0.5, base), (1, darker(base, 0.12))])
    fx, fy, fw, fh = x + rim * 0.5, y + rim * 0.4, w - rim, h - rim * 1.35
    svg.add(rect(fx, fy, fw, fh, max(r - rim * 0.5, 2), face))
    if grain:
        clip = svg.clip(rect(fx, fy, fw, fh, max(r - rim * 0.5, 2), "#000"))
        lines = []
        rows = max(3, int(fh / 26))
        for i in range(rows):
            gy = fy + fh * (i + 0.6) / (rows + 0.4)
            amp = fh * 0.012 + 1.2
            d = "M%s,%s" % (f(fx - 5), f(gy))
            steps = 6
            for k in range(1, steps + 1):
                px = fx - 5 + (fw + 10) * k / steps
                py = gy + (amp if (k + i) % 2 else -amp)
                cx = px - (fw + 10) / steps / 2
                d += " Q%s,%s %s,%s" % (f(cx), f(py), f(px), f(gy + (amp * 0.3 if k % 2 else -amp * 0.3)))
            lines.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.22"/>'
                         % (d, darker(base, 0.35), f(max(1.2, fh * 0.008))))
        svg.add('<g clip-path="%s">%s</g>' % (clip, "".join(lines)))
    gloss = svg.linear([(0, "#ffffff", 0.55), (1, "#ffffff", 0)])
    svg.add(rect(fx + rim * 0.3, fy + rim * 0.2, fw - rim * 0.6, min(fh * 0.35, 40), max(r - rim, 2), gloss))
    return fx, fy, fw, fh


def inset(svg, x, y, w, h, r, base="#9a5d2a", light=0.0):
    """A recessed panel cut into wood: dark inner shadow at the top, light lip at the bottom."""
    svg.add(rect(x, y + 1.5, w, h, r, lighter(WOOD_LIGHT, 0.3), 'opacity="0.8"'))
    fill = svg.linear([(0, darker(base, 0.25)), (0.25, base), (1, lighter(base, light))])
    svg.add(rect(x, y, w, h, r, fill))
    shade = svg.linear([(0, "#000000", 0.35), (0.18, "#000000", 0)])
    svg.add(rect(x, y, w, h, r, shade))


def cream_panel(svg, x, y, w, h, r):
    fill = svg.linear([(0, "#fffaf0"), (1, "#f7e6c4")])
    svg.add(rect(x, y, w, h, r, fill, 'stroke="%s" stroke-width="3"' % lighter(WOOD_DARK, 0.2)))


def plate_with_cream(w, h, r, base=WOOD, rim=14, cream_margin=None):
    svg = Svg(w, h)
    fx, fy, fw, fh = wood_plate(svg, 0, 0, w, h, r, base=base, rim=rim)
    m = cream_margin if cream_margin is not None else rim * 1.4
    cream_panel(svg, fx + m, fy + m, fw - 2 * m, fh - 2 * m, max(r - m, 8))
    return svg


def leaf_shape(x, y, length, angle, colour, vein=True):
    """One leaf from its stem point (x, y), pointing along `angle` degrees."""
    d = "M0,0 Q%s,%s %s,0 Q%s,%s 0,0 Z" % (f(length * 0.45), f(-length * 0.32), f(length), f(length * 0.45), f(length * 0.32))
    out = '<g transform="translate(%s %s) rotate(%s)">' % (f(x), f(y), f(angle))
    out += path(d, colour, 'stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (darker(colour, 0.35), f(max(1, length * 0.035))))
    if vein:
        out += '<path d="M%s,0 L%s,0" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.7"/>' % (
            f(length * 0.08), f(length * 0.85), lighter(colour, 0.45), f(max(1, length * 0.03)))
    out += path("M%s,%s Q%s,%s %s,0" % (f(length * 0.15), f(-length * 0.05), f(length * 0.45), f(-length * 0.24), f(length * 0.85)),
                "none", 'stroke="#ffffff" stroke-width="%s" opacity="0.35" stroke-linecap="round"' % f(max(1, length * 0.03)))
    out += '</g>'
    return out


def leaf_sprig(x, y, scale, angle, mirror=False):
    m = -1 if mirror else 1
    out = '<g transform="translate(%s %s) scale(%s %s) rotate(%s)">' % (f(x), f(y), f(scale * m), f(scale), f(angle * m))
    out += '<path d="M0,0 Q20,-4 50,-2" stroke="%s" stroke-width="4" fill="none" stroke-linecap="round"/>' % LEAF_DEEP
    out += leaf_shape(10, -1, 44, -70, LEAF)
    out += leaf_shape(28, -2, 46, -30, LEAF_DARK)
    out += leaf_shape(48, -2, 40, 10, LEAF_LIGHT)
    out += '</g>'
    return out
