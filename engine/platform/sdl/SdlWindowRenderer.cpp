#include "engine/platform/sdl/SdlWindowRenderer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace engine {

namespace {
constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER

// The GL_RENDERER of the OpenGL context an SDL renderer made current; empty when the renderer is
// not an OpenGL one.
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr || SDL_GL_GetCurrentContext() == nullptr) return {};
    const unsigned char* name = getString(kGlRenderer);
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

bool playerNamedDriver() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver != nullptr && *driver != '\0';
}
} // namespace

bool SdlWindowRenderer::isSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Mesa's three (swrast calls itself "Software Rasterizer"), and Windows' own fallback.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "gdi generic"}) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

SdlWindowRenderer::SdlWindowRenderer(SDL_Window* window) {
    if (window == nullptr) return;
    m_window = window;
    m_sdl.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    if (m_sdl && !playerNamedDriver()) {
        const std::string glRenderer = glRendererOf(m_sdl.get());
        if (isSoftwareRasteriser(glRenderer)) {
            m_skippedGlRenderer = glRenderer;
            m_sdl.reset();
        }
    }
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
