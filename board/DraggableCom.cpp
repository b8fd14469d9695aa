/*
 * Runs one drag at a time, from a touch or from direct calls, through the same four private steps:
 * beginDrag, moveDrag, then endDrag or cancelDrag. The touch handlers only translate touches into
 * these steps, and m_dragging decides whether a step applies. The component moves the node and
 * reports to the callbacks; whether a drop counts, and where the owner goes afterwards, is up to
 * them. The listener exists from entry to exit, so a node taken out of the scene hears no touches.
 */
#include "board/DraggableCom.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Hide.h"
#include "engine/base/MoveTo.h"
#include "engine/base/Node.h"
#include "engine/base/Sequence.h"
#include "engine/base/Touch.h"

DraggableCom::DraggableCom() {
    setName(kComponentName);
}

DraggableCom::~DraggableCom() {
    // Covers a component destroyed without having left the scene first.
    unregisterListener();
}

DraggableCom* DraggableCom::create() {
    return engine::createAndInit<DraggableCom>();
}

bool DraggableCom::getIsDraging() const {
    return m_dragging;
}
engine::Node* DraggableCom::getAvatar() const {
    return m_avatar;
}
void DraggableCom::setAvatar(engine::Node* avatar) {
    m_avatar = avatar;
}
engine::Vec2 DraggableCom::getAvatarOffset() const {
    return m_avatarOffset;
}
void DraggableCom::setAvatarOffset(const engine::Vec2& offset) {
    m_avatarOffset = offset;
}
bool DraggableCom::getAvatarReturnEffect() const {
    return m_avatarReturnEffect;
}
void DraggableCom::setAvatarReturnEffect(bool on) {
    m_avatarReturnEffect = on;
}
float DraggableCom::getAvatarReturnTime() const {
    return m_avatarReturnTime;
}
void DraggableCom::setAvatarReturnTime(float seconds) {
    m_avatarReturnTime = seconds;
}
std::string DraggableCom::getSfxTouch() const {
    return m_sfxTouch;
}
void DraggableCom::setSfxTouch(const std::string& name) {
    m_sfxTouch = name;
}
std::string DraggableCom::getSfxDrop() const {
    return m_sfxDrop;
}
void DraggableCom::setSfxDrop(const std::string& name) {
    m_sfxDrop = name;
}

void DraggableCom::setEnabled(bool enabled) {
    engine::Component::setEnabled(enabled);
    // Before entry there is no listener yet; onEnter then hands it the current state.
    if (m_listener) m_listener->setEnabled(enabled);
}

void DraggableCom::onEnter() {
    engine::Component::onEnter();
    engine::Node* owner = getOwner();
    // The second test prevents registering twice, which would run each handler twice.
    if (!owner || m_listener) return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Other listeners still receive the touch that picks up the owner.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return ccTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        ccTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        ccTouchEnded(touch, event);
    };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        ccTouchCancelled(touch, event);
    };
    listener->setEnabled(isEnabled());
    m_listener = listener;
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                                owner);
}

void DraggableCom::onExit() {
    unregisterListener();
    engine::Component::onExit();
}

void DraggableCom::onRemove() {
    unregisterListener();
    engine::Component::onRemove();
}

// Called on exit, on removal and from the destructor, so it must cope with a listener already
// gone. Resetting the pointer lets a later onEnter register a fresh one.
void DraggableCom::unregisterListener() {
    if (!m_listener) return;
    // The handlers capture this component: they must never run once it is gone.
    m_listener->onTouchBegan = nullptr;
    m_listener->onTouchMoved = nullptr;
    m_listener->onTouchEnded = nullptr;
    m_listener->onTouchCancelled = nullptr;
    engine::Director::getInstance().getEventDispatcher().removeEventListener(m_listener.get());
    m_listener.reset();
}

engine::Node* DraggableCom::draggedNode() const {
    return m_avatar ? m_avatar : getOwner();
}

engine::Vec2 DraggableCom::draggedPosition() const {
    engine::Node* node = draggedNode();
    return node ? node->getPosition() : engine::Vec2::kZero;
}

