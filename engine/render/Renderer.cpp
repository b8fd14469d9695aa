#include "engine/render/Renderer.h"

#include "engine/base/Director.h"
#include "engine/base/TransitionScene.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TexturePreload.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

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

// One rectangle copy as SDL's software renderer makes it out of two triangles.
struct RectCopy {
    SDL_Rect source{};
    SDL_FRect target{};
    SDL_Color color{};
};

// How close to a whole texture pixel a corner's coordinate counts as on it.
constexpr float kTexelSlack = 1.0f / 256.0f;

// Whether SDL's software renderer turns the triangle pair (`prev`, `cur`) into one upright texture
// copy, and which. This follows SDL 2's own test step by step (its top-left and bottom-right
// corners, exact float comparisons, one colour, truncated texture pixels), so a copy made here is
// the one SDL would make, but for the texture pixels of corners that rounding left a hair short of
// a whole pixel, which SDL would truncate to the pixel before (kTexelSlack); flipped or empty
// pictures are left to SDL.
bool rectCopyOf(const SDL_Vertex* v, const int* prev, const int* cur, int textureW, int textureH,
                RectCopy& copy) {
    int shared = 0;
    for (int j = 0; j < 3; ++j) {
        if (prev[j] == cur[0] || prev[j] == cur[1] || prev[j] == cur[2]) ++shared;
    }
    if (shared != 2) return false;
    const int k0 = cur[0];
    const int k1 = cur[1];
    const int k2 = cur[2];
    const SDL_FPoint p0 = v[k0].position;
    const SDL_FPoint p1 = v[k1].position;
    const SDL_FPoint p2 = v[k2].position;
    int a = 0;
    if (p0.x <= p1.x && p0.y <= p1.y)
        a = (p0.x <= p2.x && p0.y <= p2.y) ? k0 : k2;
    else
        a = (p1.x <= p2.x && p1.y <= p2.y) ? k1 : k2;
    int b = 0;
    if (p0.x >= p1.x && p0.y >= p1.y)
        b = (p0.x >= p2.x && p0.y >= p2.y) ? k0 : k2;
    else
        b = (p1.x >= p2.x && p1.y >= p2.y) ? k1 : k2;
    const auto other = [a, b](const int* tri) {
        if (tri[0] != a && tri[0] != b) return tri[0];
        if (tri[1] != a && tri[1] != b) return tri[1];
        return tri[2];
    };
    const int c = other(cur);
    const int c2 = other(prev);
    const SDL_FPoint topLeft = v[a].position;
    const SDL_FPoint bottomRight = v[b].position;
    const auto isCorner = [&](int k) {
        const SDL_FPoint p = v[k].position;
        return (topLeft.x == p.x && bottomRight.y == p.y) || (topLeft.y == p.y && bottomRight.x == p.x);
    };
    if (!isCorner(c) || !isCorner(c2)) return false;
    const auto sameColor = [&](int k) {
        return std::memcmp(&v[k].color, &v[a].color, sizeof(SDL_Color)) == 0;
    };
    if (!sameColor(b) || !sameColor(c) || !sameColor(c2)) return false;
    const float texW = static_cast<float>(textureW);
    const float texH = static_cast<float>(textureH);
    // A picture's edge at pixel p of a sheet n pixels wide comes back from (p / n) × n a hair below
    // p for some p and n; truncated, that would take the copy from a pixel before the picture
    // (and cut its last one), so a coordinate that close to a whole pixel counts as on it.
    const auto texel = [](float coordinate, float size) {
        return static_cast<int>(coordinate * size + kTexelSlack);
    };
    copy.source.x = texel(v[a].tex_coord.x, texW);
    copy.source.y = texel(v[a].tex_coord.y, texH);
    copy.source.w = texel(v[b].tex_coord.x, texW) - copy.source.x;
    copy.source.h = texel(v[b].tex_coord.y, texH) - copy.source.y;
    if (copy.source.w <= 0 || copy.source.h <= 0) return false;
    copy.target = SDL_FRect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    copy.color = v[k0].color;
    return true;
}

