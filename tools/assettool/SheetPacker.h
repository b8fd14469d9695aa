// Packs rasterised frames into one sheet texture and writes its descriptor (docs/formats.md).
// The packer owns copies of the frames it is given until write() returns.
#pragma once

#include "tools/assettool/Raster.h"

#include <string>
#include <vector>

namespace qbp::tools {

class SheetPacker final {
public:
    static constexpr int kMaxSide = 2048;

    // Adds a frame; its transparent border is trimmed away and recorded as an offset.
    void add(std::string name, Image picture);

    // Places every frame, then writes `<folder>/<stem>.png` and `<folder>/<stem>.plist`.
    // Throws std::runtime_error when the frames do not fit a kMaxSide square or a name repeats.
    void write(const std::string& folder, const std::string& stem, double pixelsPerUnit);

private:
    struct Frame {
        std::string name;
        Image picture;
        Rect trim;
        int x = 0; // where the trimmed pixels go in the sheet
        int y = 0;
    };
    // Places every frame in a sheet of one width, each where its bottom edge lands highest up
    // among the free rectangles left (so that frames fill the gaps beside taller ones instead of
    // opening a new row); returns the height used, or 0 when they do not fit kMaxSide.
    int place(int width);

    std::vector<Frame> m_frames;
};

} // namespace qbp::tools
