#include "engine/render/Renderer.h"

#include "engine/base/TransitionScene.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
// Every renderer that is attached to an SDL renderer; all on the main thread.
std::vector<Renderer*>& liveRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

SDL_BlendMode toSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}
} // namespace

Renderer::~Renderer() {
    detach();
}

void Renderer::attach(SDL_Renderer* sdl) {
    assert(m_sdl == nullptr);
    m_sdl = sdl;
    liveRenderers().push_back(this);
    installOverlayPainter();
    int w = 0;
    int h = 0;
    getOutputSize(w, h);
    if (m_designSize.width <= 0) setViewport(Size{static_cast<float>(w), static_cast<float>(h)}, 0, 0, w, h);
}

void Renderer::installOverlayPainter() {
    // Transitions that fade through a colour paint it with plain triangles over the area.
    if (TransitionScene::getOverlayPainter()) return;
    TransitionScene::setOverlayPainter([](Renderer& renderer, const Rect& area, const Color4B& color) {
        const Vertex quad[4] = {
            {Vec2{area.getMinX(), area.getMinY()}, color, Vec2{}},
            {Vec2{area.getMaxX(), area.getMinY()}, color, Vec2{}},
            {Vec2{area.getMinX(), area.getMaxY()}, color, Vec2{}},
            {Vec2{area.getMaxX(), area.getMaxY()}, color, Vec2{}},
        };
        renderer.drawQuad(nullptr, quad);
    });
}

void Renderer::detach() {
    if (m_sdl == nullptr) return;
    m_textures.clear(); // before the SDL renderer that made them goes away
    auto& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    m_sdl = nullptr;
}

void Renderer::dropUploadedTextures() {
    flush();
    m_batchTexture = nullptr;
    m_textures.clear();
}

void Renderer::forgetTexture(uint64_t textureId) {
    for (Renderer* renderer : liveRenderers())
        renderer->m_textures.erase(textureId);
}

void Renderer::setViewport(const Size& designSize, int pixelX, int pixelY, int pixelWidth, int pixelHeight) {
    flush();
    m_designSize = designSize;
    m_viewportX = pixelX;
    m_viewportY = pixelY;
    m_viewportW = pixelWidth;
    m_viewportH = pixelHeight;
    m_pixelsPerUnit = designSize.height > 0 ? static_cast<float>(pixelHeight) / designSize.height : 1.0f;
    m_originX = static_cast<float>(pixelX);
    m_originY = static_cast<float>(pixelY) + static_cast<float>(pixelHeight);
}

SDL_FPoint Renderer::toPixels(const Vec2& world) const {
    return SDL_FPoint{m_originX + world.x * m_pixelsPerUnit, m_originY - world.y * m_pixelsPerUnit};
}

void Renderer::beginFrame(const Color4B& clear) {
    m_drawCalls = 0;
    m_triangles = 0;
    m_clips.clear();
    if (m_sdl == nullptr) return;
    SDL_RenderSetClipRect(m_sdl, nullptr);
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_sdl);
    int outputW = 0;
    int outputH = 0;
    getOutputSize(outputW, outputH);
    if (m_viewportX != 0 || m_viewportY != 0 || m_viewportW != outputW || m_viewportH != outputH) {
        // Letterbox: nothing a node draws outside the design frame reaches the borders.
        m_clips.push_back(SDL_Rect{m_viewportX, m_viewportY, m_viewportW, m_viewportH});
        applyClip();
    }
}

void Renderer::endFrame() {
    flush();
    if (m_sdl != nullptr) present();
}