// Whether the four vertices of a sprite quad (bottom-left, bottom-right, top-left, top-right, as
// drawQuad takes them) are an upright picture turned and scaled on the output, neither flipped nor
// sheared, in one colour; and which rectangle of texture pixels it shows.
bool turnedRectOf(const SDL_Vertex* v, int textureW, int textureH, TurnedRect& rect) {
    const SDL_FPoint across{v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y};
    const SDL_FPoint up{v[2].position.x - v[0].position.x, v[2].position.y - v[0].position.y};
    const float width = std::sqrt(across.x * across.x + across.y * across.y);
    const float height = std::sqrt(up.x * up.x + up.y * up.y);
    if (width < 1.0f || height < 1.0f) return false;
    // A rectangle: the fourth corner closes the parallelogram and the sides are square.
    const float closeX = v[0].position.x + across.x + up.x - v[3].position.x;
    const float closeY = v[0].position.y + across.y + up.y - v[3].position.y;
    if (std::fabs(closeX) > 0.01f || std::fabs(closeY) > 0.01f) return false;
    if (std::fabs(across.x * up.x + across.y * up.y) > 1e-3f * width * height) return false;
    // Not mirrored: on the output (y down) the picture's up turns anticlockwise from its right.
    if (across.x * up.y - across.y * up.x >= 0.0f) return false;
    const auto sameColor = [&](int k) {
        return std::memcmp(&v[k].color, &v[0].color, sizeof(SDL_Color)) == 0;
    };
    if (!sameColor(1) || !sameColor(2) || !sameColor(3)) return false;
    // The picture upright: u grows to the right, v down.
    const SDL_FPoint& bl = v[0].tex_coord;
    const SDL_FPoint& br = v[1].tex_coord;
    const SDL_FPoint& tl = v[2].tex_coord;
    const SDL_FPoint& tr = v[3].tex_coord;
    if (bl.x != tl.x || br.x != tr.x || bl.y != br.y || tl.y != tr.y || bl.x >= br.x || tl.y >= bl.y)
        return false;
    const float texW = static_cast<float>(textureW);
    const float texH = static_cast<float>(textureH);
    rect.source.x = static_cast<int>(std::lround(tl.x * texW));
    rect.source.y = static_cast<int>(std::lround(tl.y * texH));
    rect.source.w = static_cast<int>(std::lround(br.x * texW)) - rect.source.x;
    rect.source.h = static_cast<int>(std::lround(br.y * texH)) - rect.source.y;
    if (rect.source.w <= 0 || rect.source.h <= 0) return false;
    rect.centre =
        SDL_FPoint{(v[0].position.x + v[3].position.x) * 0.5f, (v[0].position.y + v[3].position.y) * 0.5f};
    rect.width = width;
    rect.height = height;
    rect.angle = std::atan2(across.y, across.x);
    return true;
}

// A quad as two triangles: bottom-left, bottom-right, top-left, then top-left, bottom-right, top-right.
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

bool uvInRange(const Vec2& uv) {
    return uv.x >= 0.0f && uv.y >= 0.0f && uv.x <= 1.0f && uv.y <= 1.0f;
}

// Rounding carries a texture coordinate computed for a picture's edge a hair past it (1.0000001);
// SDL would drop the whole batch for that, so such a coordinate is put back on the edge.
float onPicture(float coordinate) {
    constexpr float kSlack = 1e-5f;
    if (coordinate < 0.0f && coordinate > -kSlack) return 0.0f;
    if (coordinate > 1.0f && coordinate < 1.0f + kSlack) return 1.0f;
    return coordinate;
}
} // namespace

Renderer::~Renderer() {
    detach();
}

void Renderer::attach(SDL_Renderer* sdl) {
    assert(m_sdl == nullptr);
    m_sdl = sdl;
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    liveRenderers().push_back(this);
    installOverlayPainter();
    Director::setDecodeAhead(
        [](Renderer& renderer, const std::function<void()>& visit) { renderer.decodeAhead(visit); });
    int w = 0;
    int h = 0;
    getOutputSize(w, h);
    if (m_designSize.width <= 0) setViewport(Size{static_cast<float>(w), static_cast<float>(h)}, 0, 0, w, h);
}

