// KeyboardPlayCom: play without a pointer. A component of the game layer, beside the table
// controller, whose keyboard listener turns keys into the same drag a finger or a mouse makes:
// 1, 2, 3 pick up the block of that slot, Tab the next one and Shift+Tab the one before (past the
// last block Tab goes on to the screen's buttons, engine::KeyboardFocusCom, and Shift+Tab before
// the first goes back to them); NextItem and PreviousItem (a gamepad's Y / X and shoulders) pick
// the next or previous held block round and round. The picked block shows on the board as a ghost
// (grey and dimmed where it does not fit, BlockCom::showGhost) that the arrow keys move one cell at
// a time, with the table's usual preview of the lines it would clear; Enter or Space places it
// where it fits, and Escape puts it back. With nothing picked up and no button focused, an arrow,
// Enter or Space picks up the first block, so a d-pad alone starts a move. Menu (a gamepad's
// Start) puts a held block back and goes on to the screen, which opens its pause menu. Keys it has
// no use for (Escape with no block picked up among them) go on to the listeners below, so Escape
// stays the back key. Borrows the table controller; owns its listener while registered.
#pragma once

#include "engine/base/Component.h"
#include "engine/base/KeyCode.h"
#include "engine/base/KeyModifiers.h"
#include "engine/base/RefPtr.h"

class BlockCom;
class DraggableCom;
class TableCom;

namespace engine {
class EventListenerKeyboard;
class Node;
} // namespace engine

class KeyboardPlayCom final : public engine::Component {
public:
    static constexpr const char* kComponentName = "KeyboardPlayCom";

    KeyboardPlayCom();
    ~KeyboardPlayCom() override;
    // A component driving `table` (borrowed; it must live on the same owner); null on failure.
    static KeyboardPlayCom* create(TableCom* table);
    bool init(TableCom* table);

    void onEnter() override;
    void onExit() override;
    void onRemove() override;

    // Handles one key press; true when the key was used (it then reaches no other listener).
    bool onKeyPressed(engine::KeyCode key, engine::KeyModifiers modifiers = {});
    // The block node picked up by the keyboard and still held, or null.
    engine::Node* getHeldNode();

private:
    bool pick(int slot);
    bool pickNext();
    bool pickPrevious();
    // The next (step 1) or previous (-1) block that can be picked up, round the holder.
    bool pickAround(int step);
    // The slot of the held block, or -1.
    int heldSlot();
    bool move(int columns, int rows);
    bool place();
    bool putBack();
    DraggableCom* dragOf(engine::Node* node) const;
    // Shows the held block as a ghost that fits at its snapped offset, or as one that does not.
    void showFit();
    void unregisterListener();

    TableCom* m_table = nullptr;    // a component of the same owner
    engine::Node* m_held = nullptr; // a block node of the table's holder, while held
    engine::RefPtr<engine::EventListenerKeyboard> m_listener;
};
