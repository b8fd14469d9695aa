#!/usr/bin/python3
"""Writes every SVG picture of the game under assets/art/ from one palette and a few templates.

The SVGs are the sources the asset build rasterises; this script only keeps their shared styling
(wood, leaves, buttons, icons, lettering) consistent. Run it after changing the art here:

    /usr/bin/python3 tools/art/draw.py            # rewrite assets/art/
    /usr/bin/python3 tools/art/draw.py --check    # fail if assets/art/ is not what this writes

Each sheet has its own module (sheet_object.py, sheet_hud_0.py, ...), with the plain picture files
in files.py and the particle star in particles.py; the palette, the SVG document and the shared
templates (materials, icons, buttons, lettering) have theirs. Every picture is sized in design units
(the rasteriser draws 2 pixels per unit). Only the Python standard library is used.
"""

import argparse
import os
import sys

# The modules beside this script are imported without leaving bytecode in the source tree.
sys.dont_write_bytecode = True

import files  # noqa: E402
import particles  # noqa: E402
import sheet_hud_0  # noqa: E402
import sheet_hud_1  # noqa: E402
import sheet_object  # noqa: E402
import sheet_text  # noqa: E402
import sheet_ui_0  # noqa: E402
import sheet_ui_1  # noqa: E402

# Where each module's pictures go, relative to assets/art/.
SHEETS = (
    ("block_marl_object/", sheet_object),
    ("block_marl_hud_0/", sheet_hud_0),
    ("block_marl_hud_1/", sheet_hud_1),
    ("block_marl_ui_0/", sheet_ui_0),
    ("block_marl_ui_1/", sheet_ui_1),
    ("block_marl_text/", sheet_text),
    ("files/", files),
    ("../particles/", particles),
)


# The sheet of each picture that stands on another sheet than its module's. A screen's first frame
# decodes and uploads every sheet it draws from, whole, so the sheets of the first frames hold their
# own pictures and little else: block_marl_text the loading screen's (every launch's first frame),
# block_marl_hud_0 and block_marl_object the game board's (a returning player's first screen) with
# the praise words and the new-best banner it shows; what only the menus, popups and the statistics
# screen draw fills the other three.
PLACED = {
    **{name: "block_marl_hud_0/" for name in ("txt_welldone", "txt_perfect", "txt_fantastic", "txt_amazing",
                                             "txt_newscore")},
    **{name: "block_marl_hud_1/" for name in ("bookshelf", "ic_check", "ic_question", "ic_location", "ic_gift",
                                             "ic_home", "ic_sound_on", "ic_sound_off", "ic_help", "block_locked",
                                             "block_style_holder")},
    **{name: "block_marl_ui_0/" for name in ("hud_gameover_title", "hud_gameover_score", "holder_gameover_score",
                                            "ic_cup_shadow", "ic_star", "txt_gameover")},
    **{name: "block_marl_ui_1/" for name in ("txt_pause", "txt_quit", "txt_setting", "txt_nothanks",
                                            "hud_rate_text")},
}


def pictures():
    """Yields (relative path, Svg)."""
    for folder, sheet in SHEETS:
        for name, svg in sheet.pictures():
            yield PLACED.get(name, folder) + name, svg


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
