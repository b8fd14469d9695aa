// Runs the actions of every node, once per frame. Owns (retains) each running action and retains
// each target node while it has actions, so a node lives as long as something animates it. Actions
// may stop actions, start new ones or remove their node from inside a step: the target stays alive
// until its step returns, and actions started during an update first move on the next frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager final {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts `action` on `target`; a paused target keeps it still until resumed. An action that
    // is already running is left alone.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    // Stops the first action of `target` with `tag`.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Actions of targets that are not paused: what is animating right now.
    std::size_t getNumberOfActiveActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);
    // Drops every action and target (the Director's reset).
    void removeAll();

private:
    struct Entry {
        Node* target = nullptr;       // retained while the entry exists
        std::vector<Action*> actions; // retained; null once removed during an update
        bool paused = false;
    };
    Entry* find(const Node* target) const;
    void removeAt(Entry& entry, std::size_t index);
    void compact();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<const Node*, Entry*> m_index;
    std::uint64_t m_generation = 1;
    bool m_updating = false;
};

} // namespace engine
