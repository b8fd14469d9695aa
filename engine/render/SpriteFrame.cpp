/*
 * Builds frames over a texture and turns their pixel measures into design units and texture
 * coordinates. Both create functions lead to init, which takes the one texture reference that the
 * destructor gives back. After that the fields are only read: getOriginalSize divides by getScale,
 * and uvAt maps a point of the upright picture to where the texture holds it.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/base/Director.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (texture == nullptr) return nullptr;
    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    return create(texture, PixelRect{0, 0, w, h}, false, 0.0f, 0.0f, w, h);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const PixelRect& rect, bool rotated, float offsetX,
                                 float offsetY, int sourceWidth, int sourceHeight, float scale) {
    return createAndInit<SpriteFrame>(texture, rect, rotated, offsetX, offsetY, sourceWidth, sourceHeight,
                                      scale);
}

bool SpriteFrame::init(Texture2D* texture, const PixelRect& rect, bool rotated, float offsetX, float offsetY,
                       int sourceWidth, int sourceHeight, float scale) {
    // Refused before the texture is stored, so the destructor of a frame that fails here has
    // nothing to release. Empty rectangles pass.
    if (texture == nullptr || rect.width < 0 || rect.height < 0) return false;
    m_texture = texture;
    texture->retain();
    m_rect = rect;
    m_rotated = rotated;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
    m_sourceWidth = sourceWidth > 0 ? sourceWidth : rect.width;
    m_sourceHeight = sourceHeight > 0 ? sourceHeight : rect.height;
    m_scale = scale;
    return true;
}

SpriteFrame::~SpriteFrame() {
    if (m_texture != nullptr) m_texture->release();
}

float SpriteFrame::getScale() const {
    if (m_scale > 0.0f) return m_scale;
    const float factor = Director::getInstance().getContentScaleFactor();
    // Keeps getOriginalSize from dividing by zero.
    return factor > 0.0f ? factor : 1.0f;
}

Size SpriteFrame::getOriginalSize() const {
    const float scale = getScale();
    return Size{static_cast<float>(m_sourceWidth) / scale, static_cast<float>(m_sourceHeight) / scale};
}

} // namespace engine

namespace engine {

// With a rotated 30×40 rect at (10, 20) in a 100×100 texture, the upright top-left (0, 0) gives
// (0.5, 0.2) and the top-right (30, 0) gives (0.5, 0.5).
Vec2 SpriteFrame::uvAt(float px, float py) const {
    const float tw = static_cast<float>(m_texture->getPixelsWide());
    const float th = static_cast<float>(m_texture->getPixelsHigh());
    if (!m_rotated)
        return Vec2{(static_cast<float>(m_rect.x) + px) / tw, (static_cast<float>(m_rect.y) + py) / th};
    // Stored turned 90 degrees clockwise: the upright top edge runs down the stored right edge.
    return Vec2{(static_cast<float>(m_rect.x + m_rect.height) - py) / tw,
                (static_cast<float>(m_rect.y) + px) / th};
}

} // namespace engine
