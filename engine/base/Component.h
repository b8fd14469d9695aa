// A piece of behaviour attached to a node and found on it by name. The node owns (retains) its
// components; a component only borrows its owner, which is null while it is detached.
#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace engine {

class Node;

class Component : public Ref {
public:
    Component() = default;
    static Component* create();
    virtual bool init() { return true; }
    ~Component() override;

    const std::string& getName() const { return m_name; }
    // Set before attaching: the owner looks its components up by this name.
    void setName(const std::string& name) { m_name = name; }

    Node* getOwner() const { return m_owner; }

    // A disabled component receives no update; subclasses extend this to their own listeners.
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Called when attached to `owner` (already set) and when detached (owner still set).
    virtual void onAdd() {}
    virtual void onRemove() {}
    // Called when the owner joins or leaves the running scene (and on attaching to / detaching
    // from an owner that is running).
    virtual void onEnter() {}
    virtual void onExit() {}
    // Called every frame while enabled and the owner runs.
    virtual void update(float dt) { (void)dt; }

private:
    friend class Node;
    Node* m_owner = nullptr;
    std::string m_name;
    bool m_enabled = true;
};

} // namespace engine
