/*
 * Renders into an SDL surface held in memory and reads the result back. The constructor builds the
 * surface, then a software renderer over it, then attaches that renderer to the base class.
 * Drawing changes the surface's own pixels, so the read and save calls work on that memory
 * directly.
 */
#include "engine/platform/headless/OffscreenRenderer.h"

#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstring>

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height, Uint32 format) {
    if (width <= 0 || height <= 0) return;
    m_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
    if (!m_surface) return;
    m_software.reset(SDL_CreateSoftwareRenderer(m_surface.get()));
    if (!m_software) return;
    attach(m_software.get());
}

// The base class destructor would run after m_software is gone, so the detach has to happen here.
OffscreenRenderer::~OffscreenRenderer() {
    detach(); // drop uploaded textures while their SDL renderer still exists
}

void OffscreenRenderer::getOutputSize(int& width, int& height) const {
    width = m_surface ? m_surface->w : 0;
    height = m_surface ? m_surface->h : 0;
}

void OffscreenRenderer::present() {
    // The software renderer writes straight into the surface; nothing to swap.
    SDL_RenderPresent(getSdlRenderer());
}

Uint32 OffscreenRenderer::getOutputFormat() const {
    return m_surface ? m_surface->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
}

Color4B OffscreenRenderer::readPixel(int x, int y) const {
    if (!m_surface || x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return Color4B{0, 0, 0, 0};
    Uint32 pixel = 0;
    // Rows are stepped by pitch, which may exceed width × 4, and pixels by four bytes.
    std::memcpy(&pixel,
                static_cast<const uint8_t*>(m_surface->pixels) + static_cast<ptrdiff_t>(y) * m_surface->pitch + x * 4,
                sizeof pixel);
    Color4B color;
    SDL_GetRGBA(pixel, m_surface->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

Color4B OffscreenRenderer::readDesignPixel(float x, float y) const {
    const float ppu = getPixelsPerUnit();
    // Flips y: with a design height of 100 and 2 pixels per unit, y = 90 lands (100 − 90) × 2 = 20
    // rows below the viewport's top.
    return readPixel(getViewportX() + static_cast<int>(std::floor(x * ppu)),
                     getViewportY() + static_cast<int>(std::floor((getDesignSize().height - y) * ppu)));
}

bool OffscreenRenderer::savePng(const std::string& path) const {
    if (!m_surface) return false;
    return IMG_SavePNG(m_surface.get(), path.c_str()) == 0;
}

} // namespace engine
