"""The pictures of the sheet block_marl_ui_0: the popup panel and the game's main buttons (with the
game-over summary's panels, see draw.py's PLACED)."""

from buttons import icon_button, icon_text_button
from materials import cream_panel, leaf_sprig, wood_plate
from palette import BLUE, GREEN, ORANGE, RED, WOOD
from svg import Svg, f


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


def pictures():
    """Yields (name, Svg) for every picture of this sheet."""
    yield "popup_panel", popup_panel()
    for pressed in (False, True):
        suffix = "_click" if pressed else ""
        yield "btn_x" + suffix, icon_button("btn_x", 70, 70, RED, "x", pressed, 0.62)
        yield "btn_playon" + suffix, icon_text_button(300, 110, GREEN, "film", "PLAY ON", pressed, 38)
        yield "btn_rate_popup" + suffix, icon_text_button(260, 90, ORANGE, "star", "RATE", pressed, 36)
        yield "btn_play_big" + suffix, icon_button("btn_play_big", 250, 120, GREEN, "play", pressed, 0.66, "pill")
        yield "btn_rate" + suffix, icon_button("btn_rate", 120, 120, ORANGE, "star", pressed)
        yield "btn_rank" + suffix, icon_button("btn_rank", 120, 120, BLUE, "podium", pressed)
        yield "btn_share" + suffix, icon_button("btn_share", 120, 120, "#3cc3a8", "share", pressed)
        yield "btn_preview" + suffix, icon_button("btn_preview", 200, 80, "#9a6bd6", "eye", pressed, 1.0, "pill")
