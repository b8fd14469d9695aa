/*
 * Converts into a new surface; the source stays with the caller.
 */
#include "engine/render/SdlHandles.h"

namespace engine {

SurfacePtr toRgba32(SDL_Surface* source) {
    if (source == nullptr) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0));
}

} // namespace engine
