// A progress display that shows part of a sprite: the bar kind grows from a midpoint along the
// axes whose change rate is 1, by the percentage (0…100). It retains its sprite, which it draws
// itself (the sprite is not a child). Progress actions drive it through ProgressTarget.
#pragma once

#include "engine/base/Node.h"
#include "engine/base/ProgressTarget.h"
#include "engine/render/Sprite.h"

namespace engine {

class ProgressTimer : public Node, public ProgressTarget {
public:
    enum class Type { Bar };

    // Null when `sprite` is null.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    // Where the bar starts, in fractions of the sprite's box: (0, 0) grows from the left and bottom.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    // Per axis, 1 lets the percentage act on that axis and 0 shows it whole.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_changeRate; }
    // Clamped to 0…100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return m_percentage; }
    Sprite* getSprite() const { return m_sprite; }

    // The shown part of the sprite's box, in fractions (for tests and hit areas).
    void getShownPart(Vec2& min, Vec2& max) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ProgressTimer() = default;
    bool initWithSprite(Sprite* sprite);
    friend class CreateAccess;

private:
    Sprite* m_sprite = nullptr;
    Type m_type = Type::Bar;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_changeRate{1.0f, 1.0f};
    float m_percentage = 0.0f;
};

} // namespace engine
