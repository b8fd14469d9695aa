#include "engine/platform/sdl/SdlWindowRenderer.h"

namespace engine {

SdlWindowRenderer::SdlWindowRenderer(SDL_Window* window) {
    if (window == nullptr) return;
    m_window = window;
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

Uint32 SdlWindowRenderer::getOutputFormat() const {
    SDL_RendererInfo info{};
    if (!m_sdl || SDL_GetRendererInfo(m_sdl.get(), &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0)
        return SDL_PIXELFORMAT_UNKNOWN;
    // The software renderer draws into the window's surface (asking a GPU renderer's window for
    // one would take the window from it).
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    return surface != nullptr ? surface->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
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
