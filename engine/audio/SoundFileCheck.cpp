#include "engine/audio/SoundFileCheck.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace engine {
namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// An MPEG audio frame header: 11 sync bits, then a version, a layer, a bitrate and a sample rate
// that are not the reserved values.
bool isFrameHeader(const std::array<unsigned char, 4>& b) {
    if (b[0] != 0xff || (b[1] & 0xe0) != 0xe0) return false;
    const int version = (b[1] >> 3) & 0x03;
    const int layer = (b[1] >> 1) & 0x03;
    const int bitrate = (b[2] >> 4) & 0x0f;
    const int sampleRate = (b[2] >> 2) & 0x03;
    return version != 1 && layer != 0 && bitrate != 0x0f && sampleRate != 3;
}

} // namespace

bool soundFileLooksPlayable(const std::string& fullPath) {
    if (!endsWith(fullPath, ".mp3") && !endsWith(fullPath, ".MP3")) return true;
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return true;
    std::array<unsigned char, 10> tag{};
    in.read(reinterpret_cast<char*>(tag.data()), tag.size());
    if (in.gcount() < 4) return false;
    // The web page's lighter copies are Ogg Vorbis under the game's ".mp3" names; the backend opens
    // sounds by their content, so an Ogg stream plays as well.
    if (tag[0] == 'O' && tag[1] == 'g' && tag[2] == 'g' && tag[3] == 'S') return true;
    std::streamoff frame = 0;
    if (in.gcount() == 10 && tag[0] == 'I' && tag[1] == 'D' && tag[2] == '3') {
        // The tag's size: four bytes of seven bits each, after its 10-byte header (and a footer).
        const std::uint32_t size = (std::uint32_t{tag[6]} << 21) | (std::uint32_t{tag[7]} << 14) |
                                   (std::uint32_t{tag[8]} << 7) | std::uint32_t{tag[9]};
        frame = 10 + static_cast<std::streamoff>(size) + ((tag[5] & 0x10) != 0 ? 10 : 0);
    }
    in.clear();
    in.seekg(frame);
    std::array<unsigned char, 4> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    return in.gcount() == 4 && isFrameHeader(header);
}

} // namespace engine
