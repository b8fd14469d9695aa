"""Lettering: outlined text with a shadow, fitted to a width."""

from palette import OUTLINE
from svg import f


def lettering(text, x, y, size, fill="#ffffff", outline=OUTLINE, stroke=None, shadow=True, anchor="middle",
              extra=""):
    stroke = stroke if stroke is not None else size * 0.22
    common = ('font-family="Comfortaa" font-weight="bold" font-size="%s" text-anchor="%s" %s'
              % (f(size), anchor, extra))
    out = ""
    if shadow:
        out += '<text x="%s" y="%s" %s fill="#3b2008" opacity="0.35" stroke="#3b2008" stroke-width="%s" stroke-linejoin="round">%s</text>' % (
            f(x), f(y + size * 0.09), common, f(stroke), text)
    out += '<text x="%s" y="%s" %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke">%s</text>' % (
        f(x), f(y), common, fill, outline, f(stroke), text)
    return out


def fit_size(text, width, size):
    """Largest font size <= size at which `text` in Comfortaa Bold caps fits `width` units."""
    wide = sum(1 for c in text if c in "MWmw")
    narrow = sum(1 for c in text if c in " I!.,:;'il")
    ems = 0.74 * (len(text) - wide - narrow) + 0.95 * wide + 0.36 * narrow + 0.3
    return min(size, width / ems)


def lettering_fill(text, x, y, size, fill):
    common = 'font-family="Comfortaa" font-weight="bold" font-size="%s" text-anchor="middle"' % f(size)
    out = '<text x="%s" y="%s" %s fill="#3b2008" opacity="0.35" stroke="#3b2008" stroke-width="%s" stroke-linejoin="round">%s</text>' % (
        f(x), f(y + size * 0.08), common, f(size * 0.3), text)
    out += '<text x="%s" y="%s" %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</text>' % (
        f(x), f(y), common, OUTLINE, OUTLINE, f(size * 0.3), text)
    out += '<text x="%s" y="%s" %s fill="%s" stroke="#ffffff" stroke-width="%s" stroke-linejoin="round" paint-order="stroke">%s</text>' % (
        f(x), f(y), common, fill, f(size * 0.1), text)
    return out
