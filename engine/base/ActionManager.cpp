/*
 * Keeps one entry per target node, found through a hash index, and steps each entry's actions in
 * the order they were added. While m_updating is set, a removal only nulls its slot, so positions
 * and entries stay valid for loops under way. The outermost call then runs compact, which drops
 * null slots, empty entries and the retains on their targets. An action comes in through
 * addAction, which retains and starts it, and leaves through removeAt, which stops and releases
 * it.
 */
#include "engine/base/ActionManager.h"

#include "engine/base/Action.h"
#include "engine/base/Node.h"
#include "engine/base/RefPtr.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() {
    removeAll();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    // A running action has a target; running it a second time would corrupt its progress.
    if (!action || !target || action->getTarget()) return;
    Entry* entry = find(target);
    if (!entry) {
        auto created = std::make_unique<Entry>();
        entry = created.get();
        entry->target = target;
        // Read only for a new entry; an action joining an existing one follows that entry's
        // current pause state.
        entry->paused = paused;
        target->retain();
        m_index[target] = entry;
        m_entries.push_back(std::move(created));
    }
    action->retain();
    // An action added during pass 7 is stamped 7 and skipped until pass 8. Outside a pass it gets
    // 0, which no pass uses, since the counter starts at 1 and is raised first.
    action->m_generation = m_updating ? m_generation : 0;
    entry->actions.push_back(action);
    action->startWithTarget(target);
    Node::markGraphChanged();
}

void ActionManager::removeAt(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index];
    if (!action) return;
    // Cleared before stop, so a removal made from inside stop finds no action here and cannot
    // release it twice. The release comes last because it may destroy the action.
    entry.actions[index] = nullptr;
    action->stop();
    action->release();
    if (!m_updating) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (const auto& entry : m_entries) {
        auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
        if (it != entry->actions.end()) {
            removeAt(*entry, static_cast<std::size_t>(it - entry->actions.begin()));
            // Return at once: removeAt may have compacted, which changes the list being looped
            // over.
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    // Inside an update this is already true, and compaction is left to that outer call. Without
    // the hold, removing the last action would destroy the entry the loop still reads.
    const bool wasUpdating = m_updating;
    m_updating = true; // hold compaction until every action is stopped
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        removeAt(*entry, i);
    m_updating = wasUpdating;
    if (!m_updating) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeAt(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    const bool wasUpdating = m_updating;
    // Compacting inside the loop would shift later actions down a slot, and the loop would skip
    // one.
    m_updating = true;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) removeAt(*entry, i);
    }
    m_updating = wasUpdating;
    if (!m_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                                  [](const Action* a) { return a != nullptr; }));
}

std::size_t ActionManager::getNumberOfActiveActions() const {
    std::size_t count = 0;
    for (const auto& entry : m_entries) {
        if (entry->paused) continue;
        for (const Action* action : entry->actions)
            count += action ? 1 : 0;
    }
    return count;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    if (m_entries.empty()) return;
    const bool wasUpdating = m_updating;
    m_updating = true;
    ++m_generation;
    // Entries added during the loop are appended and reached with their fresh actions skipped.
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        // The entry has its own heap block, so this pointer survives m_entries growing.
        Entry* entry = m_entries[e].get();
        if (entry->paused) continue;
        RefPtr<Node> keepTarget(entry->target);
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            Action* action = entry->actions[i];
            if (!action || action->m_generation == m_generation) continue;
            // A callback may remove this action; the extra reference keeps it alive for the checks
            // after step.
            RefPtr<Action> keepAction(action);
            action->step(dt);
            // The slot is null if step removed the action itself, and it must not be stopped
            // twice.
            if (entry->actions[i] == action && action->isDone()) removeAt(*entry, i);
            if (entry->paused) break; // paused from a call-back
        }
    }
    m_updating = wasUpdating;
    if (!m_updating) compact();
}

void ActionManager::compact() {
    std::vector<Node*> released;
    for (auto& entry : m_entries) {
        auto& actions = entry->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            // The index entry goes first, so a lookup from a node's destructor finds no dead
            // entry.
            m_index.erase(entry->target);
            released.push_back(entry->target);
            entry.reset();
        }
    }
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), nullptr), m_entries.end());
    // Releasing last: a node deleted here may call back into this manager from its destructor.
    for (Node* target : released)
        target->release();
}

void ActionManager::removeAll() {
    const bool wasUpdating = m_updating;
    m_updating = true;
    for (auto& entry : m_entries) {
        for (std::size_t i = 0; i < entry->actions.size(); ++i)
            removeAt(*entry, i);
    }
    m_updating = wasUpdating;
    if (!m_updating) compact();
}

} // namespace engine