void Renderer::installOverlayPainter() {
    // Transitions that fade through a colour paint it with plain triangles over the area.
    if (TransitionScene::getOverlayPainter()) return;
    TransitionScene::setOverlayPainter([](Renderer& renderer, const Rect& area, const Color4B& color) {
        // Over a whole letterboxed frame the borders go through the colour too: the window fades.
        const Size& frame = renderer.getDesignSize();
        const bool wholeWindow = renderer.leavesBorders() && area.getMinX() <= 0.0f && area.getMinY() <= 0.0f &&
                                 area.getMaxX() >= frame.width && area.getMaxY() >= frame.height;
        const Rect painted = wholeWindow ? renderer.outputInWorld() : area;
        const Vertex quad[4] = {
            {Vec2{painted.getMinX(), painted.getMinY()}, color, Vec2{}},
            {Vec2{painted.getMaxX(), painted.getMinY()}, color, Vec2{}},
            {Vec2{painted.getMinX(), painted.getMaxY()}, color, Vec2{}},
            {Vec2{painted.getMaxX(), painted.getMaxY()}, color, Vec2{}},
        };
        if (wholeWindow) renderer.pushBordersClip();
        renderer.drawQuad(nullptr, quad);
        if (wholeWindow) renderer.popClip();
    });
}

void Renderer::detach() {
    if (m_sdl == nullptr) return;
    dropBatch();
    // Every texture goes before the SDL renderer that made them, recorded ones too.
    m_still.clear();
    if (m_drawList != nullptr) m_drawList->clear();
    setDrawList(nullptr);
    m_scaled.clear();
    m_turned.clear();
    reclaimLentPixels();
    m_textures.clear();
    auto& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    m_sdl = nullptr;
}

void Renderer::setBackdrop(SDL_Texture* backdrop) {
    if (backdrop == m_backdrop) return;
    // The frame before named the old one, and a new texture may take its address.
    m_still.invalidate();
    m_backdrop = backdrop;
}

void Renderer::dropUploadedTextures() {
    flush();
    m_still.invalidate();
    m_batchTexture = nullptr;
    m_batchSource = nullptr;
    m_scaled.clear();
    m_turned.clear();
    reclaimLentPixels();
    for (auto& [id, texture] : m_textures)
        retire(std::move(texture));
    m_textures.clear();
}

void Renderer::setDrawList(DrawList* list) {
    m_drawList = list;
    m_scaled.keepRetiredIn(list);
    m_turned.keepRetiredIn(list);
}

void Renderer::retire(SdlTexturePtr texture) {
    if (m_drawList != nullptr) m_drawList->keepAlive(std::move(texture));
}

void Renderer::forgetTexture(uint64_t textureId) {
    for (Renderer* renderer : liveRenderers()) {
        // Its copies go: the frame before named them, and a new texture may take their address.
        renderer->m_still.invalidate();
        // A batch of a dead texture has nothing left to draw with.
        if (renderer->m_batchTexture != nullptr && renderer->m_batchTextureId == textureId) {
            renderer->dropBatch();
            renderer->m_batchTexture = nullptr;
            renderer->m_batchSource = nullptr;
        }
        renderer->m_scaled.forget(textureId);
        renderer->m_turned.forget(textureId);
        renderer->m_lenders.erase(textureId); // dying with its pixels
        if (auto found = renderer->m_textures.find(textureId); found != renderer->m_textures.end()) {
            renderer->retire(std::move(found->second));
            renderer->m_textures.erase(found);
        }
    }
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
    m_scaled.beginFrame();
    m_turned.beginFrame();
    m_drawCalls = 0;
    m_triangles = 0;
    m_clips.clear();
    m_letterboxClips = 0;
    m_frame.clear();
    if (m_sdl == nullptr) return;
    int outputW = 0;
    int outputH = 0;
    getOutputSize(outputW, outputH);
    const Uint32 format = m_software ? getOutputFormat() : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    m_fastFills = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    m_still.beginFrame(m_sdl, outputW, outputH, format);
    // The clear covers the whole output whatever the clip.
    sendClear(clear);
    sendClip(nullptr);
    if (leavesBorders()) {
        paintBackdrop(outputW, outputH);
        // Letterbox: nothing a node draws outside the design frame reaches the borders.
        m_clips.push_back(SDL_Rect{m_viewportX, m_viewportY, m_viewportW, m_viewportH});
        m_letterboxClips = 1;
        applyClip();
    }
}

