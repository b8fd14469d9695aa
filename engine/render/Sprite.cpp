#include "engine/render/Sprite.h"

#include "engine/render/RenderUtil.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <array>

namespace engine {

Sprite::Sprite() {
    setAnchorPoint(Vec2{0.5f, 0.5f});
}

Sprite::~Sprite() {
    if (m_frame != nullptr) m_frame->release();
}

Sprite* Sprite::create() {
    return createAndInit<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    return createWithTexture(TextureCache::getInstance()->addImage(filename));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (texture == nullptr) return nullptr;
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return nullptr;
    return createAndInitWith<Sprite>(&Sprite::initWithSpriteFrame, frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return frame != nullptr;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == m_frame) return;
    if (frame != nullptr) frame->retain();
    if (m_frame != nullptr) m_frame->release();
    m_frame = frame;
    markGraphChanged();
    if (m_frame != nullptr) setContentSize(m_frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (texture == nullptr) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == nullptr) {
        setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
        return;
    }
    if (m_frame != nullptr && m_frame->getTexture() == texture) return;
    setSpriteFrame(SpriteFrame::createWithTexture(texture));
}

namespace {

// Splits one axis of the picture into up to three spans: fixed border, stretched middle, fixed border.
// `src` are pixel positions in the picture, `dst` the local positions they land on.
int sliceAxis(float dstStart, float dstEnd, float srcLength, float borderLow, float borderHigh,
              float pixelsPerUnit, std::array<float, 4>& dst, std::array<float, 4>& src) {
    const float span = dstEnd - dstStart;
    float low = borderLow;
    float high = borderHigh;
    if (low + high > span && low + high > 0.0f) { // too small for its borders: shrink them alike
        const float k = span / (low + high);
        low *= k;
        high *= k;
    }
    dst = {dstStart, dstStart + low, dstEnd - high, dstEnd};
    src = {0.0f, borderLow * pixelsPerUnit, srcLength - borderHigh * pixelsPerUnit, srcLength};
    return 4;
}

} // namespace

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_scale9)
        drawFrame(renderer, nodeToWorld, displayedVertexColor(*this), Vec2{0, 0}, Vec2{1, 1}, true);
    else
        drawFrame(renderer, nodeToWorld, displayedVertexColor(*this), m_partMin, m_partMax, false);
}

void Sprite::setVisiblePart(const Vec2& partMin, const Vec2& partMax) {
    m_partMin = partMin;
    m_partMax = partMax;
    markGraphChanged();
}

void Sprite::drawPart(Renderer& renderer, const AffineTransform& nodeToWorld, const Vec2& partMin,
                      const Vec2& partMax, const Color4B& color) {
    drawFrame(renderer, nodeToWorld, color, partMin, partMax, false);
}

