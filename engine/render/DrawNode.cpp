/*
 * Turns each shape into coloured triangles in the node's own coordinates as soon as it is added,
 * and keeps just those triangles. Outlines and lines go through addSegment(), fills through the
 * fan in drawPolygon(), and both end in addTriangle(). draw() then moves the stored vertices to
 * world space and hands them to the renderer in one call. Line width and colour are fixed into the
 * triangles, so changing the line width later affects new shapes only.
 */
#include "engine/render/DrawNode.h"

#include "engine/render/RenderUtil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
Color4B toBytes(const Color4F& c) {
    // Clamping comes first, so values outside 0 to 1 cannot wrap around in the byte: 1.2 gives
    // 255, -0.1 gives 0 and 0.5 gives 128.
    const auto channel = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return Color4B{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}
} // namespace

DrawNode* DrawNode::create(float lineWidth) {
    return createAndInitWith<DrawNode>(&DrawNode::initWithLineWidth, lineWidth);
}

bool DrawNode::initWithLineWidth(float lineWidth) {
    m_lineWidth = lineWidth;
    return init();
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    // Indices count from the start of the node's whole vertex list, so the base is read before the
    // three vertices are added.
    const int base = static_cast<int>(m_vertices.size());
    m_vertices.push_back({a, color});
    m_vertices.push_back({b, color});
    m_vertices.push_back({c, color});
    m_indices.insert(m_indices.end(), {base, base + 1, base + 2});
    markGraphChanged();
}

void DrawNode::addSegment(const Vec2& from, const Vec2& to, float width, const Color4B& color) {
    const Vec2 delta = to - from;
    const float length = delta.length();
    // A segment without length has no direction and would divide by zero below, so it adds
    // nothing.
    if (length <= 0.0f || width <= 0.0f) return;
    // The normal is half the width long. From (0,0) to (10,0) at width 2 it is (0,10) * 0.1 =
    // (0,1), so the strip reaches from y = -1 to y = 1.
    const Vec2 normal = Vec2{-delta.y, delta.x} * (width * 0.5f / length);
    addTriangle(from - normal, from + normal, to - normal, color);
    addTriangle(to - normal, from + normal, to + normal, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    addSegment(from, to, m_lineWidth, toBytes(color));
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, Vec2{destination.x, origin.y}, destination,
                             Vec2{origin.x, destination.y}};
    for (int i = 0; i < 4; ++i)
        addSegment(corners[i], corners[(i + 1) % 4], m_lineWidth, toBytes(color));
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    drawSolidPoly({origin, Vec2{destination.x, origin.y}, destination, Vec2{origin.x, destination.y}}, color);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (points.size() < 3) return;
    const Color4B fillBytes = toBytes(fill);
    // Tested after rounding to bytes, so a fill too faint to show adds no triangles while the
    // border is still drawn.
    if (fillBytes.a > 0) {
        // A fan around the first point: 5 points give 3 triangles. This fills the outline
        // correctly for convex shapes.
        for (size_t i = 1; i + 1 < points.size(); ++i)
            addTriangle(points[0], points[i], points[i + 1], fillBytes);
    }
    if (borderWidth > 0) {
        for (size_t i = 0; i < points.size(); ++i)
            addSegment(points[i], points[(i + 1) % points.size()], borderWidth, toBytes(border));
    }
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    if (radius <= 0) return;
    // Larger dots get more sides, within limits: radius 3 gives 12, radius 10 gives 20 and radius
    // 40 gives 64.
    const int segments = std::clamp(static_cast<int>(radius * 2.0f), 12, 64);
    std::vector<Vec2> points;
    points.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
    drawSolidPoly(points, color);
}

void DrawNode::clear() {
    m_vertices.clear();
    m_indices.clear();
    markGraphChanged();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_indices.empty()) return;
    // The scratch list is kept between frames to reuse its memory. It is filled in the order of
    // the stored vertices, so the stored indices fit it unchanged.
    m_scratch.clear();
    for (const LocalVertex& v : m_vertices) {
        m_scratch.push_back(
            Vertex{nodeToWorld.apply(v.position), displayedVertexColor(*this, v.color), Vec2{0, 0}});
    }
    renderer.drawTriangles(nullptr, m_scratch.data(), static_cast<int>(m_scratch.size()), m_indices.data(),
                           static_cast<int>(m_indices.size()), m_blend);
}

} // namespace engine
