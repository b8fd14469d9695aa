#include "engine/render/StillFrameCache.h"

#include <algorithm>
#include <utility>

namespace engine {

void StillFrameCache::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    invalidate();
    m_enabled = enabled;
}

void StillFrameCache::beginFrame(SDL_Renderer* sdl, int width, int height, Uint32 format) {
    m_sdl = sdl;
    m_frame = nullptr;
    m_matching = true;
    m_drawingIntoPicture = false;
    m_clipped = false;
    m_active = m_enabled && sdl != nullptr && width > 0 && height > 0 && format != SDL_PIXELFORMAT_UNKNOWN;
    if (m_active && (width != m_width || height != m_height || format != m_format || !m_picture)) {
        invalidate();
        m_picture.reset(SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, width, height));
        m_width = width;
        m_height = height;
        m_format = format;
        // Copied over the output as it stands, alpha and all.
        if (m_picture) SDL_SetTextureBlendMode(m_picture.get(), SDL_BLENDMODE_NONE);
    }
    if (!m_picture) m_active = false;
    if (!m_active) invalidate();
}

void StillFrameCache::add(const DrawFrame& frame) {
    const int index = frame.size() - 1;
    m_frame = &frame;
    if (!m_active || !m_matching) {
        frame.run(m_sdl, index);
        return;
    }
    // A picture is only started on a frame that clears the output first: then the picture owes
    // nothing to what the output held before.
    const bool same = index < m_previous.size() && frame.sameCall(index, m_previous, index) &&
                      (index > 0 || frame.clears(0));
    if (!same) {
        differsAt(frame, index);
        frame.run(m_sdl, index);
        frame.clipOf(index, m_clip, m_clipped);
        m_matching = false;
        return;
    }
    frame.clipOf(index, m_clip, m_clipped);
    const int matched = index + 1;
    if (m_drawingIntoPicture) {
        frame.run(m_sdl, index);
        m_stillCalls = matched;
        return;
    }
    if (matched < std::max(m_stillCalls, kMinCalls)) return; // held back
    SDL_SetRenderTarget(m_sdl, m_picture.get());
    if (m_stillCalls < matched) {
        drawStraight(frame, 0, matched); // into the picture, from its clear on
    } else {
        restoreClip(); // the picture already holds these calls
    }
    m_stillCalls = matched;
    m_drawingIntoPicture = true;
}

void StillFrameCache::differsAt(const DrawFrame& frame, int matched) {
    if (m_drawingIntoPicture) {
        // The picture holds every call so far.
        SDL_SetRenderTarget(m_sdl, nullptr);
        m_drawingIntoPicture = false;
        showPicture();
        return;
    }
    if (m_stillCalls >= kMinCalls && matched >= kMinCalls) {
        // The picture holds more than this frame has in common with the frame before: it is drawn
        // again up to where they part.
        SDL_SetRenderTarget(m_sdl, m_picture.get());
        drawStraight(frame, 0, matched);
        SDL_SetRenderTarget(m_sdl, nullptr);
        m_stillCalls = matched;
        showPicture();
        return;
    }
    m_stillCalls = 0;
    drawStraight(frame, 0, matched);
}

void StillFrameCache::endFrame(DrawFrame& frame) {
    if (m_active && m_matching) differsAt(frame, frame.size());
    m_frame = nullptr;
    m_matching = false;
    std::swap(m_previous, frame);
    frame.clear();
    if (!m_active) invalidate();
}

void StillFrameCache::invalidate() {
    // Calls of this frame still held back are drawn while every texture they name lives.
    if (m_frame != nullptr && m_active && m_matching) {
        differsAt(*m_frame, m_frame->size());
        m_matching = false;
    }
    m_previous.clear();
    m_stillCalls = 0;
}

void StillFrameCache::clear() {
    invalidate();
    if (m_drawingIntoPicture && m_sdl != nullptr) SDL_SetRenderTarget(m_sdl, nullptr);
    m_drawingIntoPicture = false;
    m_picture.reset();
    m_width = 0;
    m_height = 0;
    m_format = SDL_PIXELFORMAT_UNKNOWN;
}

void StillFrameCache::drawStraight(const DrawFrame& frame, int first, int end) {
    for (int i = first; i < end; ++i)
        frame.run(m_sdl, i);
}

void StillFrameCache::showPicture() {
    SDL_RenderSetClipRect(m_sdl, nullptr);
    SDL_RenderCopy(m_sdl, m_picture.get(), nullptr, nullptr);
    restoreClip();
}

void StillFrameCache::restoreClip() {
    SDL_RenderSetClipRect(m_sdl, m_clipped ? &m_clip : nullptr);
}

} // namespace engine
