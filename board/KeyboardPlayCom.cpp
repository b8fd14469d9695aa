#include "board/KeyboardPlayCom.h"

#include "board/BlockCom.h"
#include "board/DraggableCom.h"
#include "board/PickUpPlacement.h"
#include "board/TableCom.h"
#include "engine/base/Director.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventKeyboard.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/Node.h"
#include "engine/ui/KeyboardFocusCom.h"

namespace {

// Whether something above the block (a popup's dimmed background) would take a tap at `inParent`, a
// point in the block's parent: the keyboard reaches only what a finger could.
bool isCovered(const engine::Node* block, const engine::Vec2& inParent) {
    const engine::Node* parent = block->getParent();
    if (!parent) return false;
    const engine::Node* target = engine::Director::getInstance().getEventDispatcher().getTouchTargetAt(
        parent->convertToWorldSpace(inParent));
    return target && target != block && !block->isAncestorOf(target) && !target->isAncestorOf(block);
}

} // namespace

KeyboardPlayCom::KeyboardPlayCom() {
    setName(kComponentName);
}

KeyboardPlayCom::~KeyboardPlayCom() {
    unregisterListener();
}

KeyboardPlayCom* KeyboardPlayCom::create(TableCom* table) {
    return engine::createAndInit<KeyboardPlayCom>(table);
}

bool KeyboardPlayCom::init(TableCom* table) {
    m_table = table;
    return table != nullptr;
}

void KeyboardPlayCom::onEnter() {
    engine::Component::onEnter();
    engine::Node* owner = getOwner();
    if (!owner || m_listener) return;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [this](engine::KeyCode key, engine::Event* event) {
        if (onKeyPressed(key, engine::EventKeyboard::modifiersOf(event)) && event) event->stopPropagation();
    };
    m_listener = listener;
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                                owner);
}

void KeyboardPlayCom::onExit() {
    unregisterListener();
    engine::Component::onExit();
}

void KeyboardPlayCom::onRemove() {
    unregisterListener();
    engine::Component::onRemove();
}

void KeyboardPlayCom::unregisterListener() {
    if (!m_listener) return;
    // The handler captures this component: it must never run once it is gone.
    m_listener->onKeyPressed = nullptr;
    engine::Director::getInstance().getEventDispatcher().removeEventListener(m_listener.get());
    m_listener.reset();
}

engine::Node* KeyboardPlayCom::getHeldNode() {
    // A drag the table ended by itself (a new game, a cancelled drag) is no longer held.
    if (m_held && (!m_table || m_table->getDraggedNode() != m_held)) m_held = nullptr;
    return m_held;
}

DraggableCom* KeyboardPlayCom::dragOf(engine::Node* node) const {
    return node ? node->getComponent<DraggableCom>(DraggableCom::kComponentName) : nullptr;
}

bool KeyboardPlayCom::onKeyPressed(engine::KeyCode key, engine::KeyModifiers modifiers) {
    if (!m_table || !isEnabled()) return false;
    const bool holding = getHeldNode() != nullptr;
    if (!holding) {
        // An arrow, Enter or Space with nothing in hand starts with the first block, unless a button
        // of the screen has the focus: those keys are the button's then.
        const engine::KeyboardFocusCom* buttons = engine::KeyboardFocusCom::ofRunningScene();
        const bool starts = key == engine::KeyCode::LeftArrow || key == engine::KeyCode::RightArrow ||
                            key == engine::KeyCode::UpArrow || key == engine::KeyCode::DownArrow ||
                            key == engine::KeyCode::Return || key == engine::KeyCode::Space;
        if (starts) return !(buttons && buttons->getFocused()) && pickAround(1);
    }
    switch (key) {
    case engine::KeyCode::Digit1:
        return pick(0);
    case engine::KeyCode::Digit2:
        return pick(1);
    case engine::KeyCode::Digit3:
        return pick(2);
    case engine::KeyCode::Tab:
        return modifiers.shift ? pickPrevious() : pickNext();
    case engine::KeyCode::NextItem:
        return pickAround(1);
    case engine::KeyCode::PreviousItem:
        return pickAround(-1);
    case engine::KeyCode::LeftArrow:
        return move(-1, 0);
    case engine::KeyCode::RightArrow:
        return move(1, 0);
    case engine::KeyCode::UpArrow:
        return move(0, 1);
    case engine::KeyCode::DownArrow:
        return move(0, -1);
    case engine::KeyCode::Return:
    case engine::KeyCode::Space:
        return place();
    case engine::KeyCode::Back:
        return holding && putBack();
    case engine::KeyCode::Menu:
        // The screen opens its pause menu once the block is home.
        if (holding) putBack();
        return false;
    default:
        return false;
    }
}

int KeyboardPlayCom::heldSlot() {
    const engine::Node* held = getHeldNode();
    const auto& blocks = m_table->getBlocks();
    for (std::size_t i = 0; held && i < blocks.size(); ++i)
        if (blocks[i] && blocks[i]->getOwner() == held) return static_cast<int>(i);
    return -1;
}

bool KeyboardPlayCom::pickAround(int step) {
    const int count = static_cast<int>(m_table->getBlocks().size());
    const int from = heldSlot();
    // From nothing held, the round starts at the first block (or the last one, going back).
    const int start = from >= 0 ? from : (step > 0 ? -1 : count);
    for (int i = 1; i <= count; ++i) {
        const int slot = ((start + step * i) % count + count) % count;
        if (slot == from) break;
        if (pick(slot) && getHeldNode()) return true;
    }
    return from >= 0;
}

