// ButtonScaleChild: the button of every screen. Without a pressed picture it shrinks by its zoom scale
// while held, and so do its title and the icons added with addScaleNode. The icons live in a holder
// node (tag 123) that is one of the button's own protected children; the button owns it and them
// through the scene graph.
#pragma once

#include "engine/ui/Button.h"

#include <string>

class ButtonScaleChild : public engine::Button {
public:
    // Empty picture names mean "none". Null when the normal picture cannot be loaded.
    static ButtonScaleChild* create(const std::string& normal, const std::string& pressed = "",
                                    const std::string& disabled = "",
                                    TextureResType source = TextureResType::Local);

    // Puts `node` into the holder, which scales with the press state; a direct child of the button
    // is left where it is.
    void addScaleNode(engine::Node* node);
    // The holder of the scaled nodes; null until the first addScaleNode.
    engine::Node* getScaleChildHolder() const { return m_scaleChildHolder; }

    static constexpr int kHolderTag = 123;

protected:
    ButtonScaleChild() = default;
    friend class engine::CreateAccess;

    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    // A disabled button keeps its title at the title's own scale.
    void onPressStateChangedToDisabled() override;

private:
    engine::Node* m_scaleChildHolder = nullptr; // protected child of this button
    // Whether the title is currently shrunk by a press, so a release restores it exactly once.
    bool m_titleShrunk = false;
};