bool DraggableCom::ccTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    engine::Node* owner = getOwner();
    // Refusing a touch while dragging keeps a second finger from taking over or ending the drag.
    if (m_dragging || !owner || !touch) return false;
    // The owner's position and bounding box are in its parent's space, so the touch is converted
    // to that space before it is compared with them.
    const engine::Vec2 location =
        owner->getParent() ? owner->getParent()->convertTouchToNodeSpace(touch) : touch->getLocation();
    return beginDrag(location, touch->getKind());
}

void DraggableCom::ccTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    if (!m_dragging || !touch) return;
    moveDrag(touch->getDelta());
}

void DraggableCom::ccTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (!m_dragging) return;
    // A click picks nothing up for good: what it lifted goes back to where it was.
    if (touch && touch->isClick())
        cancelDrag();
    else
        endDrag();
}

void DraggableCom::ccTouchCancelled(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    cancelDrag();
}

void DraggableCom::stopDragging() {
    // The listener may still hold the finger; its later end finds no drag and changes nothing.
    cancelDrag();
}

bool DraggableCom::startDragging(const engine::Vec2& location, engine::InputKind input) {
    // The enabled state is tested here because this path bypasses the listener, which otherwise
    // blocks touches on a disabled component.
    if (m_dragging || !getOwner() || !isEnabled()) return false;
    return beginDrag(location, input);
}

void DraggableCom::dragBy(const engine::Vec2& movement) {
    if (m_dragging) moveDrag(movement);
}

bool DraggableCom::finishDragging() {
    if (!m_dragging) return false;
    endDrag();
    return true;
}

// Both callers have already checked that the owner exists; it is used here without a test. A
// custom test replaces the bounding box entirely, for instance to allow a larger grab area.
bool DraggableCom::beginDrag(const engine::Vec2& location, engine::InputKind input) {
    engine::Node* owner = getOwner();
    const bool picked = m_onCheckBoundingBox ? m_onCheckBoundingBox(owner, location)
                                             : owner->getBoundingBox().containsPoint(location);
    // The drag state, the input kind and the avatar are all set before the began handler runs, so
    // that handler can query the drag or even stop it.
    m_dragging = picked;
    if (picked) {
        m_dragInput = input;
        if (m_avatar) {
            m_avatar->setPosition(owner->getPosition() + m_avatarOffset);
            m_avatar->setVisible(true);
        }
        if (m_onTouchBegan) m_onTouchBegan(owner, location);
    }
    return picked;
}

void DraggableCom::moveDrag(const engine::Vec2& movement) {
    engine::Node* node = draggedNode();
    if (!node) return;
    // Adds the movement instead of jumping to the finger, so the grab offset is kept: from (100,
    // 50), movements (5, 0) and (3, 2) lead to (108, 52). The handler runs afterwards and sees the
    // new position.
    node->setPosition(node->getPosition() + movement);
    if (m_onTouchMoved) m_onTouchMoved(getOwner(), movement);
}

void DraggableCom::endDrag() {
    // Cleared before the handler runs, so a stopDragging call from inside it finds no drag and
    // does not also report a cancel.
    m_dragging = false;
    engine::Node* owner = getOwner();
    // The handler gets the position of the avatar when there is one, else the owner's. Without a
    // handler the drop counts as refused.
    const bool accepted = m_onTouchEnded ? m_onTouchEnded(owner, draggedPosition()) : false;
    if (!m_avatar) return;
    m_avatar->setVisible(false);
    // A refused drop shows the avatar again and glides it to the owner before hiding it. Without
    // an avatar nothing is moved back here; that is left to the handler.
    if (!accepted && m_avatarReturnEffect && owner) {
        m_avatar->setVisible(true);
        m_avatar->runAction(engine::Sequence::create(
            engine::MoveTo::create(m_avatarReturnTime, owner->getPosition()), engine::Hide::create()));
    }
}

// Safe to call with no drag running. The avatar vanishes without the return glide, and the dragged
// node stays where it is unless the cancelled handler moves it.
void DraggableCom::cancelDrag() {
    if (!m_dragging) return;
    m_dragging = false;
    if (m_avatar) m_avatar->setVisible(false);
    if (m_onTouchCancelled) m_onTouchCancelled(getOwner(), draggedPosition());
}