bool Renderer::leavesBorders() const {
    int outputW = 0;
    int outputH = 0;
    getOutputSize(outputW, outputH);
    return m_viewportX != 0 || m_viewportY != 0 || m_viewportW != outputW || m_viewportH != outputH;
}

Rect Renderer::outputInWorld() const {
    int outputW = 0;
    int outputH = 0;
    getOutputSize(outputW, outputH);
    const float ppu = m_pixelsPerUnit > 0.0f ? m_pixelsPerUnit : 1.0f;
    return Rect{-m_originX / ppu, (m_originY - static_cast<float>(outputH)) / ppu,
                static_cast<float>(outputW) / ppu, static_cast<float>(outputH) / ppu};
}

void Renderer::paintBackdrop(int outputW, int outputH) {
    int textureW = 0;
    int textureH = 0;
    if (m_backdrop == nullptr || SDL_QueryTexture(m_backdrop, nullptr, nullptr, &textureW, &textureH) != 0 ||
        textureW <= 0 || textureH <= 0)
        return;
    // Cover: the picture's shape kept, its shorter side filling the output, centred.
    const double scale =
        std::max(outputW / static_cast<double>(textureW), outputH / static_cast<double>(textureH));
    const int w = static_cast<int>(std::ceil(textureW * scale));
    const int h = static_cast<int>(std::ceil(textureH * scale));
    sendCopy(m_backdrop, nullptr,
             SDL_FRect{static_cast<float>((outputW - w) / 2), static_cast<float>((outputH - h) / 2),
                       static_cast<float>(w), static_cast<float>(h)});
    ++m_drawCalls;
}

void Renderer::endFrame() {
    flush();
    if (m_sdl == nullptr) return;
    if (m_drawList != nullptr) m_drawList->addFrame(m_frame);
    m_still.endFrame(m_frame);
    present();
    // Pictures a coming screen will draw are made ready in the frames before it, once this one shows.
    if (TexturePreload::hasInstance()) TexturePreload::getInstance()->advance(*this);
}

bool Renderer::holdsUpload(const Texture2D& texture) const {
    return m_textures.find(texture.getId()) != m_textures.end();
}

SDL_Texture* Renderer::uploadTexture(Texture2D* texture) {
    if (texture == nullptr || m_sdl == nullptr) return nullptr;
    auto found = m_textures.find(texture->getId());
    if (found != m_textures.end()) return found->second.get();
    SDL_Surface* pixels = texture->getSurface();
    if (pixels == nullptr) return nullptr;
    SdlTexturePtr uploaded = m_software ? uploadLending(*texture, *pixels) : SdlTexturePtr();
    if (!uploaded) uploaded.reset(SDL_CreateTextureFromSurface(m_sdl, pixels));
    if (!uploaded) return nullptr;
    SDL_SetTextureScaleMode(uploaded.get(), SDL_ScaleModeLinear);
    // A GPU renderer keeps its own copy, so a picture that can be read again from its file lets go
    // of its pixels (the software renderer's scaled and turned copies are made from them).
    if (!m_software) texture->releasePixels();
    SDL_Texture* raw = uploaded.get();
    m_textures.emplace(texture->getId(), std::move(uploaded));
    return raw;
}

SdlTexturePtr Renderer::uploadLending(const Texture2D& texture, const SDL_Surface& pixels) {
    // Held once: by a texture of SDL's software renderer in the picture's own format, a plain
    // surface that the picture then reads its pixels from. A picture lent to another renderer
    // already is copied as any other.
    if (texture.arePixelsLent()) return {};
    SdlTexturePtr uploaded(
        SDL_CreateTexture(m_sdl, pixels.format->format, SDL_TEXTUREACCESS_STREAMING, pixels.w, pixels.h));
    if (!uploaded || SDL_UpdateTexture(uploaded.get(), nullptr, pixels.pixels, pixels.pitch) != 0) return {};
    // Locking the software renderer's texture gives its surface's pixels, which stay where they are
    // for the texture's life.
    void* lent = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(uploaded.get(), nullptr, &lent, &pitch) != 0) return {};
    SDL_UnlockTexture(uploaded.get());
    texture.lendPixelsTo(lent, pitch);
    if (texture.arePixelsLent()) m_lenders[texture.getId()] = &texture;
    return uploaded;
}

