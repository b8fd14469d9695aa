// Software renderer only: pictures of turned rectangles, so that a sprite drawn at an angle (a
// spinning cell, say) is blitted upright instead of going through SDL's triangle rasteriser, which
// costs several times as much per pixel. A copy holds the rectangle of texture pixels turned and
// sized as drawn (nearest pixel, as SDL's triangles sample), on a transparent square around it; a
// quarter turn (a chart's upright bar, say) is copied tight instead, just the turned rectangle, so
// that no empty corners are blended. Quads that share texture, source, size and angle in one frame
// share one copy, and a copy goes once a frame passes without it. Angles are kept to 1/16 of a
// degree and sizes to 1/8 of a pixel, and a copy lands on whole pixels: the picture may differ
// from SDL's triangles by a pixel at the rectangle's edges. The cache owns its copies; it borrows the SDL renderer that draws them and
// reads the source textures' pixels only while making a copy.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/SdlHandles.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

// A rectangle of texture pixels drawn turned: its centre on the output, its size in output pixels
// and its angle (radians, clockwise on screen, as y points down there).
struct TurnedRect {
    SDL_Rect source{};
    SDL_FPoint centre{};
    float width = 0;
    float height = 0;
    float angle = 0;
};

class RotatedCopyCache {
public:
    // Copies larger than this on a side are not made (the triangles draw them).
    static constexpr int kMaxSide = 512;

    // Starts a frame: copies not drawn in the last frame go.
    void beginFrame();
    // Where the copy of `rect` lands on the output (whole pixels), and whether it is a tight quarter
    // turn (no transparent corners); false when no copy would be made (too large or empty).
    static bool placeOf(const TurnedRect& rect, SDL_Rect& target, bool& tight);
    // The copy of `rect` of `texture`, made with `sdl`, and where it lands on the output; null when
    // it cannot be made.
    SDL_Texture* find(SDL_Renderer* sdl, const Texture2D& texture, const TurnedRect& rect, SDL_Rect& target);
    void forget(uint64_t textureId);
    void clear();
    // While set, copies that go are handed to `list` (borrowed) instead of destroyed.
    void keepRetiredIn(DrawList* list) { m_keeper = list; }

private:
    struct Key {
        uint64_t texture = 0;
        SDL_Rect source{};
        int width = 0;  // 1/8 pixel
        int height = 0; // 1/8 pixel
        int angle = 0;  // 1/16 degree, 0…5759
        bool operator==(const Key& other) const;
    };
    static Key keyOf(const TurnedRect& rect);
    struct Copy {
        Key key;
        SdlTexturePtr texture;
        int width = 0;
        int height = 0;
        uint64_t lastFrame = 0;
    };

    static SurfacePtr turn(SDL_Surface* pixels, const Key& key, int outW, int outH);
    void retire(Copy& copy);

    uint64_t m_frame = 0;
    std::vector<Copy> m_copies;
    DrawList* m_keeper = nullptr;
};

} // namespace engine
