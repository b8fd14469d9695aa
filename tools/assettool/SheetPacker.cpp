#include "tools/assettool/SheetPacker.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <stdexcept>

namespace qbp::tools {

namespace {

// Each frame keeps a 2-pixel border in the sheet: one pixel repeats its edge (so linear filtering of
// a stretched frame never pulls in a neighbour or transparency), one stays empty.
constexpr int kBorder = 2;

// Widens a trimmed span by a pixel when needed so that it is centred on a whole pixel of the source
// (same parity), which keeps the descriptor's offsets whole numbers.
void evenOut(int& start, int& length, int full) {
    if ((full - length) % 2 == 0) {
        return;
    }
    if (start + length < full) {
        ++length;
    } else {
        --start;
        ++length;
    }
}

} // namespace

void SheetPacker::add(std::string name, Image picture) {
    Rect trim = opaqueBounds(picture);
    if (trim.width == 0) {
        throw std::runtime_error(name + ": the picture is empty");
    }
    evenOut(trim.x, trim.width, widthOf(picture));
    evenOut(trim.y, trim.height, heightOf(picture));
    m_frames.push_back(Frame{std::move(name), std::move(picture), trim});
}

int SheetPacker::place(int width) {
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (Frame& frame : m_frames) {
        const int w = frame.trim.width + 2 * kBorder;
        const int h = frame.trim.height + 2 * kBorder;
        if (w > width) {
            return 0;
        }
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        frame.x = x + kBorder;
        frame.y = y + kBorder;
        x += w;
        shelf = std::max(shelf, h);
    }
    const int used = y + shelf;
    return used <= kMaxSide ? used : 0;
}

void SheetPacker::write(const std::string& folder, const std::string& stem, double pixelsPerUnit) {
    std::set<std::string> names;
    for (const Frame& frame : m_frames) {
        if (!names.insert(frame.name).second) {
            throw std::runtime_error(stem + ": frame " + frame.name + " appears twice");
        }
    }
    // Tallest first, then by name so that the layout does not depend on the order of the arguments.
    std::sort(m_frames.begin(), m_frames.end(), [](const Frame& a, const Frame& b) {
        return a.trim.height != b.trim.height ? a.trim.height > b.trim.height : a.name < b.name;
    });

    int bestWidth = 0;
    long bestArea = 0;
    for (int width = 128; width <= kMaxSide; width *= 2) {
        const int height = place(width);
        if (height == 0) {
            continue;
        }
        const long area = static_cast<long>(width) * height;
        if (bestWidth == 0 || area < bestArea) {
            bestWidth = width;
            bestArea = area;
        }
    }
    if (bestWidth == 0) {
        throw std::runtime_error(stem + ": the frames do not fit a " + std::to_string(kMaxSide) +
                                 " square sheet");
    }
    const int sheetHeight = (place(bestWidth) + 3) / 4 * 4;

    Image sheet = makeImage(bestWidth, sheetHeight);
    for (const Frame& frame : m_frames) {
        const int srcW = widthOf(frame.picture);
        const int srcH = heightOf(frame.picture);
        // Copy the trimmed pixels plus a one-pixel ring that repeats their edge.
        for (int dy = -1; dy <= frame.trim.height; ++dy) {
            const int sy = std::clamp(frame.trim.y + std::clamp(dy, 0, frame.trim.height - 1), 0, srcH - 1);
            std::uint32_t* out = pixelRow(sheet, frame.y + dy);
            const std::uint32_t* in = pixelRow(frame.picture, sy);
            for (int dx = -1; dx <= frame.trim.width; ++dx) {
                const int sx =
                    std::clamp(frame.trim.x + std::clamp(dx, 0, frame.trim.width - 1), 0, srcW - 1);
                out[frame.x + dx] = in[sx];
            }
        }
    }
    cairo_surface_mark_dirty(sheet.get());
    savePicture(sheet, folder + "/" + stem + ".png");

    std::sort(m_frames.begin(), m_frames.end(),
              [](const Frame& a, const Frame& b) { return a.name < b.name; });
    const std::string plistPath = folder + "/" + stem + ".plist";
    std::ofstream out(plistPath);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<sheet texture=\"" << stem << ".png\" width=\"" << bestWidth << "\" height=\"" << sheetHeight
        << "\" scale=\"" << pixelsPerUnit << "\">\n";
    for (const Frame& frame : m_frames) {
        const int srcW = widthOf(frame.picture);
        const int srcH = heightOf(frame.picture);
        const int offsetX = (2 * frame.trim.x + frame.trim.width - srcW) / 2;
        const int offsetY = (srcH - 2 * frame.trim.y - frame.trim.height) / 2;
        out << "  <frame name=\"" << frame.name << "\" x=\"" << frame.x << "\" y=\"" << frame.y
            << "\" width=\"" << frame.trim.width << "\" height=\"" << frame.trim.height
            << "\" rotated=\"0\" offsetX=\"" << offsetX << "\" offsetY=\"" << offsetY << "\" sourceWidth=\""
            << srcW << "\" sourceHeight=\"" << srcH << "\"/>\n";
    }
    out << "</sheet>\n";
    if (!out) {
        throw std::runtime_error(plistPath + ": cannot write");
    }
}

} // namespace qbp::tools
