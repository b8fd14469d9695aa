"""The SVG document and its basic shapes, in design units."""

import math

from palette import OUTLINE


def f(x):
    """Formats a number for SVG without noise."""
    s = "%.2f" % x
    s = s.rstrip("0").rstrip(".")
    return s if s != "-0" else "0"


class Svg:
    """One SVG picture in design units, with unique ids for its gradients and filters."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self.ids = 0

    def uid(self, stem):
        self.ids += 1
        return "%s%d" % (stem, self.ids)

    def add(self, text):
        self.body.append(text)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        """A vertical (by default) gradient in object units; stops are (offset, colour[, opacity])."""
        gid = self.uid("g")
        parts = []
        for stop in stops:
            opacity = stop[2] if len(stop) > 2 else 1
            parts.append('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(stop[0]), stop[1], f(opacity)))
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, f(x1), f(y1), f(x2), f(y2), "".join(parts)))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self.uid("r")
        parts = []
        for stop in stops:
            opacity = stop[2] if len(stop) > 2 else 1
            parts.append('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(stop[0]), stop[1], f(opacity)))
        focus = ""
        if fx is not None:
            focus = ' fx="%s" fy="%s"' % (f(fx), f(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
                         % (gid, f(cx), f(cy), f(r), focus, "".join(parts)))
        return "url(#%s)" % gid

    def blur(self, deviation):
        fid = self.uid("b")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, f(deviation)))
        return "url(#%s)" % fid

    def clip(self, shape):
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, shape))
        return "url(#%s)" % cid

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
                '<defs>%s</defs>\n%s\n</svg>\n'
                % (f(self.width), f(self.height), f(self.width), f(self.height),
                   "\n".join(self.defs), "\n".join(self.body)))


def rect(x, y, w, h, r, fill, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" %s/>' % (
        f(x), f(y), f(w), f(h), f(min(r, w / 2, h / 2)), fill, extra)


def circle(cx, cy, r, fill, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s" %s/>' % (f(cx), f(cy), f(r), fill, extra)


def path(d, fill, extra=""):
    return '<path d="%s" fill="%s" %s/>' % (d, fill, extra)


def outlined(width):
    """Attributes of a white-filled icon part with the dark-brown outline painted under the fill."""
    return ('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round" paint-order="stroke"'
            % (OUTLINE, f(width)))


def star_points(cx, cy, outer, inner, n=5, rotation=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180 / n)
        pts.append("%s,%s" % (f(cx + r * math.cos(a)), f(cy + r * math.sin(a))))
    return "M" + " L".join(pts) + " Z"


def rounded_star(cx, cy, outer, inner, n=5):
    """A star with softened points (a closed quadratic path)."""
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = []
    for i in range(len(pts)):
        p0 = pts[i - 1]
        p1 = pts[i]
        p2 = pts[(i + 1) % len(pts)]
        t = 0.12 if i % 2 == 0 else 0.0
        a = (p1[0] + (p0[0] - p1[0]) * t, p1[1] + (p0[1] - p1[1]) * t)
        b = (p1[0] + (p2[0] - p1[0]) * t, p1[1] + (p2[1] - p1[1]) * t)
        d.append(("M" if i == 0 else "L") + "%s,%s Q%s,%s %s,%s" % (f(a[0]), f(a[1]), f(p1[0]), f(p1[1]), f(b[0]), f(b[1])))
    return " ".join(d) + " Z"
