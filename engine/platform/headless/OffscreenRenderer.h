// The headless backend of the renderer: SDL's software renderer drawing into an RGBA surface that
// this object owns, so frames can be read back pixel by pixel or saved as PNG with no display.
#pragma once

#include "engine/render/Renderer.h"

#include <string>

namespace engine {

class OffscreenRenderer final : public Renderer {
public:
    // An output of width × height pixels; the design viewport defaults to the same size (1 unit = 1 px).
    // `format` is the output's pixel format (tests draw into a window's formats too).
    OffscreenRenderer(int width, int height, Uint32 format = SDL_PIXELFORMAT_RGBA32);
    ~OffscreenRenderer() override;

    // False when SDL could not make the surface or the software renderer.
    bool isValid() const { return getSdlRenderer() != nullptr; }
    void getOutputSize(int& width, int& height) const override;
    Uint32 getOutputFormat() const override;

    // The pixel at (x, y) from the top-left of the last frame, as RGBA; transparent black outside.
    Color4B readPixel(int x, int y) const;
    // The pixel under a point of the design space (y up).
    Color4B readDesignPixel(float x, float y) const;
    // Writes the last frame as PNG; false when the file cannot be written.
    bool savePng(const std::string& path) const;
    // The frame's pixels, borrowed: valid while this renderer lives.
    SDL_Surface* getSurface() const { return m_surface.get(); }

protected:
    void present() override;

private:
    SurfacePtr m_surface;
    SdlRendererPtr m_software;
};

} // namespace engine
