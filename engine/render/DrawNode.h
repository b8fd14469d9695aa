// A node that keeps a list of simple shapes (lines, rectangles, polygons, dots) in its own
// coordinates and draws them every frame with its displayed colour and opacity. It owns its
// shape list; clear() empties it.
#pragma once

#include "engine/base/Node.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class DrawNode : public Node {
public:
    // `lineWidth` in design units, used by lines and outlines.
    static DrawNode* create(float lineWidth = 1.0f);

    void setLineWidth(float width) { m_lineWidth = width; }
    float getLineWidth() const { return m_lineWidth; }

    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // Outline of the axis-aligned rectangle with opposite corners `origin` and `destination`.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A convex polygon, filled, with an optional border of `borderWidth` (0: none).
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawSolidPoly(const std::vector<Vec2>& points, const Color4F& fill) {
        drawPolygon(points, fill, 0, fill);
    }
    // A filled circle.
    void drawDot(const Vec2& center, float radius, const Color4F& color);
    void clear();
    bool isEmpty() const { return m_indices.empty(); }

    void setBlendMode(BlendMode blend) {
        m_blend = blend;
        markGraphChanged();
    }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    DrawNode() = default;
    bool initWithLineWidth(float lineWidth);
    friend class CreateAccess;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    void addSegment(const Vec2& from, const Vec2& to, float width, const Color4B& color);

    struct LocalVertex {
        Vec2 position;
        Color4B color;
    };
    float m_lineWidth = 1.0f;
    BlendMode m_blend = BlendMode::Normal;
    std::vector<LocalVertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<Vertex> m_scratch;
};

} // namespace engine
