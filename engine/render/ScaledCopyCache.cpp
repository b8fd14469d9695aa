#include "engine/render/ScaledCopyCache.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <iterator>

namespace engine {

void ScaledCopyCache::beginFrame() {
    ++m_frame;
    for (auto it = m_copies.begin(); it != m_copies.end();) {
        auto& copies = it->second;
        copies.erase(std::remove_if(copies.begin(), copies.end(),
                                    [this](const Copy& copy) { return copy.lastFrame + 1 < m_frame; }),
                     copies.end());
        it = copies.empty() ? m_copies.erase(it) : std::next(it);
    }
}

SDL_Texture* ScaledCopyCache::find(SDL_Renderer* sdl, const Texture2D& texture, const SDL_Rect& source,
                                   int width, int height) {
    std::vector<Copy>& copies = m_copies[texture.getId()];
    auto found = std::find_if(copies.begin(), copies.end(), [&](const Copy& copy) {
        return copy.width == width && copy.height == height && SDL_RectEquals(&copy.source, &source);
    });
    if (found == copies.end()) {
        copies.push_back(Copy{source, width, height, nullptr, m_frame});
        return nullptr;
    }
    found->lastFrame = m_frame;
    if (found->texture) return found->texture.get();
    SDL_Surface* pixels = texture.getSurface();
    if (pixels == nullptr) return nullptr;
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, pixels->format->format));
    if (!scaled) return nullptr;
    SDL_Rect from = source;
    if (SDL_SoftStretchLinear(pixels, &from, scaled.get(), nullptr) != 0) return nullptr;
    found->texture.reset(SDL_CreateTextureFromSurface(sdl, scaled.get()));
    return found->texture.get();
}

} // namespace engine
