#include "engine/platform/sdl/SdlWindowRenderer.h"

namespace engine {

SdlWindowRenderer::SdlWindowRenderer(SDL_Window* window) {
    if (window == nullptr) return;
    m_sdl.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    if (!m_sdl) m_sdl.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!m_sdl) return;
    attach(m_sdl.get());
}

SdlWindowRenderer::~SdlWindowRenderer() {
    detach(); // uploaded textures go before their SDL renderer
}

void SdlWindowRenderer::getOutputSize(int& width, int& height) const {
    width = 0;
    height = 0;
    if (m_sdl) SDL_GetRendererOutputSize(m_sdl.get(), &width, &height);
}

const char* SdlWindowRenderer::getDriverName() const {
    SDL_RendererInfo info{};
    if (!m_sdl || SDL_GetRendererInfo(m_sdl.get(), &info) != 0) return "";
    return info.name;
}

void SdlWindowRenderer::present() {
    SDL_RenderPresent(m_sdl.get());
}

} // namespace engine
