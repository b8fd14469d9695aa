// The window backend of the renderer: an SDL renderer on the platform's window. Unless the player
// names a render driver (SDL_RENDER_DRIVER, which the desktop program's --renderer sets), it takes
// SDL's first accelerated one, but SDL's software renderer where that would be OpenGL drawn by a
// software rasteriser (no GPU: Mesa's llvmpipe, softpipe or swrast), which spends several times the
// CPU on the same frames; else SDL's software renderer when no other can be made. It owns the SDL
// renderer and borrows the window, which must outlive it.
#pragma once

#include "engine/render/Renderer.h"

#include <string>
#include <string_view>

namespace engine {

class SdlWindowRenderer final : public Renderer {
public:
    explicit SdlWindowRenderer(SDL_Window* window);
    ~SdlWindowRenderer() override;

    bool isValid() const { return getSdlRenderer() != nullptr; }
    // The drawable size in pixels (larger than the window's size on high-density screens).
    void getOutputSize(int& width, int& height) const override;
    // The window surface's format under SDL's software renderer (unknown under a GPU one).
    Uint32 getOutputFormat() const override;
    // Name of the SDL render driver in use ("opengl", "software", ...).
    const char* getDriverName() const;
    // The GL_RENDERER of the OpenGL renderer that was tried first and given up for SDL's software
    // one because it rasterises in software; empty when none was given up.
    const std::string& getSoftwareRasteriserSkipped() const { return m_skippedGlRenderer; }

    // Whether an OpenGL GL_RENDERER string names a rasteriser that draws on the CPU.
    static bool isSoftwareRasteriser(std::string_view glRenderer);

protected:
    void present() override;

private:
    SDL_Window* m_window = nullptr; // borrowed
    SdlRendererPtr m_sdl;
    std::string m_skippedGlRenderer;
};

} // namespace engine
