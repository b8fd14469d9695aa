// FrameCapture: draws the running scene into an offscreen picture of the window's size and saves it
// as PNG, for headless demos, the game harness and the README's screenshot. It owns its software
// renderer; the scene is only borrowed for the drawing.
#pragma once

#include "engine/platform/headless/OffscreenRenderer.h"

#include <string>

namespace desktop {

// Draws the running scene into `renderer` as the window would show it: black borders around the
// director's viewport.
void drawRunningScene(engine::OffscreenRenderer& renderer);

class FrameCapture final {
public:
    // A picture of `widthPixels` × `heightPixels`: the window the Director's design resolution maps.
    FrameCapture(int widthPixels, int heightPixels);

    bool isValid() const { return m_renderer.isValid(); }
    // Draws the running scene as the window would show it.
    void draw();
    // Draws and saves as PNG; false when the file cannot be written.
    bool save(const std::string& path);
    engine::OffscreenRenderer& renderer() { return m_renderer; }

private:
    engine::OffscreenRenderer m_renderer;
};

} // namespace desktop
