#pragma once
// Conversion of the game's UTF-8 texts to the UTF-16 that Java strings hold. JNI's own UTF-8 entry
// point expects Java's "modified" UTF-8 and misreads characters outside the basic plane or malformed
// bytes, so texts cross the bridge as UTF-16 instead.

#include <string>
#include <string_view>

// Every well-formed UTF-8 sequence becomes its code point (a surrogate pair above U+FFFF); each
// malformed, overlong, truncated or out-of-range sequence becomes one U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);
