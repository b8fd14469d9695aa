"""The star of the particle effects."""

from svg import Svg, circle, path, rounded_star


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


def pictures():
    """Yields (name, Svg) for every picture of the particle pictures."""
    yield "particle_star", particle_star()
