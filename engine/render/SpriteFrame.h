// A named piece of a texture: the trimmed rectangle of a picture inside a sheet (or a whole image
// file), with its offset inside the untrimmed picture, its untrimmed size and whether the sheet
// stores it turned 90° clockwise. A frame retains its texture.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A rectangle in texture pixels, origin at the top-left of the texture, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class SpriteFrame final : public Ref {
public:
    // The whole texture as one untrimmed frame; null when `texture` is null.
    static SpriteFrame* createWithTexture(Texture2D* texture);
    // A trimmed frame. `rect` is the picture as it stands upright; rotated means it is stored turned
    // 90° clockwise, occupying rect.height × rect.width pixels at (rect.x, rect.y). `offsetX/Y` are
    // pixels from the untrimmed centre to the trimmed centre (y up). `scale` is pixels per design
    // unit, 0 for the director's content scale factor.
    static SpriteFrame* create(Texture2D* texture, const PixelRect& rect, bool rotated, float offsetX,
                               float offsetY, int sourceWidth, int sourceHeight, float scale = 0.0f);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return m_texture; }
    const PixelRect& getRectInPixels() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    float getOffsetXInPixels() const { return m_offsetX; }
    float getOffsetYInPixels() const { return m_offsetY; }
    int getSourceWidthInPixels() const { return m_sourceWidth; }
    int getSourceHeightInPixels() const { return m_sourceHeight; }
    // Texture coordinates of a point of the upright trimmed picture, in pixels from its top-left.
    Vec2 uvAt(float px, float py) const;
    // Pixels per design unit for this frame (its own scale, else the content scale factor).
    float getScale() const;
    // The untrimmed size in design units: what a sprite of this frame measures.
    Size getOriginalSize() const;

private:
    SpriteFrame() = default;
    bool init(Texture2D* texture, const PixelRect& rect, bool rotated, float offsetX, float offsetY,
              int sourceWidth, int sourceHeight, float scale);
    friend class CreateAccess;

    Texture2D* m_texture = nullptr;
    PixelRect m_rect;
    bool m_rotated = false;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    int m_sourceWidth = 0;
    int m_sourceHeight = 0;
    float m_scale = 0.0f;
};

} // namespace engine
