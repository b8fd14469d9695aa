// The window backend of the renderer: an SDL renderer on the platform's window (accelerated when
// available, else SDL's software one; SDL_RENDER_DRIVER can choose). It owns the SDL renderer and
// borrows the window, which must outlive it.
#pragma once

#include "engine/render/Renderer.h"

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

protected:
    void present() override;

private:
    SDL_Window* m_window = nullptr; // borrowed
    SdlRendererPtr m_sdl;
};

} // namespace engine
