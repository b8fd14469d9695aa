/*
 * Reduces a turned rectangle to whole-number size and angle steps, searches a flat vector for a
 * matching copy and, on a miss, samples the source pixels on the CPU and uploads them as a
 * texture. In find, placeOf gives the output rectangle and keyOf the key, and turn receives both.
 * beginFrame advances the counter that find stamps on the copies it returns, so it has to run once
 * per frame for unused ones to leave. Copies being dropped pass through retire before they are
 * erased.
 */
#include "engine/render/RotatedCopyCache.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
// 5760 steps make a full turn, so a quarter turn is exactly 1440 and can be tested with integers.
constexpr int kAngleSteps = 360 * 16;
constexpr int kQuarter = kAngleSteps / 4;
} // namespace

bool RotatedCopyCache::Key::operator==(const Key& other) const {
    return texture == other.texture && SDL_RectEquals(&source, &other.source) && width == other.width &&
           height == other.height && angle == other.angle;
}

void RotatedCopyCache::beginFrame() {
    ++m_frame;
    // The counter has already advanced: a copy last drawn in frame 7 survives the start of frame 8
    // (7 + 1 >= 8) and goes at the start of frame 9. A partition keeps the rejected copies whole
    // at the tail, where std::remove_if could leave moved-from ones with no texture for retire to
    // hand on.
    const auto gone = std::stable_partition(
        m_copies.begin(), m_copies.end(), [this](const Copy& copy) { return copy.lastFrame + 1 >= m_frame; });
    for (auto copy = gone; copy != m_copies.end(); ++copy)
        retire(*copy);
    m_copies.erase(gone, m_copies.end());
}

