// The SDL calls of one frame, each with the state it ran in (the texture's or the draw colour's
// blend mode, colour and alpha modulation), so that they can be sent to SDL again later (a
// benchmark's raw replay, or the part of a frame the renderer held back) and compared with the
// calls of another frame. A frame names SDL textures but owns none of them.
#pragma once

#include "engine/render/SdlHandles.h"

#include <vector>

namespace engine {

class DrawFrame {
public:
    // Each adds one call; the state is read from SDL as it stands now.
    void addClear(const SDL_Color& color);
    void addClip(const SDL_Rect* clip);
    void addGeometry(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                     const int* indices, int indexCount);
    void addCopy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target);
    // A rectangle filled with the draw colour in the draw blend mode.
    void addFill(SDL_Renderer* sdl, const SDL_FRect& target);
    void clear();
    // Appends call `index` of `other` (with its vertices and indices).
    void addCallOf(const DrawFrame& other, int index);

    int size() const { return static_cast<int>(m_calls.size()); }
    // Sends call `index` to `sdl`, its state set first.
    void run(SDL_Renderer* sdl, int index) const;
    // Whether call `index` is call `otherIndex` of `other` again: the same textures, state and
    // numbers, so that it puts the same pixels on the same picture.
    bool sameCall(int index, const DrawFrame& other, int otherIndex) const;
    // Whether call `index` clears the whole output.
    bool clears(int index) const { return m_calls[static_cast<size_t>(index)].kind == Kind::Clear; }
    // Whether call `index` sets the clip, and to what (`clipped` false: no clip).
    bool clipOf(int index, SDL_Rect& clip, bool& clipped) const;

private:
    enum class Kind { Clear, Clip, NoClip, Geometry, Copy, Fill };
    struct Call {
        Kind kind = Kind::Clear;
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Color color{};
        SDL_Rect rect{};
        SDL_FRect target{};
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
    };

    std::vector<Call> m_calls;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace engine
