// A node that draws one sprite frame (a sheet frame or a whole image file). The picture stretches
// to the node's content size; with nine-slice on, the cap insets keep the borders at their size and
// only the middle stretches. A sprite retains its frame (and so its texture).
#pragma once

#include "engine/base/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

#include <string>

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite (draws nothing until it gets a frame).
    static Sprite* create();
    // From an image file on the search path; null when it is missing or not a picture. A PNG
    // decodes when first drawn; one that turns out damaged then leaves the sprite empty.
    static Sprite* create(const std::string& filename);
    // From a frame of a loaded sheet; null when no frame has that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);

    ~Sprite() override;

    // Shows another frame and takes its untrimmed size as content size. Null clears the picture.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // By name; false (and nothing changes) when no frame has that name.
    bool setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return m_frame; }
    // Shows a whole image file; false (and nothing changes) when it is missing or not a picture
    // (a PNG decodes when first drawn, as for create).
    bool setTexture(const std::string& filename);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_frame != nullptr ? m_frame->getTexture() : nullptr; }

    void setFlippedX(bool flipped) {
        m_flippedX = flipped;
        markGraphChanged();
    }
    bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped) {
        m_flippedY = flipped;
        markGraphChanged();
    }
    bool isFlippedY() const { return m_flippedY; }

    // Nine-slice: the centre rectangle in design units of the untrimmed picture, from its top-left
    // (y down, as in the picture). A zero rectangle stretches the whole picture.
    void setCapInsets(const Rect& insets) {
        m_capInsets = insets;
        markGraphChanged();
    }
    const Rect& getCapInsets() const { return m_capInsets; }
    void setScale9Enabled(bool enabled) {
        m_scale9 = enabled;
        markGraphChanged();
    }
    bool isScale9Enabled() const { return m_scale9; }

    // Draws with the greyscale copy of the texture (alpha and node colour still apply).
    void setGrayscale(bool gray) {
        m_grayscale = gray;
        markGraphChanged();
    }
    bool isGrayscale() const { return m_grayscale; }

    // Draws only the part of the box between these fractions of the content size (0…1 each way);
    // the whole box by default. Ignored with nine-slice on.
    void setVisiblePart(const Vec2& partMin, const Vec2& partMax);

    void setBlendMode(BlendMode blend) {
        m_blend = blend;
        markGraphChanged();
    }
    BlendMode getBlendMode() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // Draws only the part of the box between the fractions `partMin` and `partMax` of the content
    // size (0…1 each way) with the vertex colour given; nine-slice is ignored. Progress bars use it.
    void drawPart(Renderer& renderer, const AffineTransform& nodeToWorld, const Vec2& partMin,
                  const Vec2& partMax, const Color4B& color);

protected:
    Sprite();
    bool initWithSpriteFrame(SpriteFrame* frame);
    friend class CreateAccess;

private:
    void drawFrame(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& color,
                   const Vec2& partMin, const Vec2& partMax, bool allowSlices);

    SpriteFrame* m_frame = nullptr;
    bool m_flippedX = false;
    bool m_flippedY = false;
    bool m_scale9 = false;
    bool m_grayscale = false;
    Rect m_capInsets{Vec2{0, 0}, Size{0, 0}};
    BlendMode m_blend = BlendMode::Normal;
    Vec2 m_partMin{0, 0};
    Vec2 m_partMax{1, 1};
};

} // namespace engine
