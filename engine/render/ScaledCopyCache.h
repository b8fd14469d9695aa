// Software renderer only: copies of texture rectangles scaled once to the size they are drawn at, so
// that a rectangle drawn at the same size frame after frame is blitted instead of scaled each time.
// A copy is made on a rectangle's second use in consecutive frames (a size seen once, as in a scaling
// animation, is not worth a copy) and dropped once a frame goes by without it. The pixels are those
// SDL's own linear scaling gives. The cache owns its copies; it borrows the SDL renderer that draws
// them and reads the source textures' pixels only while making a copy.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/SdlHandles.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture2D;

class ScaledCopyCache {
public:
    // Starts a frame: copies not drawn in the last frame go.
    void beginFrame();
    // The copy of `source` (texture pixels) of `texture` scaled to width × height, made with `sdl`;
    // null on the first use of that size, or when it cannot be made.
    SDL_Texture* find(SDL_Renderer* sdl, const Texture2D& texture, const SDL_Rect& source, int width,
                      int height);
    // Drops the copies of one texture (it died), or all of them (before their SDL renderer goes).
    void forget(uint64_t textureId);
    void clear();
    // While set, copies that go are handed to `list` (borrowed) instead of destroyed.
    void keepRetiredIn(DrawList* list) { m_keeper = list; }

private:
    // Without a texture the size has been drawn once only.
    struct Copy {
        SDL_Rect source{};
        int width = 0;
        int height = 0;
        SdlTexturePtr texture;
        uint64_t lastFrame = 0;
    };

    void retire(std::vector<Copy>& copies);

    uint64_t m_frame = 0;
    DrawList* m_keeper = nullptr;
    std::unordered_map<uint64_t, std::vector<Copy>> m_copies; // by texture id
};

} // namespace engine
