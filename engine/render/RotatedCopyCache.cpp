#include "engine/render/RotatedCopyCache.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kAngleSteps = 360 * 16;
} // namespace

bool RotatedCopyCache::Key::operator==(const Key& other) const {
    return texture == other.texture && SDL_RectEquals(&source, &other.source) && width == other.width &&
           height == other.height && angle == other.angle;
}

void RotatedCopyCache::beginFrame() {
    ++m_frame;
    const auto gone = std::stable_partition(
        m_copies.begin(), m_copies.end(), [this](const Copy& copy) { return copy.lastFrame + 1 >= m_frame; });
    for (auto copy = gone; copy != m_copies.end(); ++copy)
        retire(*copy);
    m_copies.erase(gone, m_copies.end());
}

void RotatedCopyCache::retire(Copy& copy) {
    if (m_keeper != nullptr) m_keeper->keepAlive(std::move(copy.texture));
}

void RotatedCopyCache::forget(uint64_t textureId) {
    const auto gone = std::stable_partition(m_copies.begin(), m_copies.end(), [textureId](const Copy& copy) {
        return copy.key.texture != textureId;
    });
    for (auto copy = gone; copy != m_copies.end(); ++copy)
        retire(*copy);
    m_copies.erase(gone, m_copies.end());
}

void RotatedCopyCache::clear() {
    for (Copy& copy : m_copies)
        retire(copy);
    m_copies.clear();
}

SDL_Texture* RotatedCopyCache::find(SDL_Renderer* sdl, const Texture2D& texture, const TurnedRect& rect,
                                    SDL_Rect& target) {
    Key key;
    key.texture = texture.getId();
    key.source = rect.source;
    key.width = static_cast<int>(std::lround(rect.width * 8.0f));
    key.height = static_cast<int>(std::lround(rect.height * 8.0f));
    const long turns = std::lround(rect.angle * (kAngleSteps / (2.0f * kPi)));
    key.angle = static_cast<int>(((turns % kAngleSteps) + kAngleSteps) % kAngleSteps);
    // A square around the centre that holds the rectangle at every angle, so its centre is a pixel
    // corner and the copy lands on whole pixels.
    const float diagonal = std::sqrt(rect.width * rect.width + rect.height * rect.height);
    const int side = 2 * (static_cast<int>(std::ceil(diagonal * 0.5f)) + 1);
    if (key.width <= 0 || key.height <= 0 || side > kMaxSide) return nullptr;
    target = SDL_Rect{static_cast<int>(std::lround(rect.centre.x)) - side / 2,
                      static_cast<int>(std::lround(rect.centre.y)) - side / 2, side, side};

    auto found = std::find_if(m_copies.begin(), m_copies.end(),
                              [&](const Copy& copy) { return copy.key == key && copy.width == side; });
    if (found != m_copies.end()) {
        found->lastFrame = m_frame;
        return found->texture.get();
    }
    SDL_Surface* pixels = texture.getSurface();
    if (pixels == nullptr) return nullptr;
    SurfacePtr turned = turn(pixels, key, side);
    if (!turned) return nullptr;
    SdlTexturePtr copy(SDL_CreateTextureFromSurface(sdl, turned.get()));
    if (!copy) return nullptr;
    SDL_Texture* raw = copy.get();
    m_copies.push_back(Copy{key, std::move(copy), side, side, m_frame});
    return raw;
}

SurfacePtr RotatedCopyCache::turn(SDL_Surface* pixels, const Key& key, int side) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out || pixels->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
    const SDL_Rect& src = key.source;
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > pixels->w ||
        src.y + src.h > pixels->h)
        return nullptr;
    const float width = static_cast<float>(key.width) / 8.0f;
    const float height = static_cast<float>(key.height) / 8.0f;
    const float angle = static_cast<float>(key.angle) * (2.0f * kPi / kAngleSteps);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Each output pixel's centre, relative to the centre and turned back, gives the source pixel:
    // sx along the rectangle's width, sy along its height (down the picture).
    const float half = static_cast<float>(side) * 0.5f;
    const float scaleX = static_cast<float>(src.w) / width;
    const float scaleY = static_cast<float>(src.h) / height;
    const float stepX = c * scaleX;  // sx per output pixel to the right
    const float stepY = -s * scaleY; // sy per output pixel to the right
    for (int y = 0; y < side; ++y) {
        auto* row = static_cast<Uint32*>(out->pixels) + static_cast<ptrdiff_t>(y) * (out->pitch / 4);
        const float dy = static_cast<float>(y) + 0.5f - half;
        const float dx = 0.5f - half;
        float sx = (dx * c + dy * s) * scaleX + static_cast<float>(src.w) * 0.5f;
        float sy = (-dx * s + dy * c) * scaleY + static_cast<float>(src.h) * 0.5f;
        for (int x = 0; x < side; ++x, sx += stepX, sy += stepY) {
            if (sx < 0.0f || sy < 0.0f || sx >= static_cast<float>(src.w) ||
                sy >= static_cast<float>(src.h)) {
                row[x] = 0;
                continue;
            }
            const auto* from = static_cast<const Uint32*>(pixels->pixels) +
                               static_cast<ptrdiff_t>(src.y + static_cast<int>(sy)) * (pixels->pitch / 4) +
                               src.x + static_cast<int>(sx);
            row[x] = *from;
        }
    }
    return out;
}

} // namespace engine