SDL_Texture* Renderer::uploadTexture(Texture2D* texture) {
    if (texture == nullptr || m_sdl == nullptr) return nullptr;
    auto found = m_textures.find(texture->getId());
    if (found != m_textures.end()) return found->second.get();
    SdlTexturePtr uploaded(SDL_CreateTextureFromSurface(m_sdl, texture->getSurface()));
    if (!uploaded) return nullptr;
    SDL_SetTextureScaleMode(uploaded.get(), SDL_ScaleModeLinear);
    SDL_Texture* raw = uploaded.get();
    m_textures.emplace(texture->getId(), std::move(uploaded));
    return raw;
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, BlendMode blend) {
    if (m_sdl == nullptr || vertexCount <= 0 || indexCount <= 0) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture != nullptr) {
        sdlTexture = uploadTexture(texture);
        if (sdlTexture == nullptr) return;
    }
    if (sdlTexture != m_batchTexture || blend != m_batchBlend) {
        flush();
        m_batchTexture = sdlTexture;
        m_batchBlend = blend;
        m_batchTextureOpaque = texture == nullptr || texture->isOpaque();
    }
    const int base = static_cast<int>(m_batchVertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        if (v.color.a != 255) m_batchOpaque = false;
        m_batchVertices.push_back(SDL_Vertex{toPixels(v.position),
                                             SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                             SDL_FPoint{v.texCoord.x, v.texCoord.y}});
    }
    for (int i = 0; i < indexCount; ++i) {
        assert(indices[i] >= 0 && indices[i] < vertexCount);
        m_batchIndices.push_back(base + indices[i]);
    }
    m_triangles += indexCount / 3;
}

void Renderer::drawQuad(Texture2D* texture, const Vertex (&quad)[4], BlendMode blend) {
    static constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, quad, 4, kQuadIndices, 6, blend);
}

void Renderer::flush() {
    if (m_sdl == nullptr || m_batchIndices.empty()) {
        m_batchVertices.clear();
        m_batchIndices.clear();
        m_batchOpaque = true;
        return;
    }
    // Opaque pixels over anything look the same without blending, which is much cheaper in
    // SDL's software renderer.
    const bool opaque = m_batchBlend == BlendMode::Normal && m_batchOpaque && m_batchTextureOpaque;
    const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : toSdl(m_batchBlend);
    if (m_batchTexture != nullptr) {
        SDL_SetTextureBlendMode(m_batchTexture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(m_sdl, mode);
    }
    SDL_RenderGeometry(m_sdl, m_batchTexture, m_batchVertices.data(),
                       static_cast<int>(m_batchVertices.size()), m_batchIndices.data(),
                       static_cast<int>(m_batchIndices.size()));
    ++m_drawCalls;
    m_batchVertices.clear();
    m_batchIndices.clear();
    m_batchOpaque = true;
}

void Renderer::pushClip(const Rect& worldRect) {
    flush();
    const SDL_FPoint bottomLeft = toPixels(worldRect.origin);
    const SDL_FPoint topRight =
        toPixels(Vec2{worldRect.origin.x + worldRect.size.width, worldRect.origin.y + worldRect.size.height});
    SDL_Rect rect{static_cast<int>(std::floor(bottomLeft.x)), static_cast<int>(std::floor(topRight.y)),
                  static_cast<int>(std::ceil(topRight.x - bottomLeft.x)),
                  static_cast<int>(std::ceil(bottomLeft.y - topRight.y))};
    if (!m_clips.empty()) {
        SDL_Rect clipped{};
        if (!SDL_IntersectRect(&rect, &m_clips.back(), &clipped)) clipped = SDL_Rect{0, 0, 0, 0};
        rect = clipped;
    }
    m_clips.push_back(rect);
    applyClip();
}

void Renderer::popClip() {
    flush();
    if (!m_clips.empty()) m_clips.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (m_sdl == nullptr) return;
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_sdl, nullptr);
    } else if (m_clips.back().w <= 0 || m_clips.back().h <= 0) {
        // SDL treats an empty rectangle as "no clip"; a 1-pixel strip outside the output hides everything.
        SDL_Rect outside{-2, -2, 1, 1};
        SDL_RenderSetClipRect(m_sdl, &outside);
    } else {
        SDL_RenderSetClipRect(m_sdl, &m_clips.back());
    }
}

} // namespace engine
