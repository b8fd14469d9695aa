// KeyboardFocusCom: the buttons of a screen reached from the keyboard (and from a gamepad, whose
// buttons arrive as keys). A component of a scene whose keyboard listener, on the scene itself,
// hears the keys every node above it left alone. Tab moves the focus to the next button a tap could
// press now (in reading order: rows from the top, each from the left) and Shift+Tab to the one
// before; NextItem and PreviousItem do the same without ever leaving the buttons. The arrow keys
// move the focus by position: left and right to the nearest button along its row (none further at
// the row's end), up and down to the nearest one above or below; with nothing focused an arrow
// focuses the first button. Enter or
// Space presses the focused button with a tap at its centre, through the same touch path a pointer
// takes. A button something covers (a popup's dimmed background over the screen below) is not
// reached, as a tap would not reach it either. The focused button wears a bright frame; the focus
// is dropped when its button can no longer be tapped, and when a finger or a mouse touches the
// screen (the frame is for keyboard players only). Tab past the last button (Shift+Tab before the
// first) leaves the buttons and is offered once more to the screen, so the screen's own Tab stops
// (the held blocks) and the buttons form one round either way. Keys are left alone while a pointer
// touches the screen. Retains the focused button and its frame (a child of the button) while
// focused; owns its listener.
#pragma once

#include "engine/base/Component.h"
#include "engine/base/KeyCode.h"
#include "engine/base/KeyModifiers.h"
#include "engine/base/RefPtr.h"

#include <vector>

namespace engine {

class Button;
class DrawNode;
class EventListenerKeyboard;
class Scene;

class KeyboardFocusCom final : public Component {
public:
    static constexpr const char* kComponentName = "KeyboardFocusCom";
    // The id of the tap Enter makes; no platform numbers its touches this way.
    static constexpr int kKeyboardTouchId = -0x4b42;
    // The frame's name, among the focused button's children.
    static constexpr const char* kFrameName = "keyboard_focus_frame";

    KeyboardFocusCom();
    ~KeyboardFocusCom() override;
    static KeyboardFocusCom* create();
    // The component of the running scene, or null.
    static KeyboardFocusCom* ofRunningScene();

    void onEnter() override;
    void onExit() override;
    void onRemove() override;
    // Drops the focus once its button cannot be tapped any more, or a pointer was used.
    void update(float dt) override;

    // Handles one key press; true when the key was used (it then reaches no other listener).
    bool onKeyPressed(KeyCode key, KeyModifiers modifiers = {});
    // Whether the Tab being dispatched is the one the buttons hand back to the screen (Tab past the
    // last button, Shift+Tab before the first): the screen's own stops take it from their end.
    bool isOfferingTabAgain() const { return m_offeringTabAgain; }
    // The buttons a tap could press now, in reading order.
    std::vector<Button*> reachableButtons() const;
    Button* getFocused() const { return m_focused.get(); }
    // Moves the focus to `button` (null: nowhere).
    void focus(Button* button);
    void clearFocus() { focus(nullptr); }

private:
    bool isReachable(Button* button) const;
    // Moves by `step` (1 on, -1 back) through the reachable buttons; false when there are none.
    bool moveFocus(int step);
    // Moves to the nearest reachable button from the focused one in direction (dx, dy), one of the
    // four axis directions; stays where there is none.
    bool moveFocusToward(float dx, float dy);
    // Tab (step 1) or Shift+Tab (step -1): on through the buttons, or back to the screen's stops.
    bool tab(int step);
    bool press();
    void unregisterListener();

    RefPtr<EventListenerKeyboard> m_listener;
    RefPtr<Button> m_focused;
    RefPtr<DrawNode> m_frame; // a child of m_focused while focused
    bool m_offeringTabAgain = false;
    unsigned long m_pointerTouchSerial = 0; // the dispatcher's, when the focus was last set
};

} // namespace engine