void Renderer::reclaimLentPixels() {
    for (const auto& [id, texture] : m_lenders)
        texture->reclaimPixels();
    m_lenders.clear();
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, BlendMode blend) {
    // The first picture of the frame still to be decoded: the calls from here on are kept.
    // A texture this renderer holds already needs no pixels (a GPU renderer may have let them go).
    if (m_keepOnDecode && !m_keepingCalls && texture != nullptr && texture->canDecodeAhead() &&
        m_textures.find(texture->getId()) == m_textures.end())
        m_keepingCalls = true;
    if (m_keepingCalls) {
        if (vertexCount <= 0 || indexCount <= 0) return;
        if (texture != nullptr) {
            // Not for a texture this renderer holds: on a GPU renderer its pixels may have been let
            // go, and decoding them again would only be held, unused.
            if (m_textures.find(texture->getId()) == m_textures.end()) texture->decodeAhead();
            texture->retain();
        }
        KeptCall call;
        call.texture = texture;
        call.blend = blend;
        call.firstVertex = static_cast<int>(m_keptVertices.size());
        call.vertexCount = vertexCount;
        call.firstIndex = static_cast<int>(m_keptIndices.size());
        call.indexCount = indexCount;
        m_keptVertices.insert(m_keptVertices.end(), vertices, vertices + vertexCount);
        m_keptIndices.insert(m_keptIndices.end(), indices, indices + indexCount);
        m_keptCalls.push_back(call);
        return;
    }
    if (m_sdl == nullptr || vertexCount <= 0 || indexCount <= 0) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture != nullptr) {
        sdlTexture = uploadTexture(texture);
        if (sdlTexture == nullptr) return;
    }
    if (sdlTexture != m_batchTexture || blend != m_batchBlend) {
        flush();
        m_batchTexture = sdlTexture;
        m_batchSource = texture;
        m_batchTextureId = texture != nullptr ? texture->getId() : 0;
        m_batchBlend = blend;
        m_batchTextureOpaque = texture == nullptr || texture->isOpaque();
    }
    const int base = static_cast<int>(m_batchVertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        if (v.color.a != 255) m_batchOpaque = false;
        const Vec2 uv{onPicture(v.texCoord.x), onPicture(v.texCoord.y)};
        if (!uvInRange(uv)) m_batchUvInRange = false;
        m_batchVertices.push_back(SDL_Vertex{toPixels(v.position),
                                             SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                             SDL_FPoint{uv.x, uv.y}});
    }
    const int firstIndex = static_cast<int>(m_batchIndices.size());
    for (int i = 0; i < indexCount; ++i) {
        assert(indices[i] >= 0 && indices[i] < vertexCount);
        m_batchIndices.push_back(base + indices[i]);
    }
    m_triangles += indexCount / 3;
    if (m_software && texture != nullptr) {
        BatchPiece piece{firstIndex, indexCount, PieceKind::Triangles, TurnedRect{}};
        if (isRectPiece(firstIndex, indexCount, texture->getPixelsWide(), texture->getPixelsHigh())) {
            piece.kind = PieceKind::Rects;
        } else if (vertexCount == 4 && indexCount == 6 && std::equal(indices, indices + 6, kQuadIndices) &&
                   turnedRectOf(&m_batchVertices[static_cast<size_t>(base)], texture->getPixelsWide(),
                                texture->getPixelsHigh(), piece.turned)) {
            piece.kind = PieceKind::Turned;
        }
        if (!m_batchPieces.empty() && m_batchPieces.back().kind == PieceKind::Triangles &&
            piece.kind == PieceKind::Triangles) {
            m_batchPieces.back().indexCount += indexCount;
        } else {
            m_batchPieces.push_back(piece);
        }
    }
}

