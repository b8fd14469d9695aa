#!/usr/bin/env bash
# Makes the web page's resource root from the desktop's: the same names, lighter files for a page that
# downloads them. The desktop's resource root (and so every reference picture made from it) stays as
# it is.
#   - the six sprite sheets and the bitmap font drawn again from their sources at DENSITY pixels per
#     design unit (their descriptors say it, so the game draws them at the same size), about what a
#     phone's window draws; the plain pictures keep their pixels (the engine sizes them by their
#     pixels);
#   - every PNG reduced to a palette of at most 256 colours with alpha where that keeps it close to
#     the original (pngquant's quality floor; it is left as it is otherwise);
#   - the TrueType font cut to the Latin, punctuation and symbol ranges the game's texts are written in;
#   - the sounds as Ogg Vorbis (SDL_mixer's stb_vorbis in the page), under the names the game asks
#     for: SDL_mixer tells a sound's format by its content.
# Usage: make_page_assets.sh DESKTOP_ROOT OUT_ROOT ASSETTOOL ART_DIR DENSITY FONT_TTF FONT_CHARSET FONT_PIXELS
set -euo pipefail
desktop=$1
out=$2
tool=$3
art=$4
density=$5
font_ttf=$6
font_charset=$7
font_pixels=$8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out.tmp"
mkdir -p "$out.tmp"
cp -a "$desktop/hd_textures" "$out.tmp/"
hd=$out.tmp/hd_textures
# The window's icon: the page has its own (the manifest's).
rm -f "$hd/quill-block-puzzle.png"

for sheet in block_marl_ui_0 block_marl_ui_1 block_marl_hud_0 block_marl_hud_1 block_marl_object block_marl_text; do
    mapfile -t svgs < <(find "$art/$sheet" -maxdepth 1 -name '*.svg' | LC_ALL=C sort)
    "$tool" --density "$density" sheet "$hd" "$sheet" "${svgs[@]}" &
done
"$tool" --density "$density" font "$font_ttf" "$font_charset" "$font_pixels" "$hd/fonts" font_02-export2x &
wait

# Exit 98 and 99: the quality floor was not met or the result was no smaller; the picture stays.
find "$hd" -name '*.png' -print0 | xargs -0 -P 3 -n 1 sh -c \
    'pngquant --quality 80-100 --speed 1 --strip --skip-if-larger --force --output "$0" -- "$0" || [ $? -ge 98 ]'

ttf=$hd/fonts/11S0BLT.TTF
/usr/bin/python3 -m fontTools.subset "$ttf" --output-file="$work/font.ttf" \
    --unicodes='U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+2212,U+25CF' \
    --layout-features='*' --no-hinting --desubroutinize
mv "$work/font.ttf" "$ttf"

# Music at a lower quality than the effects: it plays under them, from a long file.
find "$hd" -name '*.mp3' -print0 | while IFS= read -r -d '' mp3; do
    lame --quiet --decode "$mp3" "$work/sound.wav"
    quality=2
    [ "$(soxi -D "$work/sound.wav" | cut -d. -f1)" -lt 20 ] || quality=0
    oggenc --quiet --quality "$quality" --output "$work/sound.ogg" "$work/sound.wav"
    mv "$work/sound.ogg" "$mp3"
done

rm -rf "$out"
mv "$out.tmp" "$out"
