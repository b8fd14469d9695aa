// ToggleButton: the two-state switch of the sound, music and notification settings. It shows one pair
// of pictures while on and another while off, and flips itself when a tap ends on it, before its
// listeners hear of the tap, so they see the new state. Owns only the four picture names; the
// pictures themselves are the engine button's protected children.
#pragma once

#include "engine/ui/Button.h"

#include <string>

class ToggleButton : public engine::Button {
public:
    // On at first. The pictures come from the sprite sheets when a frame named `onPicture` is loaded,
    // else from files. Null when the on picture cannot be loaded.
    static ToggleButton* create(const std::string& onPicture, const std::string& onPressed,
                                const std::string& offPicture, const std::string& offPressed);
    virtual bool init(const std::string& onPicture, const std::string& onPressed,
                      const std::string& offPicture, const std::string& offPressed);

    // Shows the pictures of `on`; nothing happens when the state is already `on`.
    void setToggle(bool on);
    bool isToggle() const { return m_toggle; }
    // Flips the state and its pictures; returns the new state.
    bool revertToggle();

    // Shows the pressed picture (true) or the normal one; nothing happens when unchanged.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // A touch the system takes away is no tap: the state stays as it is and listeners hear "cancelled".
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    ToggleButton() = default;
    friend class engine::CreateAccess;

private:
    void loadPicturesOfState();

    bool m_toggle = true;
    bool m_highlighted = false;
    std::string m_onPicture;
    std::string m_onPressedPicture;
    std::string m_offPicture;
    std::string m_offPressedPicture;
    TextureResType m_source = TextureResType::Local;
};
