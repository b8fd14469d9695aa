/*
 * Replays a recorded frame by running its calls in order and then presenting. Handed-over textures
 * are held until clear(), and null ones are ignored.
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
    // A frame number out of range does nothing, not even a present.
    if (frame < 0 || frame >= getFrameCount()) return;
    const DrawFrame& calls = m_frames[static_cast<size_t>(frame)];
    for (int i = 0; i < calls.size(); ++i)
        calls.run(sdl, i);
    SDL_RenderPresent(sdl);
}

} // namespace engine
