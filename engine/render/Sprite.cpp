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
    return createWithTexture(TextureCache::getInstance()->addImageDeferred(filename));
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
    Texture2D* texture = TextureCache::getInstance()->addImageDeferred(filename);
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

// Where the picture's pieces lie: up to four positions per axis in local units (`xs`, `ys`) and the
// picture pixels they show (`pxs` from the left, `pys` from the top), `columns` × `rows` of them.
struct SpriteGrid {
    std::array<float, 4> xs{};
    std::array<float, 4> pxs{};
    std::array<float, 4> ys{};
    std::array<float, 4> pys{};
    int columns = 2;
    int rows = 2;
};

// The trimmed picture inside the untrimmed box, in units, y up from the box's bottom.
struct TrimBox {
    float left = 0;
    float bottom = 0;
    float width = 0;
    float height = 0;
};

TrimBox trimBoxOf(const SpriteFrame& frame) {
    const float scale = frame.getScale();
    const PixelRect& rect = frame.getRectInPixels();
    const Size original = frame.getOriginalSize();
    TrimBox box;
    box.width = static_cast<float>(rect.width) / scale;
    box.height = static_cast<float>(rect.height) / scale;
    box.left = (original.width - box.width) * 0.5f + frame.getOffsetXInPixels() / scale;
    box.bottom = (original.height - box.height) * 0.5f + frame.getOffsetYInPixels() / scale;
    return box;
}

// Splits one axis of the picture into three spans: fixed border, stretched middle, fixed border.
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

// Nine-slice: transparent margins keep their size; the borders come from the cap insets (in units of
// the untrimmed picture, from its top-left), clipped to the trim.
SpriteGrid slicedGrid(const SpriteFrame& frame, const Size& content, const Rect& capInsets) {
    const TrimBox trim = trimBoxOf(frame);
    const Size original = frame.getOriginalSize();
    const PixelRect& rect = frame.getRectInPixels();
    const float right = original.width - trim.left - trim.width;
    const float top = original.height - trim.bottom - trim.height;
    const float insetLeft = std::clamp(capInsets.origin.x - trim.left, 0.0f, trim.width);
    const float insetRight = std::clamp(original.width - (capInsets.origin.x + capInsets.size.width) - right,
                                        0.0f, trim.width - insetLeft);
    const float insetTop = std::clamp(capInsets.origin.y - top, 0.0f, trim.height);
    const float insetBottom =
        std::clamp(original.height - (capInsets.origin.y + capInsets.size.height) - trim.bottom, 0.0f,
                   trim.height - insetTop);
    SpriteGrid grid;
    grid.columns = sliceAxis(trim.left, content.width - right, static_cast<float>(rect.width), insetLeft,
                             insetRight, frame.getScale(), grid.xs, grid.pxs);
    // Rows run bottom-up in local space, top-down in the picture.
    std::array<float, 4> srcDown{};
    grid.rows = sliceAxis(trim.bottom, content.height - top, static_cast<float>(rect.height), insetBottom,
                          insetTop, frame.getScale(), grid.ys, srcDown);
    for (int i = 0; i < 4; ++i)
        grid.pys[i] = static_cast<float>(rect.height) - srcDown[i];
    return grid;
}

// Keeps the span low…high of one axis, moving the picture coordinates along; false when nothing of
// the picture is left.
bool clipAxis(std::array<float, 4>& pos, std::array<float, 4>& src, float low, float high) {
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
}

// The whole picture stretched to the content size, cut to the part between the fractions `partMin`
// and `partMax` of the box; false when that part shows nothing.
bool stretchedGrid(const SpriteFrame& frame, const Size& content, const Vec2& partMin, const Vec2& partMax,
                   SpriteGrid& grid) {
    const TrimBox trim = trimBoxOf(frame);
    const Size original = frame.getOriginalSize();
    const PixelRect& rect = frame.getRectInPixels();
    const float sx = content.width / original.width;
    const float sy = content.height / original.height;
    grid.xs = {trim.left * sx, (trim.left + trim.width) * sx, 0, 0};
    grid.pxs = {0.0f, static_cast<float>(rect.width), 0, 0};
    grid.ys = {trim.bottom * sy, (trim.bottom + trim.height) * sy, 0, 0};
    grid.pys = {static_cast<float>(rect.height), 0.0f, 0, 0};
    grid.columns = 2;
    grid.rows = 2;
    return clipAxis(grid.xs, grid.pxs, partMin.x * content.width, partMax.x * content.width) &&
           clipAxis(grid.ys, grid.pys, partMin.y * content.height, partMax.y * content.height);
}

// The triangles of a grid: two per cell, or for a frame stored turned in its sheet a fan of four
// around the cell's centre.
struct SpriteMesh {
    std::array<Vertex, 25> vertices{};
    std::array<int, 108> indices{};
    int vertexCount = 0;
    int indexCount = 0;

    void addQuad(int bl, int br, int tl, int tr) {
        for (int index : {bl, br, tl, tl, br, tr})
            indices[indexCount++] = index;
    }
    // SDL's software renderer turns two-triangle rectangles into plain copies and loses a quarter
    // turn of the texture; a fan around the centre keeps the real mapping.
    void addFan(int bl, int br, int tl, int tr, const Color4B& color) {
        const int centre = vertexCount++;
        const Vertex& a = vertices[bl];
        const Vertex& d = vertices[tr];
        vertices[centre] = Vertex{(a.position + d.position) * 0.5f, color, (a.texCoord + d.texCoord) * 0.5f};
        for (int index : {centre, bl, br, centre, br, tr, centre, tr, tl, centre, tl, bl})
            indices[indexCount++] = index;
    }
};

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

    SpriteGrid grid;
    if (allowSlices && m_capInsets.size.width > 0 && m_capInsets.size.height > 0) {
        grid = slicedGrid(frame, content, m_capInsets);
    } else if (!stretchedGrid(frame, content, partMin, partMax, grid)) {
        return;
    }

    SpriteMesh mesh;
    for (int row = 0; row < grid.rows; ++row) {
        for (int col = 0; col < grid.columns; ++col) {
            const float x = m_flippedX ? content.width - grid.xs[col] : grid.xs[col];
            const float y = m_flippedY ? content.height - grid.ys[row] : grid.ys[row];
            mesh.vertices[row * grid.columns + col] =
                Vertex{applyTransform(nodeToWorld, x, y), color, frame.uvAt(grid.pxs[col], grid.pys[row])};
        }
    }
    mesh.vertexCount = grid.rows * grid.columns;
    for (int row = 0; row + 1 < grid.rows; ++row) {
        for (int col = 0; col + 1 < grid.columns; ++col) {
            const int bl = row * grid.columns + col;
            const int tl = bl + grid.columns;
            if (frame.isRotated())
                mesh.addFan(bl, bl + 1, tl, tl + 1, color);
            else
                mesh.addQuad(bl, bl + 1, tl, tl + 1);
        }
    }
    Texture2D* texture = m_grayscale ? frame.getTexture()->getGrayscale() : frame.getTexture();
    renderer.drawTriangles(texture, mesh.vertices.data(), mesh.vertexCount, mesh.indices.data(),
                           mesh.indexCount, m_blend);
}

} // namespace engine