void Sprite::drawFrame(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& color,
                       const Vec2& partMin, const Vec2& partMax, bool allowSlices) {
    if (m_frame == nullptr || m_frame->getTexture() == nullptr) return;
    const SpriteFrame& frame = *m_frame;
    const Size content = getContentSize();
    const Size original = frame.getOriginalSize();
    if (content.width <= 0 || content.height <= 0 || original.width <= 0 || original.height <= 0) return;

    const float scale = frame.getScale();
    const PixelRect& rect = frame.getRectInPixels();
    const float trimW = static_cast<float>(rect.width) / scale;
    const float trimH = static_cast<float>(rect.height) / scale;
    // The trimmed picture inside the untrimmed box, in units, y up from the box's bottom.
    const float left = (original.width - trimW) * 0.5f + frame.getOffsetXInPixels() / scale;
    const float bottom = (original.height - trimH) * 0.5f + frame.getOffsetYInPixels() / scale;

    std::array<float, 4> xs{};
    std::array<float, 4> pxs{};
    std::array<float, 4> ys{};
    std::array<float, 4> pys{};
    int columns = 2;
    int rows = 2;
    const bool sliced = allowSlices && m_capInsets.size.width > 0 && m_capInsets.size.height > 0;
    if (sliced) {
        // Transparent margins keep their size; the borders come from the insets, clipped to the trim.
        const float right = original.width - left - trimW;
        const float top = original.height - bottom - trimH;
        const float insetLeft = std::clamp(m_capInsets.origin.x - left, 0.0f, trimW);
        const float insetRight =
            std::clamp(original.width - (m_capInsets.origin.x + m_capInsets.size.width) - right, 0.0f,
                       trimW - insetLeft);
        const float insetTop = std::clamp(m_capInsets.origin.y - top, 0.0f, trimH);
        const float insetBottom =
            std::clamp(original.height - (m_capInsets.origin.y + m_capInsets.size.height) - bottom, 0.0f,
                       trimH - insetTop);
        columns = sliceAxis(left, content.width - right, static_cast<float>(rect.width), insetLeft,
                            insetRight, scale, xs, pxs);
        // Rows run bottom-up in local space, top-down in the picture.
        std::array<float, 4> srcDown{};
        rows = sliceAxis(bottom, content.height - top, static_cast<float>(rect.height), insetBottom, insetTop,
                         scale, ys, srcDown);
        for (int i = 0; i < 4; ++i)
            pys[i] = static_cast<float>(rect.height) - srcDown[i];
    } else {
        const float sx = content.width / original.width;
        const float sy = content.height / original.height;
        xs = {left * sx, (left + trimW) * sx, 0, 0};
        pxs = {0.0f, static_cast<float>(rect.width), 0, 0};
        ys = {bottom * sy, (bottom + trimH) * sy, 0, 0};
        pys = {static_cast<float>(rect.height), 0.0f, 0, 0};
        // Keep only the requested part of the box, moving the picture coordinates along.
        const auto clip = [](std::array<float, 4>& pos, std::array<float, 4>& src, float low, float high) {
            const float p0 = pos[0];
            const float p1 = pos[1];
            if (p1 <= p0) return false;
            const float c0 = std::clamp(low, p0, p1);
            const float c1 = std::clamp(high, p0, p1);
            if (c1 <= c0) return false;
            const float s0 = src[0] + (src[1] - src[0]) * (c0 - p0) / (p1 - p0);
            const float s1 = src[0] + (src[1] - src[0]) * (c1 - p0) / (p1 - p0);
            pos[0] = c0;
            pos[1] = c1;
            src[0] = s0;
            src[1] = s1;
            return true;
        };
        if (!clip(xs, pxs, partMin.x * content.width, partMax.x * content.width)) return;
        if (!clip(ys, pys, partMin.y * content.height, partMax.y * content.height)) return;
    }

    Texture2D* texture = m_grayscale ? frame.getTexture()->getGrayscale() : frame.getTexture();
    std::array<Vertex, 25> vertices{};
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const float x = m_flippedX ? content.width - xs[col] : xs[col];
            const float y = m_flippedY ? content.height - ys[row] : ys[row];
            vertices[row * columns + col] =
                Vertex{applyTransform(nodeToWorld, x, y), color, frame.uvAt(pxs[col], pys[row])};
        }
    }
    int vertexCount = rows * columns;
    std::array<int, 108> indices{};
    int count = 0;
    for (int row = 0; row + 1 < rows; ++row) {
        for (int col = 0; col + 1 < columns; ++col) {
            const int bl = row * columns + col;
            const int br = bl + 1;
            const int tl = bl + columns;
            const int tr = tl + 1;
            if (!frame.isRotated()) {
                for (int index : {bl, br, tl, tl, br, tr})
                    indices[count++] = index;
                continue;
            }
            // SDL's software renderer turns two-triangle rectangles into plain copies and loses a
            // quarter turn of the texture; a fan around the centre keeps the real mapping.
            const int centre = vertexCount++;
            const Vertex& a = vertices[bl];
            const Vertex& d = vertices[tr];
            vertices[centre] =
                Vertex{(a.position + d.position) * 0.5f, color, (a.texCoord + d.texCoord) * 0.5f};
            for (int index : {centre, bl, br, centre, br, tr, centre, tr, tl, centre, tl, bl})
                indices[count++] = index;
        }
    }
    renderer.drawTriangles(texture, vertices.data(), vertexCount, indices.data(), count, m_blend);
}

} // namespace engine
