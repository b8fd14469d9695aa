"""Icons: white shapes with a brown outline, centred on (cx, cy) in a box of size s."""

import math

from palette import GREEN, OUTLINE, RED, WOOD_DARK, YELLOW
from svg import Svg, circle, f, outlined, path, rect, rounded_star, star_points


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


def cup(size=90):
    svg = Svg(size, size)
    k = size / 100
    gold = svg.linear([(0, "#fff2a8"), (0.45, "#ffcf33"), (1, "#e39a10")])
    svg.add(icon("trophy", size / 2, size / 2 + 2 * k, size * 0.98, fill=gold))
    svg.add(path(star_points(size / 2, size / 2 - 18 * k, 10 * k, 4 * k), "#ffffff", 'opacity="0.85"'))
    return svg
