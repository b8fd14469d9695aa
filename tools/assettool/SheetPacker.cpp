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
    // Free space as maximal rectangles, which may overlap: a frame placed in one is cut out of
    // every rectangle it touches, and a rectangle inside another is dropped.
    std::vector<Rect> free{Rect{0, 0, width, kMaxSide}};
    int used = 0;
    for (Frame& frame : m_frames) {
        const int w = frame.trim.width + 2 * kBorder;
        const int h = frame.trim.height + 2 * kBorder;
        const Rect* best = nullptr;
        for (const Rect& space : free) {
            if (space.width < w || space.height < h) continue;
            if (best == nullptr || space.y < best->y || (space.y == best->y && space.x < best->x)) best = &space;
        }
        if (best == nullptr) return 0;
        const Rect placed{best->x, best->y, w, h};
        frame.x = placed.x + kBorder;
        frame.y = placed.y + kBorder;
        used = std::max(used, placed.y + h);
        std::vector<Rect> next;
        for (const Rect& space : free) {
            const bool overlaps = placed.x < space.x + space.width && space.x < placed.x + placed.width &&
                                  placed.y < space.y + space.height && space.y < placed.y + placed.height;
            if (!overlaps) {
                next.push_back(space);
                continue;
            }
            if (placed.x > space.x) next.push_back(Rect{space.x, space.y, placed.x - space.x, space.height});
            if (placed.x + placed.width < space.x + space.width)
                next.push_back(Rect{placed.x + placed.width, space.y,
                                    space.x + space.width - placed.x - placed.width, space.height});
            if (placed.y > space.y) next.push_back(Rect{space.x, space.y, space.width, placed.y - space.y});
            if (placed.y + placed.height < space.y + space.height)
                next.push_back(Rect{space.x, placed.y + placed.height, space.width,
                                    space.y + space.height - placed.y - placed.height});
        }
        const auto inside = [](const Rect& a, const Rect& b) {
            return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
        };
        free.clear();
        for (size_t i = 0; i < next.size(); ++i) {
            bool contained = false;
            for (size_t j = 0; j < next.size() && !contained; ++j) {
                // Of two equal rectangles the first stays.
                if (i != j && inside(next[i], next[j]) && !(inside(next[j], next[i]) && j > i)) contained = true;
            }
            if (!contained) free.push_back(next[i]);
        }
    }
    return used;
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

    // The narrowest sheet of the least area; any width (GPUs take textures of any size), in steps
    // of 64 pixels.
    int bestWidth = 0;
    long bestArea = 0;
    for (int width = 64; width <= kMaxSide; width += 64) {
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
