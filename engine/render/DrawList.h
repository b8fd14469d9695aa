// The SDL calls a Renderer made, frame by frame, kept so that exactly the same clears, clips,
// triangles and copies can be sent straight to SDL again: benchmarks set a frame beside its raw
// replay (a baseline) and its replay through a still-frame cache of its own (the limit the engine
// can approach, which copies still parts as the renderer does). A frame is recorded whole, as
// drawing it from nothing takes, even where the renderer drew a still part of it from its picture
// of the frame before. A list borrows the SDL textures it names from the renderer that recorded it;
// textures that renderer lets go of while recording are handed to the list and live as long as it
// does. Replay into that same SDL renderer, and let the list go before it (the renderer empties a
// list that is still attached when it goes).
#pragma once

#include "engine/render/DrawFrame.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/StillFrameCache.h"

#include <vector>

namespace engine {

class DrawList {
public:
    // Recording side, called by the renderer.
    void addFrame(const DrawFrame& frame) { m_frames.push_back(frame); }
    void keepAlive(SdlTexturePtr texture);
    // Drops every frame and kept texture.
    void clear();

    int getFrameCount() const { return static_cast<int>(m_frames.size()); }
    // Sends frame `frame` of the recording to `sdl` again, present included.
    void replayFrame(SDL_Renderer* sdl, int frame) const;
    // The same through `still`, a still-frame cache of the replay's own on an output of width ×
    // height pixels of `format`: the leading calls drawn as in the frame replayed before are copied
    // from its picture, as the renderer's own frames are (the fair limit for those); `scratch`
    // holds the frame's calls as they are sent.
    void replayFrameCached(SDL_Renderer* sdl, int frame, StillFrameCache& still, int width, int height,
                           Uint32 format, DrawFrame& scratch) const;

private:
    std::vector<DrawFrame> m_frames;
    std::vector<SdlTexturePtr> m_kept;
};

} // namespace engine
