/*
 * Stacks, colours and clips the children of a box. Clipping works by draw order: two marker nodes
 * at the extreme z orders push and pop the clip rectangle around everything drawn between them,
 * the background included. Stacking is worked out in doLayout, which runs again when a child is
 * added, the type is set or the box is resized.
 */
#include "engine/ui/Layout.h"

#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"

#include <climits>

namespace engine {

// Draws nothing itself: the first marker (lowest z) starts the clip before the layout's other
// children, the last (highest z) ends it after them.
class Layout::ClipMarker final : public Node {
public:
    static ClipMarker* create(Layout* owner, bool begin) {
        return createAndInitWith<ClipMarker>(&ClipMarker::initMarker, owner, begin);
    }
    void draw(Renderer& renderer, const AffineTransform& /*nodeToWorld*/) override {
        // Both markers read the same flag, so push and pop stay paired as long as it does not
        // change within one drawing pass.
        if (!m_owner->m_clipping) return;
        if (m_begin)
            renderer.pushClip(m_owner->getClippingWorldRect());
        else
            renderer.popClip();
    }

private:
    bool initMarker(Layout* owner, bool begin) {
        m_owner = owner;
        m_begin = begin;
        return init();
    }

    Layout* m_owner = nullptr; // the parent
    bool m_begin = false;
};

Layout* Layout::create() {
    return createAndInit<Layout>();
}

bool Layout::init() {
    if (!Widget::init()) return false;
    m_ignoreSize = false;
    // With the anchor at the lower left corner, the position is that corner; ScrollView's position
    // sums for its container rely on this.
    setAnchorPoint(Vec2{0, 0});
    m_clipBegin = ClipMarker::create(this, true);
    m_clipEnd = ClipMarker::create(this, false);
    // The raw pointers stay valid because the layout holds the markers as protected children.
    addProtectedChild(m_clipBegin, INT_MIN);
    addProtectedChild(m_clipEnd, INT_MAX);
    return true;
}

void Layout::addChild(Node* child, int localZOrder, int tag) {
    Widget::addChild(child, localZOrder, tag);
    if (m_type != Type::Absolute) doLayout();
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name) {
    Widget::addChild(child, localZOrder, name);
    if (m_type != Type::Absolute) doLayout();
}

// Going back to Absolute leaves the children where the last stacking put them.
void Layout::setLayoutType(Type type) {
    m_type = type;
    doLayout();
}

// Moves a cursor along the box and sets each child's bounding box against it. In a vertical box
// 300 high, a child 50 high with a centred anchor gets y = 250 + 25 = 275, and the next box starts
// down from 250. Hidden children take up room too.
void Layout::doLayout() {
    if (m_type == Type::Absolute) return;
    const Size size = getContentSize();
    float cursor = m_type == Type::Vertical ? size.height : 0.0f;
    // The stack follows the sorted child order, so sorting must come before the loop.
    sortAllChildren();
    for (Node* child : getChildren()) {
        if (std::find(getProtectedChildren().begin(), getProtectedChildren().end(), child) !=
            getProtectedChildren().end())
            continue;
        const Rect box = child->getBoundingBox();
        const Vec2 offset = child->getPosition() - box.origin; // from the box's corner to the position
        if (m_type == Type::Vertical) {
            cursor -= box.size.height;
            child->setPosition(offset.x, cursor + offset.y);
        } else {
            child->setPosition(cursor + offset.x, offset.y);
            cursor += box.size.width;
        }
    }
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
    m_backgroundType = type;
    if (type == BackGroundColorType::None) {
        // The pointer is cleared along with the removal, because the colour and opacity setters
        // use it whenever it is not null.
        if (m_background != nullptr) removeProtectedChild(m_background);
        m_background = nullptr;
        return;
    }
    if (m_background == nullptr) {
        m_background = LayerColor::create(Color4B{m_backgroundColor, m_backgroundOpacity},
                                          getContentSize().width, getContentSize().height);
        // One above the opening marker: the background is clipped as well, yet lies beneath
        // children of higher z order.
        addProtectedChild(m_background, INT_MIN + 1);
    }
}

// The colour is also kept in a field, so it can be set before a background exists and is used when
// one is made.
void Layout::setBackGroundColor(const Color3B& color) {
    m_backgroundColor = color;
    if (m_background != nullptr) m_background->setColor(color);
}

void Layout::setBackGroundColorOpacity(std::uint8_t opacity) {
    m_backgroundOpacity = opacity;
    if (m_background != nullptr) m_background->setOpacity(opacity);
}

void Layout::setClippingEnabled(bool enabled) {
    m_clipping = enabled;
    markGraphChanged();
}

Rect Layout::getClippingWorldRect() const {
    const Size& size = getContentSize();
    return getNodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

void Layout::onSizeChanged() {
    Widget::onSizeChanged();
    if (m_background != nullptr) m_background->setContentSize(getContentSize());
    // A vertical stack hangs from the top edge, so a new height moves every child.
    if (m_type != Type::Absolute) doLayout();
}

} // namespace engine
