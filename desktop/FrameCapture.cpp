/*
 * Draws the Director's scene into an offscreen renderer, with the viewport placed as in the window
 * and the rest left black, and writes the picture out.
 */
#include "desktop/FrameCapture.h"

#include "engine/base/Director.h"

#include <cmath>

namespace desktop {

FrameCapture::FrameCapture(int widthPixels, int heightPixels) : m_renderer(widthPixels, heightPixels) {}

void drawRunningScene(engine::OffscreenRenderer& renderer) {
    auto& director = engine::Director::getInstance();
    const engine::Rect& viewport = director.getViewportInPixels();
    renderer.beginFrame(engine::Color4B{0, 0, 0, 255});
    // Rounds to the nearest pixel; a plain cast would turn 99.99 into 99.
    renderer.setViewport(director.getWinSize(), static_cast<int>(std::lround(viewport.origin.x)),
                         static_cast<int>(std::lround(viewport.origin.y)),
                         static_cast<int>(std::lround(viewport.size.width)),
                         static_cast<int>(std::lround(viewport.size.height)));
    director.drawScene(renderer);
    renderer.endFrame();
}

void FrameCapture::draw() {
    drawRunningScene(m_renderer);
}

bool FrameCapture::save(const std::string& path) {
    // Draws afresh, so no draw() is needed beforehand.
    draw();
    return m_renderer.savePng(path);
}

} // namespace desktop
