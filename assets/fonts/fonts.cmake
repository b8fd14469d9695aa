# The fonts the game ships, all from Debian font packages (see scripts/packages.txt).

# "fonts/11S0BLT.TTF": the TrueType font of the statistics and menu texts. Roboto Condensed Bold: the
# layouts give these texts narrow boxes (the quit message, 32 units high, must fit a 390-wide box; the
# gift hint, 24 high, a 525-wide window), which a wide face such as DejaVu Sans Bold overflows.
set(QBP_TTF_FONT /usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf)
set(QBP_TTF_FONT_LICENSE /usr/share/doc/fonts-roboto-unhinted/copyright)

# "fonts/font_02-export2x.fnt": the bitmap font of scores, titles and button texts, rendered from the
# rounded, friendly Comfortaa Bold at this em size in pixels.
set(QBP_BITMAP_FONT_SOURCE /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
set(QBP_BITMAP_FONT_LICENSE /usr/share/doc/fonts-comfortaa/copyright)
set(QBP_BITMAP_FONT_PIXELS 112)
