// DraggableCom: a general drag-and-drop behaviour. It turns the touches on its owner node into five
// callbacks (may this touch pick the owner up, began, moved, ended, cancelled) and moves the owner
// (or a stand-in avatar) with the finger. It remembers what the drag is made with (finger, mouse,
// or the keyboard, which drives a drag through startDragging / dragBy / finishDragging), and a
// mouse click (a press released without moving past the click slop) ends as a cancelled drag: a
// click never drops. Its one-by-one touch listener is created on entry and held here while
// registered with the event dispatcher; the avatar is borrowed.
#pragma once

#include "engine/base/Component.h"
#include "engine/base/Geometry.h"
#include "engine/base/InputKind.h"
#include "engine/base/RefPtr.h"

#include <functional>
#include <string>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;
} // namespace engine

class DraggableCom : public engine::Component {
public:
    static constexpr const char* kComponentName = "ComDraggable";

    using BoundingBoxTest = std::function<bool(engine::Node*, const engine::Vec2&)>;
    using TouchHandler = std::function<void(engine::Node*, const engine::Vec2&)>;
    using DropHandler = std::function<bool(engine::Node*, const engine::Vec2&)>;

    DraggableCom();
    ~DraggableCom() override;
    static DraggableCom* create();

    virtual bool getIsDraging() const;
    virtual engine::Node* getAvatar() const;
    virtual void setAvatar(engine::Node* avatar);
    virtual engine::Vec2 getAvatarOffset() const;
    virtual void setAvatarOffset(const engine::Vec2& offset);
    virtual bool getAvatarReturnEffect() const;
    virtual void setAvatarReturnEffect(bool on);
    virtual float getAvatarReturnTime() const;
    virtual void setAvatarReturnTime(float seconds);
    // Sound names kept for the owner; this component plays no sound itself.
    virtual std::string getSfxTouch() const;
    virtual void setSfxTouch(const std::string& name);
    virtual std::string getSfxDrop() const;
    virtual void setSfxDrop(const std::string& name);

    void setEnabled(bool enabled) override;
    void onEnter() override;
    void onExit() override;
    void onRemove() override;

    // Ends a drag from the program's side, running the cancelled handler.
    void stopDragging();
    // A drag without a touch (the keyboard's): the same pick-up test and began handler as a touch
    // at `location` (in the coordinates of the owner's parent); false when it is refused, a drag is
    // in progress or the component is disabled.
    bool startDragging(const engine::Vec2& location, engine::InputKind input);
    // Moves the drag in progress by `movement`, as a touch's movement would.
    void dragBy(const engine::Vec2& movement);
    // Ends the drag in progress as a released touch would; false when there was none.
    bool finishDragging();
    // What the drag in progress (or the last one) is made with.
    engine::InputKind getDragInput() const { return m_dragInput; }

    // The five callbacks, all optional. Points are in the coordinates of the owner's parent; the
    // moved handler gets the finger's movement instead.
    void setOnCheckBoundingBox(BoundingBoxTest test) { m_onCheckBoundingBox = std::move(test); }
    void setOnTouchBegan(TouchHandler handler) { m_onTouchBegan = std::move(handler); }
    void setOnTouchMoved(TouchHandler handler) { m_onTouchMoved = std::move(handler); }
    void setOnTouchEnded(DropHandler handler) { m_onTouchEnded = std::move(handler); }
    void setOnTouchCancelled(TouchHandler handler) { m_onTouchCancelled = std::move(handler); }

    // The listener's handlers.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event);
    void ccTouchMoved(engine::Touch* touch, engine::Event* event);
    void ccTouchEnded(engine::Touch* touch, engine::Event* event);
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event);

private:
    void unregisterListener();
    bool beginDrag(const engine::Vec2& location, engine::InputKind input);
    void moveDrag(const engine::Vec2& movement);
    void endDrag();
    void cancelDrag();
    engine::Node* draggedNode() const;
    engine::Vec2 draggedPosition() const;

    bool m_dragging = false;
    engine::InputKind m_dragInput = engine::InputKind::Finger;
    BoundingBoxTest m_onCheckBoundingBox;
    TouchHandler m_onTouchBegan;
    TouchHandler m_onTouchMoved;
    DropHandler m_onTouchEnded;
    TouchHandler m_onTouchCancelled;
    engine::Node* m_avatar = nullptr;
    engine::Vec2 m_avatarOffset;
    bool m_avatarReturnEffect = false;
    float m_avatarReturnTime = 0.15f;
    std::string m_sfxTouch;
    std::string m_sfxDrop;
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_listener;
};
