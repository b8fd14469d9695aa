"""The palette: the game's colours and the helpers that mix them."""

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
