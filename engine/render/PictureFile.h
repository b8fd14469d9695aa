#pragma once
// PictureFile: how the engine reads a picture file. A PNG's header is looked at before anything is
// decoded, so that a file claiming a picture larger than any the game draws is refused at the cost of
// 24 bytes, where decoding it would take gigabytes; a refusal is said once (ResourceReport). Stateless.

#include "engine/render/SdlHandles.h"

#include <optional>
#include <string>

namespace engine {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The longest side of a picture the engine decodes: twice the game's largest sheet, and the largest
// texture side that common GPUs take.
inline constexpr int kMaxPictureSide = 8192;

// The width and height from a PNG's signature and IHDR chunk, which open every PNG file; none for a
// file that is not a PNG.
std::optional<PictureSize> readPngSize(const std::string& path);

// The picture in the file at `path` as SDL_image decodes it; null when it cannot be read, or when it
// is a PNG whose header claims more than kMaxPictureSide pixels a side (refused before decoding).
SurfacePtr loadPicture(const std::string& path);

} // namespace engine
