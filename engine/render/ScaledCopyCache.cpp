/*
 * Keeps a list of requested sizes per texture id, each entry starting with an empty handle that a
 * later find fills with a scaled texture. find stamps entries with the counter that beginFrame
 * advances, so beginFrame has to run once per frame for unused sizes to leave.
 */
#include "engine/render/ScaledCopyCache.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <iterator>

namespace engine {

void ScaledCopyCache::beginFrame() {
    ++m_frame;
    for (auto it = m_copies.begin(); it != m_copies.end();) {
        auto& copies = it->second;
        const auto gone = std::stable_partition(
            copies.begin(), copies.end(), [this](const Copy& copy) { return copy.lastFrame + 1 >= m_frame; });
        if (m_keeper != nullptr) {
            for (auto copy = gone; copy != copies.end(); ++copy)
                m_keeper->keepAlive(std::move(copy->texture));
        }
        copies.erase(gone, copies.end());
        // Dropping emptied lists keeps ids without copies out of the map; erase returns the next
        // iterator, so the loop stays valid.
        it = copies.empty() ? m_copies.erase(it) : std::next(it);
    }
}

void ScaledCopyCache::retire(std::vector<Copy>& copies) {
    if (m_keeper == nullptr) return;
    for (Copy& copy : copies)
        m_keeper->keepAlive(std::move(copy.texture));
}

void ScaledCopyCache::forget(uint64_t textureId) {
    auto found = m_copies.find(textureId);
    if (found == m_copies.end()) return;
    retire(found->second);
    m_copies.erase(found);
}

void ScaledCopyCache::clear() {
    for (auto& [id, copies] : m_copies)
        retire(copies);
    m_copies.clear();
}

SDL_Texture* ScaledCopyCache::find(SDL_Renderer* sdl, const Texture2D& texture, const SDL_Rect& source,
                                   int width, int height) {
    std::vector<Copy>& copies = m_copies[texture.getId()];
    auto found = std::find_if(copies.begin(), copies.end(), [&](const Copy& copy) {
        return copy.width == width && copy.height == height && SDL_RectEquals(&copy.source, &source);
    });
    if (found == copies.end()) {
        // Only the size is noted here; the next matching call makes the copy, even within the same
        // frame.
        copies.push_back(Copy{source, width, height, nullptr, m_frame});
        return nullptr;
    }
    found->lastFrame = m_frame;
    // If a step below fails, the handle stays empty and the next call tries again.
    if (found->texture) return found->texture.get();
    SDL_Surface* pixels = texture.getSurface();
    if (pixels == nullptr) return nullptr;
    // Takes the source's format, as SDL's soft stretch needs both surfaces to match.
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, pixels->format->format));
    if (!scaled) return nullptr;
    SDL_Rect from = source;
    if (SDL_SoftStretchLinear(pixels, &from, scaled.get(), nullptr) != 0) return nullptr;
    found->texture.reset(SDL_CreateTextureFromSurface(sdl, scaled.get()));
    return found->texture.get();
}

} // namespace engine
