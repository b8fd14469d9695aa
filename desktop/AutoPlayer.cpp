/*
 * Offers each frame to the handlers in turn until one takes it, and keeps their list in the order
 * this depends on. The constructor puts the board handler in first and both add methods insert
 * ahead of it, so it stays last. Game events only change the handlers' state; the touches come
 * from update.
 */
#include "desktop/AutoPlayer.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/KeyCode.h"
#include "engine/base/Scene.h"

namespace desktop {
namespace {

// A touch id of its own, so the bot never mixes with a finger or the mouse.
constexpr int kBotTouchId = 77;

BotTouches dispatcherTouches() {
    auto dispatcher = []() -> engine::EventDispatcher& {
        return engine::Director::getInstance().getEventDispatcher();
    };
    return BotTouches{[dispatcher](const engine::Vec2& p) { dispatcher().touchDown(kBotTouchId, p); },
                      [dispatcher](const engine::Vec2& p) { dispatcher().touchMove(kBotTouchId, p); },
                      [dispatcher](const engine::Vec2& p) { dispatcher().touchUp(kBotTouchId, p); },
                      [dispatcher] {
                          dispatcher().keyDown(engine::KeyCode::Back);
                          dispatcher().keyUp(engine::KeyCode::Back);
                      }};
}

} // namespace

AutoPlayer::AutoPlayer() : AutoPlayer(dispatcherTouches()) {}

AutoPlayer::AutoPlayer(BotTouches touches) : m_touches(std::move(touches)) {
    auto board = std::make_unique<BoardPlayHandler>();
    // The plain pointer is taken before the move below empties board. It stays good when
    // m_handlers grows, since the vector moves the owning pointers and not the handler.
    m_board = board.get();
    m_board->setTally(&m_tally);
    m_handlers.push_back(std::move(board));
}

void AutoPlayer::addScreenHandler(std::unique_ptr<BotScreenHandler> handler) {
    if (!handler) return;
    handler->setTally(&m_tally);
    // Inserting at the boundary puts the screen behind earlier screens and ahead of the visits.
    // With one screen and one visit the index is 1; the new screen goes there, the visit shifts to
    // 2 and m_visitsBegin follows.
    m_handlers.insert(m_handlers.begin() + static_cast<std::ptrdiff_t>(m_visitsBegin), std::move(handler));
    ++m_visitsBegin;
}

void AutoPlayer::addVisit(std::unique_ptr<BotScreenHandler> visit) {
    if (!visit) return;
    visit->setTally(&m_tally);
    // The board is in the list from construction on, so end() - 1 is valid here.
    m_handlers.insert(m_handlers.end() - 1, std::move(visit));
}

void AutoPlayer::update(float dt) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return;
    for (std::size_t i = 0; i < m_handlers.size(); ++i) {
        // A visit never starts beneath a finger that is down on a block.
        if (i >= m_visitsBegin && m_handlers[i].get() != m_board && m_board->isFingerDown()) continue;
        // Handlers behind the one that takes the frame are not called, so the board's waiting time
        // stands still meanwhile.
        if (m_handlers[i]->update(*scene, dt, m_touches)) return;
    }
}

void AutoPlayer::onGameStarted(long) {
    m_board->setOutOfMoves(false);
}

void AutoPlayer::onOutOfMoves() {
    m_board->setOutOfMoves(true);
}

void AutoPlayer::onSceneChanged(SceneType) {
    for (const auto& handler : m_handlers)
        handler->reset();
}

} // namespace desktop
