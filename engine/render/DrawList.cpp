/*
 * Replays recorded frames call by call, either straight to SDL or through a StillFrameCache, and
 * presents each at the end; a frame number out of range does nothing, not even present.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::keepAlive(SdlTexturePtr texture) {
    if (texture) m_kept.push_back(std::move(texture));
}

void DrawList::clear() {
    m_frames.clear();
    m_kept.clear();
}

void DrawList::replayFrame(SDL_Renderer* sdl, int frame) const {
    if (frame < 0 || frame >= getFrameCount()) return;
    const DrawFrame& calls = m_frames[static_cast<size_t>(frame)];
    for (int i = 0; i < calls.size(); ++i)
        calls.run(sdl, i);
    SDL_RenderPresent(sdl);
}

void DrawList::replayFrameCached(SDL_Renderer* sdl, int frame, StillFrameCache& still, int width, int height,
                                 Uint32 format, DrawFrame& scratch) const {
    if (frame < 0 || frame >= getFrameCount()) return;
    const DrawFrame& calls = m_frames[static_cast<size_t>(frame)];
    still.beginFrame(sdl, width, height, format);
    for (int i = 0; i < calls.size(); ++i) {
        // The call must be in `scratch` before add is told of it; beginFrame and endFrame enclose
        // the whole run.
        scratch.addCallOf(calls, i);
        still.add(scratch);
    }
    still.endFrame(scratch);
    SDL_RenderPresent(sdl);
}

} // namespace engine
