// A container widget: holds ordinary children, optionally fills its box with a colour, clips its
// children to its box, and can stack them vertically or horizontally. Children are owned through
// the scene graph; the clip markers and the background are the layout's protected children.
#pragma once

#include "engine/ui/Widget.h"

namespace engine {

class LayerColor;

class Layout : public Widget {
public:
    enum class Type { Absolute, Vertical, Horizontal };
    enum class BackGroundColorType { None, Solid };

    static Layout* create();
    bool init() override;

    void setLayoutType(Type type);
    Type getLayoutType() const { return m_type; }
    // Places the children again (stacking types only): vertical from the top down, horizontal
    // from the left, each child's anchor respected.
    void doLayout();

    void setBackGroundColorType(BackGroundColorType type);
    void setBackGroundColor(const Color3B& color);
    void setBackGroundColorOpacity(std::uint8_t opacity);

    // Children outside the box are cut off.
    void setClippingEnabled(bool enabled);
    bool isClippingEnabled() const override { return m_clipping; }
    Rect getClippingWorldRect() const override;

    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Node::addChild;

protected:
    Layout() = default;
    friend class CreateAccess;
    void onSizeChanged() override;

private:
    class ClipMarker;

    Type m_type = Type::Absolute;
    bool m_clipping = false;
    ClipMarker* m_clipBegin = nullptr; // protected children
    ClipMarker* m_clipEnd = nullptr;
    LayerColor* m_background = nullptr;
    BackGroundColorType m_backgroundType = BackGroundColorType::None;
    Color3B m_backgroundColor{255, 255, 255};
    std::uint8_t m_backgroundOpacity = 255;
};

} // namespace engine
