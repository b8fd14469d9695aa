// The SDL calls a Renderer made, frame by frame, kept so that exactly the same clears, clips,
// triangles and copies can be sent straight to SDL again (benchmarks set a frame beside its raw
// replay, the limit the engine can approach). A list borrows the SDL textures it names from the
// renderer that recorded it; textures that renderer lets go of while recording are handed to the
// list and live as long as it does. Replay into that same SDL renderer, and let the list go before
// it (the renderer empties a list that is still attached when it goes).
#pragma once

#include "engine/render/SdlHandles.h"

#include <vector>

namespace engine {

class DrawList {
public:
    // Recording side, called by the renderer.
    void beginFrame();
    void addClear(const SDL_Color& color);
    void addClip(const SDL_Rect* clip);
    void addGeometry(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                     const int* indices, int indexCount);
    void addCopy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target);
    void keepAlive(SdlTexturePtr texture);
    // Drops every frame and kept texture.
    void clear();

    int getFrameCount() const { return static_cast<int>(m_frames.size()); }
    // Sends frame `frame` of the recording to `sdl` again, present included.
    void replayFrame(SDL_Renderer* sdl, int frame) const;

private:
    enum class Kind { Clear, Clip, NoClip, Geometry, Copy };
    // One SDL call with the state it ran in: the texture's (or the draw colour's) blend mode and
    // colour and alpha modulation.
    struct Command {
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
    struct Frame {
        std::vector<Command> commands;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    Frame& current();

    std::vector<Frame> m_frames;
    std::vector<SdlTexturePtr> m_kept;
};

} // namespace engine