bool Renderer::isRectPiece(int firstIndex, int indexCount, int textureW, int textureH) const {
    if (indexCount == 0 || indexCount % 6 != 0) return false;
    RectCopy copy;
    for (int i = firstIndex; i < firstIndex + indexCount; i += 6) {
        if (!rectCopyOf(m_batchVertices.data(), &m_batchIndices[i], &m_batchIndices[i + 3], textureW,
                        textureH, copy)) {
            return false;
        }
    }
    return true;
}

void Renderer::drawRectPiece(const BatchPiece& piece) {
    const int textureW = m_batchSource->getPixelsWide();
    const int textureH = m_batchSource->getPixelsHigh();
    int outputW = 0;
    int outputH = 0;
    getOutputSize(outputW, outputH);
    // What SDL clips its blits to: the clip rectangle within the output.
    SDL_Rect clip{0, 0, outputW, outputH};
    if (!m_clips.empty() && !SDL_IntersectRect(&m_clips.back(), &clip, &clip)) clip = SDL_Rect{0, 0, 0, 0};
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(m_batchTexture, &mode);
    const SDL_Rect bounds{0, 0, textureW, textureH};
    const SDL_FRect output{0.0f, 0.0f, static_cast<float>(outputW), static_cast<float>(outputH)};
    RectCopy copy;
    for (int i = piece.firstIndex; i < piece.firstIndex + piece.indexCount; i += 6) {
        rectCopyOf(m_batchVertices.data(), &m_batchIndices[i], &m_batchIndices[i + 3], textureW, textureH,
                   copy);
        SDL_SetTextureAlphaMod(m_batchTexture, copy.color.a);
        SDL_SetTextureColorMod(m_batchTexture, copy.color.r, copy.color.g, copy.color.b);
        SDL_Rect source{};
        if (!SDL_IntersectRect(&copy.source, &bounds, &source) ||
            !SDL_HasIntersectionF(&copy.target, &output))
            continue;
        // SDL truncates the target to whole pixels, then scales the picture to it. It scales into a
        // picture of its own and blits that when the target leaves the output; else straight onto
        // the output, the same pixels unless the clip cuts the target (there it scales the cut part).
        const SDL_Rect target{static_cast<int>(copy.target.x), static_cast<int>(copy.target.y),
                              static_cast<int>(copy.target.w), static_cast<int>(copy.target.h)};
        const bool scaled = target.w > 0 && target.h > 0 && (source.w != target.w || source.h != target.h);
        const bool leavesOutput =
            target.x < 0 || target.y < 0 || target.x + target.w > outputW || target.y + target.h > outputH;
        SDL_Rect inside{};
        const bool unclipped = SDL_IntersectRect(&target, &clip, &inside) && SDL_RectEquals(&inside, &target);
        if (scaled && (leavesOutput || unclipped)) {
            if (SDL_Texture* prescaled = m_scaled.find(m_sdl, *m_batchSource, source, target.w, target.h)) {
                SDL_SetTextureBlendMode(prescaled, mode);
                SDL_SetTextureAlphaMod(prescaled, copy.color.a);
                SDL_SetTextureColorMod(prescaled, copy.color.r, copy.color.g, copy.color.b);
                sendCopy(prescaled, nullptr,
                         SDL_FRect{static_cast<float>(target.x), static_cast<float>(target.y),
                                   static_cast<float>(target.w), static_cast<float>(target.h)});
                continue;
            }
        }
        sendCopy(m_batchTexture, &copy.source, copy.target);
    }
}

