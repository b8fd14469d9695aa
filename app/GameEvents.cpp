#include "app/GameEvents.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<GameEventListener*>& listeners() {
    static std::vector<GameEventListener*> registered;
    return registered;
}

// A listener may register or go away while it is told something (the bot of a finished run, a
// harness shut down by a test): the report goes to a copy, and to no listener removed meanwhile.
template <class Report> void tellEach(Report report) {
    const std::vector<GameEventListener*> current = listeners();
    for (GameEventListener* listener : current) {
        const auto& now = listeners();
        if (std::find(now.begin(), now.end(), listener) != now.end()) report(*listener);
    }
}

} // namespace

GameEventListener::GameEventListener() {
    GameEvents::addListener(this);
}

GameEventListener::~GameEventListener() {
    GameEvents::removeListener(this);
}

void GameEvents::addListener(GameEventListener* listener) {
    auto& all = listeners();
    if (listener != nullptr && std::find(all.begin(), all.end(), listener) == all.end())
        all.push_back(listener);
}

void GameEvents::removeListener(GameEventListener* listener) {
    auto& all = listeners();
    all.erase(std::remove(all.begin(), all.end(), listener), all.end());
}

std::size_t GameEvents::getListenerCount() {
    return listeners().size();
}

void GameEvents::reportGameStarted(long score) {
    tellEach([score](GameEventListener& l) { l.onGameStarted(score); });
}

void GameEvents::reportMoveMade(long score) {
    tellEach([score](GameEventListener& l) { l.onMoveMade(score); });
}

void GameEvents::reportOutOfMoves() {
    tellEach([](GameEventListener& l) { l.onOutOfMoves(); });
}

void GameEvents::reportGameOver(long score) {
    tellEach([score](GameEventListener& l) { l.onGameOver(score); });
}

void GameEvents::reportSceneChanged(SceneType type) {
    tellEach([type](GameEventListener& l) { l.onSceneChanged(type); });
}
