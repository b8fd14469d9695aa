#pragma once
// SoundFileCheck: a look at the first bytes of a sound file before any backend is asked to load it,
// so that a file that cannot be the sound its name says (an MP3 that opens with no MPEG audio frame)
// fails its preload whether or not the backend decodes. Stateless.

#include <string>

namespace engine {

// False for an ".mp3" file that, past an ID3v2 tag, does not open with an MPEG audio frame header
// (nor is an Ogg stream); true for any other file, and for one that cannot be read (the backend then
// says so itself).
bool soundFileLooksPlayable(const std::string& fullPath);

} // namespace engine
