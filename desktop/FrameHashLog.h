// FrameHashLog: writes one line per frame of a headless run, the frame's number and the CRC-32 of
// its pixels' colours (RGB bytes, row by row) as the headless screenshots show them, so that two runs
// can be compared frame by frame and the first frame that differs be named. It owns its file, its
// offscreen picture and the buffer the colours are read into.
#pragma once

#include "desktop/FrameCapture.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace desktop {

class FrameHashLog final {
public:
    // A frame of `widthPixels` × `heightPixels`; the file is made anew. isOpen() says whether it could be.
    FrameHashLog(const std::string& path, int widthPixels, int heightPixels);

    bool isOpen() const { return m_file.is_open() && m_capture.isValid(); }
    // Draws the running scene and writes "frame hash"; false once the file cannot be written.
    bool record(std::uint64_t frame);

private:
    std::ofstream m_file;
    FrameCapture m_capture;
    std::vector<unsigned char> m_rgb;
};

} // namespace desktop
