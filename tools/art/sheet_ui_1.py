"""The pictures of the sheet block_marl_ui_1: the pause popup's toggles and buttons, tabs and
plain buttons (with the popups' titles, see draw.py's PLACED)."""

from buttons import empty_button, icon_button
from lettering import lettering
from palette import BLUE, GREEN, ORANGE, TEXT_BROWN, WOOD, WOOD_LIGHT, darker, lighter
from svg import Svg, rect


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


def pictures():
    """Yields (name, Svg) for every picture of this sheet."""
    toggles = (("sound", "speaker", "speaker_off", BLUE), ("music", "music", "music_off", GREEN),
               ("noty", "bell", "bell_off", ORANGE))
    for name, on_icon, off_icon, colour in toggles:
        for off in (False, True):
            for pressed in (False, True):
                n = "btn_pause_" + name + ("_off" if off else "") + ("_click" if pressed else "")
                yield n, icon_button(n, 100, 100, "#b9a48a" if off else colour, off_icon if off else on_icon, pressed)
    for pressed in (False, True):
        suffix = "_click" if pressed else ""
        yield "btn_pause_share" + suffix, icon_button("s", 100, 100, "#3cc3a8", "share", pressed)
        yield "btn_pause_resum" + suffix, icon_button("r", 170, 90, GREEN, "play", pressed, 0.7, "pill")
        yield "btn_pause_replay" + suffix, icon_button("p", 170, 90, ORANGE, "replay", pressed, 0.7, "pill")
        yield "btn_pause_home" + suffix, icon_button("h", 170, 90, BLUE, "home", pressed, 0.7, "pill")
    yield "btn_back", icon_button("b", 80, 80, WOOD, "back", False)
    for label in ("week", "month", "year"):
        yield "btn_" + label, tab(label.upper(), False)
        yield "btn_" + label + "_click", tab(label.upper(), True)
    yield "btn_empty_big", empty_button(220, 90, GREEN, 10, "pill")
    yield "btn_empty_small", empty_button(100, 100, WOOD, 0, "round")
    yield "btn_ranking", icon_button("k", 120, 120, BLUE, "bars", False)
    yield "btn_setting", icon_button("g", 120, 120, WOOD, "gear", False)
