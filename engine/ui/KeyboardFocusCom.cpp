/*
 * Turns key presses into focus moves and taps among the buttons below the owner node. While the
 * owner is on stage a keyboard listener passes each key to onKeyPressed, which picks tab,
 * moveFocus, moveFocusToward or press. Every change of focus ends in focus(), the one place that
 * sets the focused button, its frame and the stored touch serial. The list of buttons is not kept:
 * it is collected and hit-tested anew for each move, so it follows whatever the screen shows at
 * that moment.
 */
#include "engine/ui/KeyboardFocusCom.h"

#include "engine/base/Director.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventKeyboard.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/Scene.h"
#include "engine/render/DrawNode.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Centres closer than this in height (design units) read as one row.
constexpr float kRowHeight = 24.0f;
// The frame: this far outside the button, this thick, over everything else of the button.
constexpr float kFrameMargin = 6.0f;
constexpr float kFrameWidth = 4.0f;
constexpr int kFrameZOrder = 10000;
const Color4F kFrameColour{1.0f, 0.86f, 0.25f, 1.0f};

EventDispatcher& dispatcher() {
    return Director::getInstance().getEventDispatcher();
}

// The hit test, the sorting and the tap all use this point, so a button is tapped exactly where it
// was tested.
Vec2 centreOf(const Node& node) {
    const Size& size = node.getContentSize();
    return node.convertToWorldSpace(Vec2{size.width / 2, size.height / 2});
}

// An invisible node ends the descent, so visible buttons below it are left out too. Parents come
// before their children.
void collectButtons(Node* node, std::vector<Button*>& found) {
    if (!node->isVisible()) return;
    if (auto* button = dynamic_cast<Button*>(node)) found.push_back(button);
    for (Node* child : node->getChildren())
        collectButtons(child, found);
}

} // namespace

KeyboardFocusCom::KeyboardFocusCom() {
    // ofRunningScene looks the component up by this name.
    setName(kComponentName);
}

KeyboardFocusCom::~KeyboardFocusCom() {
    unregisterListener();
}

KeyboardFocusCom* KeyboardFocusCom::create() {
    return createAndInit<KeyboardFocusCom>();
}

KeyboardFocusCom* KeyboardFocusCom::ofRunningScene() {
    Scene* scene = Director::getInstance().getRunningScene();
    return scene ? scene->getComponent<KeyboardFocusCom>(kComponentName) : nullptr;
}

void KeyboardFocusCom::onEnter() {
    Component::onEnter();
    Node* owner = getOwner();
    // A listener still held is kept, so entering twice does not register two.
    if (!owner || m_listener) return;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [this](KeyCode key, Event* event) {
        if (onKeyPressed(key, EventKeyboard::modifiersOf(event)) && event) event->stopPropagation();
    };
    m_listener = listener;
    dispatcher().addEventListenerWithSceneGraphPriority(listener, owner);
}

void KeyboardFocusCom::onExit() {
    unregisterListener();
    clearFocus();
    Component::onExit();
}

void KeyboardFocusCom::onRemove() {
    unregisterListener();
    clearFocus();
    Component::onRemove();
}

// Called from onExit, onRemove and the destructor; after the first call the others find no
// listener and do nothing.
void KeyboardFocusCom::unregisterListener() {
    if (!m_listener) return;
    // The handler captures this component: it must never run once it is gone.
    m_listener->onKeyPressed = nullptr;
    dispatcher().removeEventListener(m_listener.get());
    m_listener.reset();
}

void KeyboardFocusCom::update(float dt) {
    Component::update(dt);
    if (!m_focused) return;
    // The serial is compared with the one focus() stored, so a touch that has already ended by
    // this update still drops the focus.
    if (dispatcher().getPointerTouchSerial() != m_pointerTouchSerial || !isReachable(m_focused.get()))
        clearFocus();
}

// The button must not be null. Only its centre is tested: one covered at the edges still counts,
// one covered in the middle does not.
bool KeyboardFocusCom::isReachable(Button* button) const {
    return button->isRunning() && button->isTouchEnabled() && button->isEnabled() &&
           dispatcher().getTouchTargetAt(centreOf(*button)) == button;
}

std::vector<Button*> KeyboardFocusCom::reachableButtons() const {
    std::vector<Button*> buttons;
    if (Node* owner = getOwner()) collectButtons(owner, buttons);
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                                 [this](Button* button) { return !isReachable(button); }),
                  buttons.end());
    std::stable_sort(buttons.begin(), buttons.end(), [](Button* a, Button* b) {
        const Vec2 pa = centreOf(*a), pb = centreOf(*b);
        // A row is the nearest multiple of kRowHeight: centres at y 240 and 250 both give row 10
        // and sort by x, while 270 gives row 11 and comes first. Whole row numbers keep the order
        // consistent, as the sort requires; a "close enough" test between pairs would not.
        const float rowA = std::round(pa.y / kRowHeight), rowB = std::round(pb.y / kRowHeight);
        if (rowA != rowB) return rowA > rowB; // y points up: the top row first
        return pa.x < pb.x;
    });
    return buttons;
}

void KeyboardFocusCom::focus(Button* button) {
    // Focusing the same button again keeps its frame and the serial stored earlier.
    if (m_focused == button) return;
    if (m_frame) m_frame->removeFromParentAndCleanup(true);
    m_frame.reset();
    m_focused = RefPtr<Button>(button);
    if (!button) return;
    m_pointerTouchSerial = dispatcher().getPointerTouchSerial();
    DrawNode* frame = DrawNode::create();
    if (!frame) return;
    const Size& size = button->getContentSize();
    // Drawn in the button's own coordinates, so the frame moves and scales with it: a 100 by 40
    // button gets corners at (-6, -6) and (106, 46). The size is read once, here.
    frame->drawPolygon({Vec2{-kFrameMargin, -kFrameMargin}, Vec2{size.width + kFrameMargin, -kFrameMargin},
                        Vec2{size.width + kFrameMargin, size.height + kFrameMargin},
                        Vec2{-kFrameMargin, size.height + kFrameMargin}},
                       Color4F{0, 0, 0, 0}, kFrameWidth, kFrameColour);
    frame->setName(kFrameName);
    button->addChild(frame, kFrameZOrder);
    m_frame = RefPtr<DrawNode>(frame);
}