bool KeyboardPlayCom::pick(int slot) {
    const auto& blocks = m_table->getBlocks();
    if (slot < 0 || slot >= static_cast<int>(blocks.size())) return false;
    BlockCom* block = blocks[static_cast<std::size_t>(slot)];
    engine::Node* node = block ? block->getOwner() : nullptr;
    if (!node) return false;
    if (node == getHeldNode()) return true;
    // Another drag (a finger's, a mouse's) keeps its block; the keyboard waits for it.
    if (m_table->getDraggedNode() && m_table->getDraggedNode() != m_held) return false;
    DraggableCom* drag = dragOf(node);
    engine::Node* renderer = block->getRenderer();
    if (!drag || !renderer || renderer->getChildren().empty() || block->getIsReadyToRelease()) return false;
    // A block still flying home cannot be grabbed yet; the one held stays held.
    if (node->getActionByTag(TableCom::kMoveBackTag)) return false;
    // Where a finger would touch the block: on one of its cells, as drawn in the holder.
    const engine::Vec2 onCell = node->getPosition() + renderer->getPosition() +
                                renderer->getChildren().front()->getPosition() * renderer->getScale();
    if (isCovered(node, onCell)) return false;
    engine::Node* previous = m_held;
    if (previous) putBack();
    if (!drag->startDragging(onCell, engine::InputKind::Keyboard)) {
        return previous != nullptr;
    }
    m_held = node;
    // The block has the keyboard now, not a button.
    if (engine::KeyboardFocusCom* buttons = engine::KeyboardFocusCom::ofRunningScene()) buttons->clearFocus();
    showFit();
    return true;
}

bool KeyboardPlayCom::pickNext() {
    // While a button of the screen has the focus, Tab goes on through the buttons.
    engine::KeyboardFocusCom* buttons = engine::KeyboardFocusCom::ofRunningScene();
    if (buttons && buttons->getFocused()) return false;
    const auto& blocks = m_table->getBlocks();
    const int count = static_cast<int>(blocks.size());
    int from = -1;
    if (engine::Node* held = getHeldNode()) {
        for (int i = 0; i < count; ++i)
            if (blocks[static_cast<std::size_t>(i)]->getOwner() == held) from = i;
    }
    for (int slot = from + 1; slot < count; ++slot) {
        if (pick(slot) && getHeldNode()) return true;
    }
    // Past the last block, the screen's buttons come next (the screen holds them back while a block
    // is held, so it is put back first); without any, the round starts again with the blocks.
    if (from >= 0) putBack();
    if (buttons && !buttons->reachableButtons().empty()) return false;
    for (int slot = 0; slot < from; ++slot) {
        if (pick(slot) && getHeldNode()) return true;
    }
    return from >= 0;
}

bool KeyboardPlayCom::pickPrevious() {
    // Shift+Tab walks the round of pickNext backwards: blocks from the last to the first, then the
    // screen's buttons from the last.
    engine::KeyboardFocusCom* buttons = engine::KeyboardFocusCom::ofRunningScene();
    if (buttons && buttons->getFocused()) return false;
    // The screen holds its buttons back while a block is held: ask once nothing is.
    const auto hasButtons = [buttons] { return buttons && !buttons->reachableButtons().empty(); };
    const int from = heldSlot();
    // With nothing held the round starts at the buttons' end, unless it comes back from them.
    if (from < 0 && buttons && !buttons->isOfferingTabAgain() && hasButtons()) return false;
    const int start = from >= 0 ? from : static_cast<int>(m_table->getBlocks().size());
    for (int slot = start - 1; slot >= 0; --slot) {
        if (pick(slot) && getHeldNode()) return true;
    }
    if (from >= 0) putBack();
    if (hasButtons()) return false;
    for (int slot = static_cast<int>(m_table->getBlocks().size()) - 1; slot > from; --slot) {
        if (pick(slot) && getHeldNode()) return true;
    }
    return from >= 0;
}

bool KeyboardPlayCom::move(int columns, int rows) {
    BlockCom* block = m_held->getComponent<BlockCom>(BlockCom::kComponentName);
    DraggableCom* drag = dragOf(m_held);
    BoardCom* board = m_table->getBoard();
    if (!block || !drag || !board) return true;
    const core::GridPoint at = m_table->snapOffset(m_table->liftedPosition(m_held));
    const core::GridPoint to = pickup::clampedOffset(block->getLimits(), board->getLimits(),
                                                     core::GridPoint{at.x + columns, at.y + rows});
    if (to == at) return true;
    const engine::Size cell = m_table->getCellSize();
    drag->dragBy(engine::Vec2{(to.x - at.x) * cell.width, (to.y - at.y) * cell.height});
    showFit();
    return true;
}

bool KeyboardPlayCom::place() {
    BlockCom* block = m_held->getComponent<BlockCom>(BlockCom::kComponentName);
    DraggableCom* drag = dragOf(m_held);
    if (!block || !drag) return true;
    const core::GridPoint at = m_table->snapOffset(m_table->liftedPosition(m_held));
    // Where it does not fit the ghost stays: the player moves it on instead of losing the pick.
    if (!m_table->checkDropBlockAvailable(block, at.y, at.x)) return true;
    m_held = nullptr;
    drag->finishDragging();
    return true;
}

bool KeyboardPlayCom::putBack() {
    DraggableCom* drag = dragOf(m_held);
    m_held = nullptr;
    if (drag) drag->stopDragging();
    return true;
}

void KeyboardPlayCom::showFit() {
    BlockCom* block = m_held ? m_held->getComponent<BlockCom>(BlockCom::kComponentName) : nullptr;
    if (!block) return;
    const core::GridPoint at = m_table->snapOffset(m_table->liftedPosition(m_held));
    block->showGhost(m_table->checkDropBlockAvailable(block, at.y, at.x));
}
