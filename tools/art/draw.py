#!/usr/bin/python3
"""Writes every SVG picture of the game under assets/art/ from one palette and a few templates.

The SVGs are the sources the asset build rasterises; this script only keeps their shared styling
(wood, leaves, buttons, icons, lettering) consistent. Run it after changing the art here:

    /usr/bin/python3 tools/art/draw.py            # rewrite assets/art/
    /usr/bin/python3 tools/art/draw.py --check    # fail if assets/art/ is not what this writes

Every picture is sized in design units (the rasteriser draws 2 pixels per unit). Only the Python
standard library is used.
"""

import argparse
import math
import os
import sys

# --------------------------------------------------------------------------------------------
# Palette

OUTLINE = "#5a3210"       # dark brown outline of icons and lettering
TEXT_BROWN = "#6a390c"    # the game's text brown (106, 57, 12)
CREAM = "#fff6e0"
WOOD_LIGHT = "#f0c27f"
WOOD = "#d89a55"
WOOD_DARK = "#a9672d"
WOOD_DEEP = "#7b4519"
LEAF_LIGHT = "#a6dc5a"
LEAF = "#6fbf3f"
LEAF_DARK = "#3f8a2a"
LEAF_DEEP = "#2a6420"

# Six block styles: hue and lightness both differ (luma about 214, 180, 152, 117, 91 and 65 of 255,
# evenly spaced), and each carries its own engraved mark, so that no two can be confused even in
# greyscale or by players who do not tell red from green.
BLOCKS = [
    ("#ffdf40", "dot"),       # 0 sunflower yellow
    ("#94d850", "leaf"),      # 1 spring green
    ("#f0802a", "stripes"),   # 2 orange
    ("#e0445a", "ring"),      # 3 raspberry red
    ("#2a60c0", "diamond"),   # 4 royal blue
    ("#55288a", "cross"),     # 5 plum purple
]

# Button faces.
GREEN = "#67c23a"
ORANGE = "#f7a531"
BLUE = "#3fa3e6"
RED = "#ef5b4b"
YELLOW = "#ffcd3a"