void Renderer::drawTurnedPiece(const BatchPiece& piece) {
    SDL_Rect target{};
    bool tight = false;
    if (RotatedCopyCache::placeOf(piece.turned, target, tight)) {
        // A copy that would land wholly outside what SDL draws to (a cell flown off the screen,
        // say) is neither made nor drawn.
        int outputW = 0;
        int outputH = 0;
        getOutputSize(outputW, outputH);
        SDL_Rect visible{0, 0, outputW, outputH};
        if (!m_clips.empty() && !SDL_IntersectRect(&m_clips.back(), &visible, &visible)) return;
        if (!SDL_HasIntersection(&target, &visible)) return;
    }
    SDL_Texture* turned = m_turned.find(m_sdl, *m_batchSource, piece.turned, target);
    if (turned == nullptr) {
        sendGeometry(m_batchIndices.data() + piece.firstIndex, piece.indexCount);
        return;
    }
    // A copy turned at an angle has transparent corners, so it blends even where the picture is
    // opaque; a tight quarter turn of an opaque picture need not.
    const SDL_Color color = m_batchVertices[static_cast<size_t>(m_batchIndices[piece.firstIndex])].color;
    const bool opaque = tight && m_batchBlend == BlendMode::Normal && m_batchTextureOpaque && color.a == 255;
    SDL_SetTextureBlendMode(turned, opaque ? SDL_BLENDMODE_NONE : toSdl(m_batchBlend));
    SDL_SetTextureColorMod(turned, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(turned, color.a);
    sendCopy(turned, nullptr,
             SDL_FRect{static_cast<float>(target.x), static_cast<float>(target.y),
                       static_cast<float>(target.w), static_cast<float>(target.h)});
}

void Renderer::dropBatch() {
    m_batchVertices.clear();
    m_batchIndices.clear();
    m_batchPieces.clear();
    m_batchOpaque = true;
    m_batchUvInRange = true;
}

void Renderer::drawQuad(Texture2D* texture, const Vertex (&quad)[4], BlendMode blend) {
    drawTriangles(texture, quad, 4, kQuadIndices, 6, blend);
}

void Renderer::flush() {
    if (m_sdl == nullptr || m_batchIndices.empty()) {
        dropBatch();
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
    const bool anyCopies =
        std::any_of(m_batchPieces.begin(), m_batchPieces.end(),
                    [](const BatchPiece& piece) { return piece.kind != PieceKind::Triangles; });
    if (m_batchTexture != nullptr && m_batchUvInRange && anyCopies) {
        // The rectangles go as copies, the other triangles as geometry, all in batch order.
        for (const BatchPiece& piece : m_batchPieces) {
            if (piece.kind == PieceKind::Rects) {
                drawRectPiece(piece);
            } else if (piece.kind == PieceKind::Turned) {
                drawTurnedPiece(piece);
            } else {
                sendGeometry(m_batchIndices.data() + piece.firstIndex, piece.indexCount);
            }
        }
    } else if (m_batchTexture != nullptr || !m_fastFills || !sendAsFills()) {
        sendGeometry(m_batchIndices.data(), static_cast<int>(m_batchIndices.size()));
    }
    ++m_drawCalls;
    dropBatch();
}

bool Renderer::sendAsFills() {
    // Only quads as drawQuad makes them, upright and in one colour each (a colour layer, a
    // transition's overlay); anything else stays triangles.
    const int count = static_cast<int>(m_batchIndices.size());
    if (count % 6 != 0) return false;
    for (int i = 0; i < count; i += 6) {
        const int* q = &m_batchIndices[static_cast<size_t>(i)];
        const int b = q[0];
        if (q[1] != b + 1 || q[2] != b + 2 || q[3] != b + 2 || q[4] != b + 1 || q[5] != b + 3) return false;
        const SDL_Vertex* v = &m_batchVertices[static_cast<size_t>(b)];
        if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y ||
            v[0].position.x != v[2].position.x || v[1].position.x != v[3].position.x)
            return false;
        for (int k = 1; k < 4; ++k) {
            if (std::memcmp(&v[k].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
        }
    }
    int outputW = 0;
    int outputH = 0;
    getOutputSize(outputW, outputH);
    const SDL_FRect output{0.0f, 0.0f, static_cast<float>(outputW), static_cast<float>(outputH)};
    for (int i = 0; i < count; i += 6) {
        const SDL_Vertex* v = &m_batchVertices[static_cast<size_t>(m_batchIndices[static_cast<size_t>(i)])];
        const float left = std::min(v[0].position.x, v[1].position.x);
        const float top = std::min(v[0].position.y, v[2].position.y);
        const SDL_FRect rect{left, top, std::max(v[0].position.x, v[1].position.x) - left,
                             std::max(v[0].position.y, v[2].position.y) - top};
        // A layer far larger than the window (a popup's dark layer) is cut to the output.
        SDL_FRect inside{};
        if (SDL_IntersectFRect(&rect, &output, &inside)) sendFill(v[0].color, inside);
    }
    return true;
}

void Renderer::decodeAhead(const std::function<void()>& drawing) {
    if (m_keepOnDecode || m_keepingCalls) {
        drawing();
        return;
    }
    m_keepOnDecode = true;
    drawing();
    m_keepOnDecode = false;
    if (!m_keepingCalls) return;
    m_keepingCalls = false;
    std::vector<KeptCall> calls;
    calls.swap(m_keptCalls);
    std::vector<Vertex> vertices;
    vertices.swap(m_keptVertices);
    std::vector<int> indices;
    indices.swap(m_keptIndices);
    // Each texture's first use below waits for its decode, while the others go on decoding.
    for (const KeptCall& call : calls) {
        if (call.reachesBorders) {
            pushBordersClip();
        } else if (call.pushesClip) {
            pushClip(call.clip);
        } else if (call.vertexCount == 0) {
            popClip();
        } else {
            drawTriangles(call.texture, &vertices[static_cast<size_t>(call.firstVertex)], call.vertexCount,
                          &indices[static_cast<size_t>(call.firstIndex)], call.indexCount, call.blend);
            if (call.texture != nullptr) call.texture->release();
        }
    }
}

void Renderer::pushClip(const Rect& worldRect) {
    if (m_keepingCalls) {
        KeptCall call;
        call.pushesClip = true;
        call.clip = worldRect;
        m_keptCalls.push_back(call);
        return;
    }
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

void Renderer::pushBordersClip() {
    if (m_keepingCalls) {
        KeptCall call;
        call.pushesClip = true;
        call.reachesBorders = true;
        m_keptCalls.push_back(call);
        return;
    }
    flush();
    if (m_clips.size() <= m_letterboxClips) {
        int outputW = 0;
        int outputH = 0;
        getOutputSize(outputW, outputH);
        m_clips.push_back(SDL_Rect{0, 0, outputW, outputH});
    } else {
        m_clips.push_back(m_clips.back());
    }
    applyClip();
}

void Renderer::popClip() {
    if (m_keepingCalls) {
        m_keptCalls.push_back(KeptCall{});
        return;
    }
    flush();
    if (!m_clips.empty()) m_clips.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (m_sdl == nullptr) return;
    if (m_clips.empty()) {
        sendClip(nullptr);
    } else if (m_clips.back().w <= 0 || m_clips.back().h <= 0) {
        // SDL treats an empty rectangle as "no clip"; a 1-pixel strip outside the output hides everything.
        const SDL_Rect outside{-2, -2, 1, 1};
        sendClip(&outside);
    } else {
        sendClip(&m_clips.back());
    }
}

// Every SDL call goes into the frame's list, and the still-frame cache draws it now or holds it
// back.
void Renderer::sendClear(const Color4B& color) {
    m_frame.addClear(SDL_Color{color.r, color.g, color.b, color.a});
    m_still.add(m_frame);
}

void Renderer::sendClip(const SDL_Rect* clip) {
    m_frame.addClip(clip);
    m_still.add(m_frame);
}

void Renderer::sendGeometry(const int* indices, int indexCount) {
    m_frame.addGeometry(m_sdl, m_batchTexture, m_batchVertices.data(), static_cast<int>(m_batchVertices.size()),
                        indices, indexCount);
    m_still.add(m_frame);
}

void Renderer::sendCopy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target) {
    m_frame.addCopy(texture, source, target);
    m_still.add(m_frame);
}

void Renderer::sendFill(const SDL_Color& color, const SDL_FRect& target) {
    // The blend mode is the batch's, set on the draw state by flush().
    SDL_SetRenderDrawColor(m_sdl, color.r, color.g, color.b, color.a);
    m_frame.addFill(m_sdl, target);
    m_still.add(m_frame);
}

} // namespace engine