bool KeyboardFocusCom::moveFocus(int step) {
    const std::vector<Button*> buttons = reachableButtons();
    if (buttons.empty()) {
        clearFocus();
        return false;
    }
    const auto at = std::find(buttons.begin(), buttons.end(), m_focused.get());
    // With no focus, or a focused button that is no longer in the list, a step on starts at the
    // first button and a step back at the last.
    if (at == buttons.end()) {
        focus(step > 0 ? buttons.front() : buttons.back());
        return true;
    }
    const long index = (at - buttons.begin()) + step;
    const long count = static_cast<long>(buttons.size());
    // The % operator keeps the sign in C++, hence the added count: from button 0 of 3, a step of
    // -1 gives -1, then 2, the last one.
    focus(buttons[static_cast<std::size_t>((index % count + count) % count)]);
    return true;
}

bool KeyboardFocusCom::press() {
    // This second reference keeps the button alive through the tap, whose callback may drop the
    // focus or remove the button.
    RefPtr<Button> button = m_focused;
    if (!isReachable(button.get())) {
        clearFocus();
        return false;
    }
    // A tap at its centre, as a pointer would make it: the button's look, sound and callback follow.
    const Vec2 at = centreOf(*button);
    dispatcher().touchDown(kKeyboardTouchId, at, InputKind::Keyboard);
    dispatcher().touchUp(kKeyboardTouchId, at);
    return true;
}

// Needs a focused button; onKeyPressed sends arrows elsewhere when there is none. Returns true
// even if nothing lies that way, so the arrow is used up at the end of a row.
bool KeyboardFocusCom::moveFocusToward(float dx, float dy) {
    const Vec2 from = centreOf(*m_focused);
    const bool horizontal = dx != 0.0f;
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* button : reachableButtons()) {
        if (button == m_focused.get()) continue;
        const Vec2 to = centreOf(*button);
        // Distance along the arrow's direction, then sideways from it. For Up from (100, 100), a
        // button at (130, 160) has along 60 and across 30 and scores 120, which beats one at (100,
        // 230) with 130.
        const float along = (to.x - from.x) * dx + (to.y - from.y) * dy;
        const float across = std::fabs((to.x - from.x) * dy - (to.y - from.y) * dx);
        // Left and right keep to the focused row; up and down go to the other rows, to the nearest
        // button there, a step aside counting twice a step along.
        if (horizontal ? (along <= 0.0f || across >= kRowHeight / 2) : along <= kRowHeight / 2) continue;
        const float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = button;
            bestScore = score;
        }
    }
    if (best) focus(best);
    return true;
}

bool KeyboardFocusCom::tab(int step) {
    if (m_focused && !m_offeringTabAgain) {
        const std::vector<Button*> buttons = reachableButtons();
        // With an empty list this is null and never matches the focused button; moveFocus then
        // clears the focus.
        const Button* end = buttons.empty() ? nullptr : (step > 0 ? buttons.back() : buttons.front());
        if (end == m_focused.get()) {
            // Past the end of the buttons: the round goes on with the screen's own Tab stops.
            clearFocus();
            m_offeringTabAgain = true;
            // If this key comes back to onKeyPressed because no other listener took it, the focus
            // is already clear, so tab goes straight to moveFocus and the round restarts at the
            // first button, or at the last for Shift+Tab.
            dispatcher().keyDown(KeyCode::Tab, KeyModifiers{.shift = step < 0});
            m_offeringTabAgain = false;
            // The original Tab counts as used, otherwise the screen would receive it as well as
            // the repeated one.
            return true;
        }
    }
    return moveFocus(step);
}

bool KeyboardFocusCom::onKeyPressed(KeyCode key, KeyModifiers modifiers) {
    if (!isEnabled() || !getOwner()) return false;
    // A pointer at work keeps the screen to itself (the button may be under a dragged block).
    if (dispatcher().getActiveTouchCount() > 0) return false;
    // A button may have been covered since the last update; dropping it first keeps Return from
    // acting on it and lets an arrow start afresh.
    if (m_focused && !isReachable(m_focused.get())) clearFocus();
    const bool arrow = key == KeyCode::LeftArrow || key == KeyCode::RightArrow || key == KeyCode::UpArrow ||
                       key == KeyCode::DownArrow;
    if (arrow && !m_focused) return moveFocus(1);
    switch (key) {
    case KeyCode::Tab:
        return tab(modifiers.shift ? -1 : 1);
    case KeyCode::NextItem:
        return moveFocus(1);
    case KeyCode::PreviousItem:
        return moveFocus(-1);
    case KeyCode::RightArrow:
        return moveFocusToward(1.0f, 0.0f);
    case KeyCode::LeftArrow:
        return moveFocusToward(-1.0f, 0.0f);
    case KeyCode::UpArrow:
        return moveFocusToward(0.0f, 1.0f);
    case KeyCode::DownArrow:
        return moveFocusToward(0.0f, -1.0f);
    case KeyCode::Return:
    case KeyCode::Space:
        // With nothing focused this is false, which leaves Return and Space to other listeners.
        return m_focused && press();
    default:
        return false;
    }
}

} // namespace engine
