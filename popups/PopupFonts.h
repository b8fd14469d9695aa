// The font and text margins the popups share.
#pragma once

// The game's bitmap font; every popup label uses it.
inline constexpr const char* kPopupFont = "fonts/font_02-export2x.fnt";
// Room kept between a label and the edge of the box it sits in.
inline constexpr float kPopupTextMargin = 16.0f;
