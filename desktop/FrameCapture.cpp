#include "desktop/FrameCapture.h"

#include "engine/base/Director.h"

#include <cmath>

namespace desktop {

FrameCapture::FrameCapture(int widthPixels, int heightPixels) : m_renderer(widthPixels, heightPixels) {}

void FrameCapture::draw() {
    auto& director = engine::Director::getInstance();
    const engine::Rect& viewport = director.getViewportInPixels();
    m_renderer.beginFrame(engine::Color4B{0, 0, 0, 255});
    m_renderer.setViewport(director.getWinSize(), static_cast<int>(std::lround(viewport.origin.x)),
                           static_cast<int>(std::lround(viewport.origin.y)),
                           static_cast<int>(std::lround(viewport.size.width)),
                           static_cast<int>(std::lround(viewport.size.height)));
    director.drawScene(m_renderer);
    m_renderer.endFrame();
}

bool FrameCapture::save(const std::string& path) {
    draw();
    return m_renderer.savePng(path);
}

} // namespace desktop