void RotatedCopyCache::retire(Copy& copy) {
    // Without a keeper the handle stays in the copy, and the caller's erase or clear destroys the
    // texture.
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

// The texture id stays 0 here and find fills it in; placeOf needs only the size and angle.
RotatedCopyCache::Key RotatedCopyCache::keyOf(const TurnedRect& rect) {
    Key key;
    key.source = rect.source;
    key.width = static_cast<int>(std::lround(rect.width * 8.0f));
    key.height = static_cast<int>(std::lround(rect.height * 8.0f));
    const long turns = std::lround(rect.angle * (kAngleSteps / (2.0f * kPi)));
    // The remainder keeps the sign of turns, hence the added full turn: -90 degrees is -1440 steps
    // and becomes 4320, while 5760 becomes 0.
    key.angle = static_cast<int>(((turns % kAngleSteps) + kAngleSteps) % kAngleSteps);
    return key;
}

bool RotatedCopyCache::placeOf(const TurnedRect& rect, SDL_Rect& target, bool& tight) {
    const Key key = keyOf(rect);
    // A side under 1/16 pixel rounds to 0, and turn would divide by it.
    if (key.width <= 0 || key.height <= 0) return false;
    tight = key.angle % kQuarter == 0;
    if (tight) {
        // Sideways the rectangle's width runs down the output.
        const bool sideways = (key.angle / kQuarter) % 2 == 1;
        const float w = sideways ? rect.height : rect.width;
        const float h = sideways ? rect.width : rect.height;
        // Both edges are rounded and the size is their difference, so it depends on the position:
        // a width of 4.5 covers 8 to 12 around centre 10, but 8 to 13 around 10.5.
        const int left = static_cast<int>(std::lround(rect.centre.x - w * 0.5f));
        const int top = static_cast<int>(std::lround(rect.centre.y - h * 0.5f));
        target = SDL_Rect{left, top, static_cast<int>(std::lround(rect.centre.x + w * 0.5f)) - left,
                          static_cast<int>(std::lround(rect.centre.y + h * 0.5f)) - top};
        return target.w > 0 && target.h > 0 && target.w <= kMaxSide && target.h <= kMaxSide;
    }
    // A square around the centre that holds the rectangle at every angle, so its centre is a pixel
    // corner and the copy lands on whole pixels.
    const float diagonal = std::sqrt(rect.width * rect.width + rect.height * rect.height);
    // Doubling a whole number keeps the side even, so side / 2 is exact. A 30 × 40 rectangle has a
    // diagonal of 50, giving 2 * (25 + 1) = 52.
    const int side = 2 * (static_cast<int>(std::ceil(diagonal * 0.5f)) + 1);
    if (side > kMaxSide) return false;
    target = SDL_Rect{static_cast<int>(std::lround(rect.centre.x)) - side / 2,
                      static_cast<int>(std::lround(rect.centre.y)) - side / 2, side, side};
    return true;
}

// The target can be written even when the result is null, so callers must go by the pointer.
SDL_Texture* RotatedCopyCache::find(SDL_Renderer* sdl, const Texture2D& texture, const TurnedRect& rect,
                                    SDL_Rect& target) {
    bool tight = false;
    if (!placeOf(rect, target, tight)) return nullptr;
    Key key = keyOf(rect);
    key.texture = texture.getId();
    auto found = std::find_if(m_copies.begin(), m_copies.end(), [&](const Copy& copy) {
        // The output size is compared too, because tight copies with equal keys can differ by a
        // pixel.
        return copy.key == key && copy.width == target.w && copy.height == target.h;
    });
    if (found != m_copies.end()) {
        found->lastFrame = m_frame;
        return found->texture.get();
    }
    SDL_Surface* pixels = texture.getSurface();
    if (pixels == nullptr) return nullptr;
    SurfacePtr turned = turn(pixels, key, target.w, target.h);
    if (!turned) return nullptr;
    SdlTexturePtr copy(SDL_CreateTextureFromSurface(sdl, turned.get()));
    if (!copy) return nullptr;
    // Read before the handle moves into the vector. The pointer outlives vector growth, which
    // moves only the handles.
    SDL_Texture* raw = copy.get();
    m_copies.push_back(Copy{key, std::move(copy), target.w, target.h, m_frame});
    return raw;
}

SurfacePtr RotatedCopyCache::turn(SDL_Surface* pixels, const Key& key, int outW, int outH) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_RGBA32));
    // Both surfaces share one 32-bit format, so pixels are copied below as whole words without
    // conversion.
    if (!out || pixels->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
    const SDL_Rect& src = key.source;
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > pixels->w ||
        src.y + src.h > pixels->h)
        return nullptr;
    const float width = static_cast<float>(key.width) / 8.0f;
    const float height = static_cast<float>(key.height) / 8.0f;
    float c = 0.0f;
    float s = 0.0f;
    if (key.angle % kQuarter == 0) {
        // Exact quarter turns: no rounding error tilts the rows.
        constexpr float kCos[4] = {1.0f, 0.0f, -1.0f, 0.0f};
        constexpr float kSin[4] = {0.0f, 1.0f, 0.0f, -1.0f};
        c = kCos[key.angle / kQuarter];
        s = kSin[key.angle / kQuarter];
    } else {
        const float angle = static_cast<float>(key.angle) * (2.0f * kPi / kAngleSteps);
        c = std::cos(angle);
        s = std::sin(angle);
    }
    // Each output pixel's centre, relative to the centre and turned back, gives the source pixel:
    // sx along the rectangle's width, sy along its height (down the picture).
    const float halfW = static_cast<float>(outW) * 0.5f;
    const float halfH = static_cast<float>(outH) * 0.5f;
    const float scaleX = static_cast<float>(src.w) / width;
    const float scaleY = static_cast<float>(src.h) / height;
    const float stepX = c * scaleX;  // sx per output pixel to the right
    const float stepY = -s * scaleY; // sy per output pixel to the right
    for (int y = 0; y < outH; ++y) {
        auto* row = static_cast<Uint32*>(out->pixels) + static_cast<ptrdiff_t>(y) * (out->pitch / 4);
        const float dy = static_cast<float>(y) + 0.5f - halfH;
        const float dx = 0.5f - halfW;
        // Starts at the centre of the row's first pixel. With 8 source pixels drawn 4 wide at
        // angle 0, dx is -1.5 and scaleX 2, so sx runs 1, 3, 5, 7.
        float sx = (dx * c + dy * s) * scaleX + static_cast<float>(src.w) * 0.5f;
        float sy = (-dx * s + dy * c) * scaleY + static_cast<float>(src.h) * 0.5f;
        for (int x = 0; x < outW; ++x, sx += stepX, sy += stepY) {
            // Tested before the casts, which cut towards zero and would turn -0.5 into column 0.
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
