// Software renderer only: the picture of the leading part of a frame that is drawn call for call as
// the frame before drew it (the board beneath a popup or beneath flying cells, a screen at rest).
// Each call of a frame comes here first and is compared with the same call of the frame before;
// while they match, the calls the picture already holds are not drawn again, and the rest of the
// matching calls are drawn into the picture, which then holds more. At the first call that differs
// the picture is copied onto the output once and every later call is drawn straight there. The
// picture is a target texture of the output's size and pixel format, so a frame's pixels are
// exactly those that drawing every call gives. A call is only the same when it names the same live
// textures: whoever lets a texture that a frame named go calls invalidate() first, so that no new
// texture at the same address passes for it. The cache owns its picture and borrows the SDL renderer.
#pragma once

#include "engine/render/DrawFrame.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class StillFrameCache {
public:
    // Fewer matching calls than this are drawn straight (a clear and a backdrop are not worth the
    // copy).
    static constexpr int kMinCalls = 4;

    // Off: every call is drawn as it comes.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // Starts a frame on `sdl`, whose output is width × height pixels of `format` (unknown: the
    // frame is drawn straight).
    void beginFrame(SDL_Renderer* sdl, int width, int height, Uint32 format);
    // The call just added to `frame` (its last): drawn now, or held back.
    void add(const DrawFrame& frame);
    // Draws what is still held back; `frame` becomes the frame the next one is compared with (and is
    // left empty for the next frame).
    void endFrame(DrawFrame& frame);

    // Forgets the frame before and what the picture holds.
    void invalidate();
    // Also lets the picture go (before its SDL renderer goes).
    void clear();
    // Leading calls the picture held after the last frame (0: none), for tests.
    int getStillCalls() const { return m_stillCalls; }

private:
    void drawStraight(const DrawFrame& frame, int first, int end);
    void intoPicture(bool into);
    void showPicture();
    void restoreClip();
    void differsAt(const DrawFrame& frame, int matched);

    bool m_enabled = true;
    SDL_Renderer* m_sdl = nullptr; // borrowed, during a frame
    SdlTexturePtr m_picture;
    int m_width = 0;
    int m_height = 0;
    Uint32 m_format = SDL_PIXELFORMAT_UNKNOWN;
    DrawFrame m_previous;
    // Leading calls of m_previous whose result the picture holds: 0, or at least kMinCalls.
    int m_stillCalls = 0;

    // This frame.
    const DrawFrame* m_frame = nullptr; // borrowed, while calls are added
    bool m_active = false;   // a picture can be kept on this output
    bool m_matching = false; // every call so far is the frame before's
    bool m_drawingIntoPicture = false;
    // The clip as the calls so far left it.
    SDL_Rect m_clip{};
    bool m_clipped = false;
};

} // namespace engine
