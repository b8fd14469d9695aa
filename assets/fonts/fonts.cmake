# The fonts the game ships, all from Debian font packages (see scripts/packages.txt).

# "fonts/11S0BLT.TTF": the TrueType font of the statistics and menu texts. DejaVu Sans Bold reads
# well at the small sizes of the chart labels.
set(QBP_TTF_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(QBP_TTF_FONT_LICENSE /usr/share/doc/fonts-dejavu-core/copyright)

# "fonts/font_02-export2x.fnt": the bitmap font of scores, titles and button texts, rendered from the
# rounded, friendly Comfortaa Bold at this em size in pixels.
set(QBP_BITMAP_FONT_SOURCE /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
set(QBP_BITMAP_FONT_LICENSE /usr/share/doc/fonts-comfortaa/copyright)
set(QBP_BITMAP_FONT_PIXELS 112)