def mix(c1, c2, t):
    """Mixes two #rrggbb colours: t = 0 gives c1, 1 gives c2."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(a, b))


def lighter(c, t):
    return mix(c, "#ffffff", t)


def darker(c, t):
    return mix(c, "#000000", t)


def f(x):
    """Formats a number for SVG without noise."""
    s = "%.2f" % x
    s = s.rstrip("0").rstrip(".")
    return s if s != "-0" else "0"


# --------------------------------------------------------------------------------------------
# The document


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


# --------------------------------------------------------------------------------------------
# Materials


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


# --------------------------------------------------------------------------------------------
# Icons: white shapes with a brown outline, centred on (cx, cy) in a box of size s.


def icon(name, cx, cy, s, fill="#ffffff"):
    o = outlined(max(2.5, s * 0.09))
    k = s / 100.0

    def P(d):
        return path(d, fill, o)

    def T(x, y):
        return "%s,%s" % (f(cx + x * k), f(cy + y * k))

    if name == "play":
        return P("M%s L%s L%s Z" % (T(-26, -36), T(38, 0), T(-26, 36)))
    if name == "replay":
        # a clockwise circular arrow: the arc runs from the upper right round to the top, where the
        # arrowhead points on along the turn
        r = 30 * k
        start, end = math.radians(-20), math.radians(250)

        def pt(a, radius=r):
            return (cx + radius * math.cos(a), cy + radius * math.sin(a))
        p0, p1 = pt(start), pt(end)
        arc = "M%s,%s A%s,%s 0 1 1 %s,%s" % (f(p0[0]), f(p0[1]), f(r), f(r), f(p1[0]), f(p1[1]))
        out = ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (arc, OUTLINE, f(22 * k))
               + '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (arc, fill, f(10 * k)))
        t = (-math.sin(end), math.cos(end))   # direction of travel
        n = (math.cos(end), math.sin(end))    # outward
        tip = (p1[0] + t[0] * 18 * k, p1[1] + t[1] * 18 * k)
        b1 = (p1[0] - t[0] * 2 * k + n[0] * 15 * k, p1[1] - t[1] * 2 * k + n[1] * 15 * k)
        b2 = (p1[0] - t[0] * 2 * k - n[0] * 15 * k, p1[1] - t[1] * 2 * k - n[1] * 15 * k)
        return out + P("M%s,%s L%s,%s L%s,%s Z" % (f(tip[0]), f(tip[1]), f(b1[0]), f(b1[1]), f(b2[0]), f(b2[1])))
    if name == "star":
        return path(rounded_star(cx, cy + 3 * k, 44 * k, 20 * k), fill, o)
    if name == "trophy":
        cup = "M%s L%s Q%s %s Q%s %s Z" % (T(-30, -38), T(30, -38), T(30, 6), T(0, 10), T(-30, 6), T(-30, -38))
        handles = ('<path d="M%s Q%s %s" fill="none" %s/>' % (T(-28, -28), T(-50, -26), T(-26, -2),
                   'stroke="%s" stroke-width="%s" stroke-linecap="round"' % (OUTLINE, f(14 * k)))
                   + '<path d="M%s Q%s %s" fill="none" %s/>' % (T(28, -28), T(50, -26), T(26, -2),
                   'stroke="%s" stroke-width="%s" stroke-linecap="round"' % (OUTLINE, f(14 * k)))
                   + '<path d="M%s Q%s %s" fill="none" %s/>' % (T(-28, -28), T(-50, -26), T(-26, -2),
                   'stroke="%s" stroke-width="%s" stroke-linecap="round"' % (fill, f(6 * k)))
                   + '<path d="M%s Q%s %s" fill="none" %s/>' % (T(28, -28), T(50, -26), T(26, -2),
                   'stroke="%s" stroke-width="%s" stroke-linecap="round"' % (fill, f(6 * k))))
        stem = P("M%s L%s L%s L%s Z" % (T(-7, 8), T(7, 8), T(10, 26), T(-10, 26)))
        base = P("M%s L%s L%s L%s Z" % (T(-24, 26), T(24, 26), T(26, 40), T(-26, 40)))
        return handles + stem + base + P(cup)
    if name == "share":
        nodes = [(-22, 0), (22, -24), (22, 24)]
        lines = "".join('<path d="M%s L%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
                        % (T(*nodes[0]), T(*n), OUTLINE, f(16 * k)) for n in nodes[1:])
        lines += "".join('<path d="M%s L%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
                         % (T(*nodes[0]), T(*n), fill, f(7 * k)) for n in nodes[1:])
        dots = "".join(circle(cx + x * k, cy + y * k, 14 * k, fill, o) for x, y in nodes)
        return lines + dots
    if name == "podium":
        return (P("M%s L%s L%s L%s Z" % (T(-14, -26), T(14, -26), T(14, 36), T(-14, 36)))
                + P("M%s L%s L%s L%s Z" % (T(-42, -6), T(-14, -6), T(-14, 36), T(-42, 36)))
                + P("M%s L%s L%s L%s Z" % (T(14, 6), T(42, 6), T(42, 36), T(14, 36)))
                + path(rounded_star(cx, cy - 42 * k, 12 * k, 5.5 * k), YELLOW, outlined(max(2, s * 0.05))))
    if name == "bars":
        out = ""
        for x, h in ((-30, 30), (-5, 52), (20, 40)):
            out += P("M%s L%s L%s L%s Z" % (T(x - 9, 34), T(x - 9, 34 - h), T(x + 9, 34 - h), T(x + 9, 34)))
        out += '<path d="M%s L%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
            T(-44, 38), T(40, 38), OUTLINE, f(6 * k))
        return out
    if name == "gear":
        teeth = 8
        d = ""
        for i in range(teeth * 2):
            a0 = math.radians(i * 180 / teeth - 90)
            r = 40 * k if i % 2 == 0 else 30 * k
            a1 = a0 + math.radians(180 / teeth)
            d += ("M" if i == 0 else "L") + "%s,%s L%s,%s " % (
                f(cx + r * math.cos(a0 + 0.08)), f(cy + r * math.sin(a0 + 0.08)),
                f(cx + r * math.cos(a1 - 0.08)), f(cy + r * math.sin(a1 - 0.08)))
        hole = 12 * k
        d += "Z M%s,%s a%s,%s 0 1 0 %s,0 a%s,%s 0 1 0 %s,0 Z" % (
            f(cx - hole), f(cy), f(hole), f(hole), f(2 * hole), f(hole), f(hole), f(-2 * hole))
        return path(d, fill, o + ' fill-rule="evenodd"')
    if name == "eye":
        d = "M%s Q%s %s Q%s %s Z" % (T(-46, 0), T(0, -42), T(46, 0), T(0, 42), T(-46, 0))
        return P(d) + circle(cx, cy, 17 * k, "#4a8fd8", o) + circle(cx, cy, 8 * k, "#1d2b3a") \
            + circle(cx + 5 * k, cy - 6 * k, 4 * k, "#ffffff")
    if name == "home":
        d = "M%s L%s L%s L%s L%s L%s L%s Z" % (T(0, -40), T(42, -2), T(30, -2), T(30, 36), T(-30, 36), T(-30, -2), T(-42, -2))
        door = rect(cx - 9 * k, cy + 10 * k, 18 * k, 26 * k, 4 * k, WOOD_DARK)
        return P(d) + door
    if name == "back":
        d = "M%s L%s L%s L%s L%s L%s L%s Z" % (T(-40, 0), T(-4, -34), T(-4, -14), T(38, -14), T(38, 14), T(-4, 14), T(-4, 34))
        return P(d)
    if name in ("speaker", "speaker_off"):
        d = "M%s L%s L%s L%s L%s L%s Z" % (T(-40, -14), T(-20, -14), T(4, -36), T(4, 36), T(-20, 14), T(-40, 14))
        out = P(d)
        if name == "speaker":
            for r in (18, 32):
                a = math.radians(40)
                out += '<path d="M%s,%s A%s,%s 0 0 1 %s,%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
                    f(cx + 8 * k + r * k * math.cos(-a)), f(cy + r * k * math.sin(-a)), f(r * k), f(r * k),
                    f(cx + 8 * k + r * k * math.cos(a)), f(cy + r * k * math.sin(a)), OUTLINE, f(13 * k))
                out += '<path d="M%s,%s A%s,%s 0 0 1 %s,%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
                    f(cx + 8 * k + r * k * math.cos(-a)), f(cy + r * k * math.sin(-a)), f(r * k), f(r * k),
                    f(cx + 8 * k + r * k * math.cos(a)), f(cy + r * k * math.sin(a)), fill, f(6 * k))
        else:
            out += cross_mark(cx + 26 * k, cy, 13 * k, k)
        return out
    if name in ("music", "music_off"):
        out = P("M%s L%s L%s L%s L%s L%s Z" % (T(-16, 24), T(-16, -28), T(30, -38), T(30, 16), T(22, 16), T(22, -26)))
        out += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" %s/>' % (f(cx - 26 * k), f(cy + 26 * k), f(13 * k), f(10 * k), fill, o)
        out += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" %s/>' % (f(cx + 20 * k), f(cy + 16 * k), f(13 * k), f(10 * k), fill, o)
        if name == "music_off":
            out += slash(cx, cy, 44 * k, k)
        return out
    if name in ("bell", "bell_off"):
        d = "M%s Q%s %s Q%s %s L%s Q%s %s Q%s %s Z" % (
            T(-30, 22), T(-26, 16), T(-26, -6), T(-26, -36), T(0, -36), T(0, -36), T(26, -36), T(26, -6),
            T(26, 16), T(30, 22))
        out = circle(cx, cy + 30 * k, 9 * k, fill, o) + P(d) + circle(cx, cy - 40 * k, 6 * k, fill, o)
        if name == "bell_off":
            out += slash(cx, cy, 44 * k, k)
        return out
    if name == "check":
        d = "M%s L%s L%s" % (T(-32, 2), T(-10, 26), T(34, -26))
        return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
                % (d, OUTLINE, f(30 * k))
                + '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
                % (d, fill, f(16 * k)))
    if name == "question":
        d = "M%s Q%s %s Q%s %s Q%s %s L%s" % (T(-18, -16), T(-18, -36), T(0, -36), T(20, -36), T(20, -18),
                                             T(20, -6), T(4, 2), T(2, 12))
        return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
                % (d, OUTLINE, f(28 * k))
                + '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
                % (d, fill, f(14 * k))
                + circle(cx + 2 * k, cy + 32 * k, 9 * k, fill, o))
    if name == "padlock":
        shackle = '<path d="M%s L%s A%s,%s 0 0 1 %s L%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
            T(-20, -4), T(-20, -16), f(20 * k), f(20 * k), T(20, -16), T(20, -4), OUTLINE, f(18 * k))
        shackle += '<path d="M%s L%s A%s,%s 0 0 1 %s L%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
            T(-20, -4), T(-20, -16), f(20 * k), f(20 * k), T(20, -16), T(20, -4), "#e3e7ea", f(8 * k))
        body = rect(cx - 34 * k, cy - 8 * k, 68 * k, 50 * k, 10 * k, "#ffc93c", o)
        hole = circle(cx, cy + 12 * k, 7 * k, OUTLINE) + rect(cx - 3 * k, cy + 14 * k, 6 * k, 14 * k, 2 * k, OUTLINE)
        return shackle + body + hole
    if name == "gift":
        body = rect(cx - 36 * k, cy - 8 * k, 72 * k, 46 * k, 6 * k, "#ef5b4b", o)
        lid = rect(cx - 42 * k, cy - 24 * k, 84 * k, 20 * k, 6 * k, "#ff7a62", o)
        ribbon = rect(cx - 7 * k, cy - 24 * k, 14 * k, 62 * k, 0, YELLOW)
        bow = ('<path d="M%s Q%s %s Q%s %s Z M%s Q%s %s Q%s %s Z" fill="%s" %s/>'
               % (T(0, -24), T(-30, -52), T(-30, -30), T(-26, -22), T(0, -24),
                  T(0, -24), T(30, -52), T(30, -30), T(26, -22), T(0, -24), YELLOW, outlined(max(2, s * 0.06))))
        return body + lid + ribbon + bow
    if name == "pin":
        d = "M%s Q%s %s Q%s %s Q%s %s Q%s %s Z" % (T(0, 46), T(-36, 6), T(-34, -14), T(-30, -44), T(0, -44),
                                                  T(30, -44), T(34, -14), T(36, 6), T(0, 46))
        return path(d, "#ef5b4b", o) + circle(cx, cy - 14 * k, 13 * k, "#ffffff")
    if name == "x":
        d = "M%s L%s M%s L%s" % (T(-24, -24), T(24, 24), T(24, -24), T(-24, 24))
        return ('<path d="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (d, OUTLINE, f(30 * k))
                + '<path d="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (d, fill, f(16 * k)))
    if name == "film":
        body = rect(cx - 44 * k, cy - 30 * k, 70 * k, 60 * k, 10 * k, fill, o)
        lens = P("M%s L%s L%s L%s Z" % (T(26, -8), T(46, -22), T(46, 22), T(26, 8)))
        tri = path("M%s L%s L%s Z" % (T(-20, -14), T(6, 0), T(-20, 14)), GREEN)
        return body + lens + tri
    raise ValueError("no icon " + name)


def slash(cx, cy, r, k):
    d = "M%s,%s L%s,%s" % (f(cx - r * 0.75), f(cy - r * 0.75), f(cx + r * 0.75), f(cy + r * 0.75))
    return ('<path d="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (d, OUTLINE, f(18 * k))
            + '<path d="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (d, RED, f(9 * k)))


def cross_mark(cx, cy, r, k):
    d = "M%s,%s L%s,%s M%s,%s L%s,%s" % (f(cx - r), f(cy - r), f(cx + r), f(cy + r), f(cx + r), f(cy - r), f(cx - r), f(cy + r))
    return ('<path d="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (d, OUTLINE, f(16 * k))
            + '<path d="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (d, RED, f(8 * k)))


# --------------------------------------------------------------------------------------------
# Buttons: a coloured face on a darker base. The pressed picture sinks the face onto the base and
# darkens it a little, so a press reads clearly even without the zoom.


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


# --------------------------------------------------------------------------------------------
# Lettering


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


# --------------------------------------------------------------------------------------------
# Pictures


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


def cup(size=90):
    svg = Svg(size, size)
    k = size / 100
    gold = svg.linear([(0, "#fff2a8"), (0.45, "#ffcf33"), (1, "#e39a10")])
    svg.add(icon("trophy", size / 2, size / 2 + 2 * k, size * 0.98, fill=gold))
    svg.add(path(star_points(size / 2, size / 2 - 18 * k, 10 * k, 4 * k), "#ffffff", 'opacity="0.85"'))
    return svg


def star_picture():
    s = 180
    svg = Svg(s, s)
    gold = svg.linear([(0, "#fff6b0"), (0.5, "#ffd23a"), (1, "#f2a20c")])
    svg.add(path(rounded_star(s / 2, s / 2 + 10, 84, 38), "#3b2008", 'opacity="0.25" transform="translate(0 6)"'))
    svg.add(path(rounded_star(s / 2, s / 2 + 6, 84, 38), gold, outlined(9)))
    svg.add(path(rounded_star(s / 2 - 14, s / 2 - 18, 22, 10), "#ffffff", 'opacity="0.5"'))
    return svg


def plate_with_cream(w, h, r, base=WOOD, rim=14, cream_margin=None):
    svg = Svg(w, h)
    fx, fy, fw, fh = wood_plate(svg, 0, 0, w, h, r, base=base, rim=rim)
    m = cream_margin if cream_margin is not None else rim * 1.4
    cream_panel(svg, fx + m, fy + m, fw - 2 * m, fh - 2 * m, max(r - m, 8))
    return svg


def popup_panel():
    """The shared popup panel: wood rim, cream page. Kept plain so that stretching does not show."""
    w, h = 460, 580
    svg = Svg(w, h)
    fx, fy, fw, fh = wood_plate(svg, 0, 0, w, h, 40, base=WOOD, rim=16)
    cream_panel(svg, fx + 16, fy + 16, fw - 32, fh - 32, 26)
    # a sprig on the top-left corner and one at the bottom right (the close button sits top right)
    svg.add(leaf_sprig(12, 62, 0.75, -40))
    svg.add('<g transform="rotate(180 %s %s)">%s</g>' % (f(w / 2), f(h / 2), leaf_sprig(12, 58, 0.65, -40)))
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


def tab(label, selected):
    w, h = 120, 40
    svg = Svg(w, h)
    colour = ORANGE if selected else WOOD_LIGHT
    svg.add(rect(1, 3, w - 2, h - 3, 14, darker(colour, 0.4)))
    grad = svg.linear([(0, lighter(colour, 0.3)), (1, colour)])
    svg.add(rect(1, 1, w - 2, h - 5, 14, grad, 'stroke="%s" stroke-width="2"' % darker(colour, 0.45)))
    if selected:
        svg.add(lettering(label, w / 2, h / 2 + 6, 20, fill="#ffffff", outline=darker(colour, 0.55), stroke=5,
                          shadow=False))
    else:
        svg.add(lettering(label, w / 2, h / 2 + 6, 20, fill=TEXT_BROWN, outline=lighter(WOOD_LIGHT, 0.5), stroke=3,
                          shadow=False))
    return svg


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
    fill = svg.linear([(0, "#6a3c16"), (1, "#8a5526")])
    svg.add(rect(5, 4, w - 10, h - 10, 31, fill))
    shade = svg.linear([(0, "#000000", 0.35), (0.3, "#000000", 0)])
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


def text_box(w, h):
    svg = Svg(w, h)
    inner = svg.linear([(0, "#f3dcb0"), (1, "#fbefd6")])
    svg.add(rect(2, 2, w - 4, h - 4, 24, lighter(WOOD_DARK, 0.2)))
    svg.add(rect(6, 7, w - 12, h - 12, 20, inner))
    return svg


def empty_button(w, h, colour, raised, shape):
    """Blank button. `raised` lifts the face centre that many units above the picture's centre
    (the big one carries a label set at the centre + 10) with a thicker lower edge."""
    svg = Svg(w, h)
    depth = raised / 0.65 if raised else None
    button_base(svg, w, h, colour, False, shape, depth=depth)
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


def lettering_fill(text, x, y, size, fill):
    common = 'font-family="Comfortaa" font-weight="bold" font-size="%s" text-anchor="middle"' % f(size)
    out = '<text x="%s" y="%s" %s fill="#3b2008" opacity="0.35" stroke="#3b2008" stroke-width="%s" stroke-linejoin="round">%s</text>' % (
        f(x), f(y + size * 0.08), common, f(size * 0.3), text)
    out += '<text x="%s" y="%s" %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</text>' % (
        f(x), f(y), common, OUTLINE, OUTLINE, f(size * 0.3), text)
    out += '<text x="%s" y="%s" %s fill="%s" stroke="#ffffff" stroke-width="%s" stroke-linejoin="round" paint-order="stroke">%s</text>' % (
        f(x), f(y), common, fill, f(size * 0.1), text)
    return out


def title_text(w, h, text, fill_top="#ffffff", fill_bottom="#ffe7a8"):
    svg = Svg(w, h)
    size = fit_size(text, w * 0.92, h * 0.7)
    grad = svg.linear([(0, fill_top), (1, fill_bottom)])
    svg.add(lettering_fill(text, w / 2, h / 2 + size * 0.36, size, grad))
    return svg


def no_thanks():
    w, h = 220, 50
    svg = Svg(w, h)
    svg.add(lettering("No thanks", w / 2, h / 2 + 11, 32, fill="#ffffff", outline=OUTLINE, stroke=6, shadow=True))
    svg.add('<path d="M34,%s L186,%s" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>' % (f(h - 5), f(h - 5)))
    return svg


# --- plain picture files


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


def particle_star():
    """One star of the reward burst: a golden five-point star with a warm rim and a faint glow, so it
    reads on the cream popup panel as well as on the dark layer."""
    s = 32
    svg = Svg(s, s)
    glow = svg.radial([(0, "#fff2a0", 0.55), (1, "#ffd23a", 0)])
    svg.add(circle(s / 2, s / 2, s / 2, glow))
    gold = svg.linear([(0, "#fff7c0"), (0.55, "#ffd23a"), (1, "#f29a0c")])
    svg.add(path(rounded_star(s / 2, s / 2 + 1, 13.5, 6), gold,
                 'stroke="#c8700a" stroke-width="1.6" stroke-linejoin="round"'))
    svg.add(path(rounded_star(s / 2 - 2.5, s / 2 - 2.5, 4, 1.8), "#ffffff", 'opacity="0.8"'))
    return svg


# --------------------------------------------------------------------------------------------
# The catalogue: which picture goes where.


def pictures():
    """Yields (relative path, Svg)."""
    ui0 = "block_marl_ui_0/"
    ui1 = "block_marl_ui_1/"
    hud0 = "block_marl_hud_0/"
    hud1 = "block_marl_hud_1/"
    obj = "block_marl_object/"
    txt = "block_marl_text/"
    files = "files/"

    # --- object sheet
    yield obj + "board_game", board_frame()
    for i, (colour, mark) in enumerate(BLOCKS):
        yield obj + "block_%d" % i, block_cell(colour, mark)
    yield obj + "block_holder", holder()
    yield obj + "block_style_holder", style_holder()
    yield obj + "block_locked", locked()
    yield obj + "hand_pointer", hand()

    # --- hud sheets
    yield hud0 + "hud_score_gameplay", hud_panel()
    yield hud0 + "box_score", score_box(False)
    yield hud0 + "box_bestscore", score_box(True)
    yield hud0 + "ic_cup", cup()
    yield hud0 + "ic_cup_shadow", cup_shadow()
    yield hud0 + "ic_star", star_picture()
    yield hud0 + "hud_rate_text", rate_text_box()
    yield hud0 + "hud_gameover_title", ribbon_title()
    yield hud0 + "hud_gameover_score", score_panel()
    yield hud0 + "holder_gameover_score", style_header()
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
        yield hud0 + name, svg

    yield hud1 + "chart_board", chart_board()
    yield hud1 + "line_seperate", separator()
    yield hud1 + "popup_hover", hover_bubble()
    yield hud1 + "progress_back", progress_back()
    yield hud1 + "progress_square", progress_square()
    yield hud1 + "loading_back", loading_back()
    yield hud1 + "loading_top", loading_top()
    yield hud0 + "bookshelf", bookshelf()
    yield hud1 + "box_holder_text_rate", text_box(390, 150)

    # --- ui sheets: buttons come in pairs (normal, _click) on the same sheet
    yield ui0 + "popup_panel", popup_panel()
    for pressed in (False, True):
        suffix = "_click" if pressed else ""
        yield ui0 + "btn_x" + suffix, icon_button("btn_x", 70, 70, RED, "x", pressed, 0.62)
        yield ui0 + "btn_playon" + suffix, icon_text_button(300, 110, GREEN, "film", "PLAY ON", pressed, 38)
        yield ui0 + "btn_rate_popup" + suffix, icon_text_button(260, 90, ORANGE, "star", "RATE", pressed, 36)
        yield ui0 + "btn_play_big" + suffix, icon_button("btn_play_big", 250, 120, GREEN, "play", pressed, 0.66, "pill")
        yield ui0 + "btn_rate" + suffix, icon_button("btn_rate", 120, 120, ORANGE, "star", pressed)
        yield ui0 + "btn_rank" + suffix, icon_button("btn_rank", 120, 120, BLUE, "podium", pressed)
        yield ui0 + "btn_share" + suffix, icon_button("btn_share", 120, 120, "#3cc3a8", "share", pressed)
        yield ui0 + "btn_preview" + suffix, icon_button("btn_preview", 200, 80, "#9a6bd6", "eye", pressed, 1.0, "pill")
    yield ui0 + "btn_pause_new", pause_button()

    toggles = (("sound", "speaker", "speaker_off", BLUE), ("music", "music", "music_off", GREEN),
               ("noty", "bell", "bell_off", ORANGE))
    for name, on_icon, off_icon, colour in toggles:
        for off in (False, True):
            for pressed in (False, True):
                n = "btn_pause_" + name + ("_off" if off else "") + ("_click" if pressed else "")
                yield ui1 + n, icon_button(n, 100, 100, "#b9a48a" if off else colour, off_icon if off else on_icon, pressed)
    for pressed in (False, True):
        suffix = "_click" if pressed else ""
        yield ui1 + "btn_pause_share" + suffix, icon_button("s", 100, 100, "#3cc3a8", "share", pressed)
        yield ui1 + "btn_pause_resum" + suffix, icon_button("r", 170, 90, GREEN, "play", pressed, 0.7, "pill")
        yield ui1 + "btn_pause_replay" + suffix, icon_button("p", 170, 90, ORANGE, "replay", pressed, 0.7, "pill")
    yield ui1 + "btn_back", icon_button("b", 80, 80, WOOD, "back", False)
    for label in ("week", "month", "year"):
        yield ui1 + "btn_" + label, tab(label.upper(), False)
        yield ui1 + "btn_" + label + "_click", tab(label.upper(), True)
    yield ui1 + "btn_empty_big", empty_button(220, 90, GREEN, 10, "pill")
    yield ui1 + "btn_empty_small", empty_button(100, 100, WOOD, 0, "round")
    yield ui1 + "btn_ranking", icon_button("k", 120, 120, BLUE, "bars", False)
    yield ui1 + "btn_setting", icon_button("g", 120, 120, WOOD, "gear", False)

    # --- text sheet
    yield txt + "txt_welldone", word_art(420, 120, "WELL DONE", "#fff6a0", "#ffb020")
    yield txt + "txt_perfect", word_art(420, 120, "PERFECT", "#d9ff9a", "#4fbf30", outline="#24551a")
    yield txt + "txt_fantastic", word_art(440, 120, "FANTASTIC", "#b9f0ff", "#2e8fe0", outline="#173f73")
    yield txt + "txt_amazing", word_art(420, 120, "AMAZING", "#ffd0f0", "#e0408a", outline="#6b1740")
    yield txt + "txt_newscore", word_art(400, 170, "NEW BEST\nSCORE", "#fff6a0", "#ff8a20", outline="#6a2a08", tilt=-2)
    yield txt + "txt_nothanks", no_thanks()
    yield txt + "txt_gameover", title_text(420, 90, "GAME OVER")
    yield txt + "txt_pause", title_text(260, 80, "PAUSE")
    yield txt + "txt_setting", title_text(300, 80, "SETTINGS")
    yield txt + "txt_quit", title_text(260, 80, "QUIT?")
    yield txt + "title_game", title_game()

    # --- plain files
    yield files + "bg_game.png", background()
    yield files + "block_board_2.png", board_slot()
    yield files + "leaf_top.png", leaf_top()
    yield files + "leaf_bot_left.png", leaf_bottom(False)
    yield files + "leaf_bot_right.png", leaf_bottom(True)
    yield files + "bar_body.png", bar_body(28)
    yield files + "bar_body_small.png", bar_body(12)
    yield files + "bar_empty.png", bar_empty(28)
    yield files + "bar_empty_small.png", bar_empty(12)
    yield files + "banner-promote.jpg", banner()

    yield "../particles/particle_star", particle_star()


def pause_button():
    w = 80
    svg = Svg(w, w)
    cx, cy, bw, fh = button_base(svg, w, w, WOOD, False)
    o = outlined(3)
    for dx in (-10, 10):
        svg.add(rect(cx + dx - 6, cy - 17, 12, 34, 4, "#ffffff", o))
    return svg


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art"))
    args = parser.parse_args()
    out = os.path.normpath(args.out)
    stale = []
    written = set()
    for rel, svg in pictures():
        target = os.path.normpath(os.path.join(out, rel + ".svg"))
        written.add(target)
        text = svg.text()
        old = None
        if os.path.exists(target):
            with open(target, encoding="utf-8") as fh:
                old = fh.read()
        if old == text:
            continue
        stale.append(target)
        if not args.check:
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="utf-8") as fh:
                fh.write(text)
    # An SVG this script no longer writes (a renamed picture, or one moved to another sheet) would
    # still be packed, so it goes too.
    for folder, _, names in os.walk(out):
        for name in names:
            target = os.path.normpath(os.path.join(folder, name))
            if name.endswith(".svg") and target not in written:
                stale.append(target)
                if not args.check:
                    os.remove(target)
    if args.check and stale:
        print("out of date (run tools/art/draw.py):\n  " + "\n  ".join(sorted(stale)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
