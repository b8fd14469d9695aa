// GameEventLog: every event the game reported, in order, for scenario tests to check what happened
// without looking into the running scene. It listens for as long as it exists.
#pragma once

#include "app/GameEvents.h"

#include <optional>
#include <vector>

namespace qbp_test {

class GameEventLog final : public GameEventListener {
public:
    void clear() { m = Entries{}; }

    int gamesStarted() const { return m.gamesStarted; }
    int movesMade() const { return m.movesMade; }
    int outOfMoves() const { return m.outOfMoves; }
    // The final score of each game that ended, in order.
    const std::vector<long>& gameOvers() const { return m.gameOvers; }
    // The screens that came on, in order.
    const std::vector<SceneType>& scenes() const { return m.scenes; }
    // The running score last reported (a game start or a move); none before the first game.
    std::optional<long> score() const { return m.score; }

    void onGameStarted(long score) override {
        ++m.gamesStarted;
        m.score = score;
    }
    void onMoveMade(long score) override {
        ++m.movesMade;
        m.score = score;
    }
    void onOutOfMoves() override { ++m.outOfMoves; }
    void onGameOver(long score) override { m.gameOvers.push_back(score); }
    void onSceneChanged(SceneType type) override { m.scenes.push_back(type); }

private:
    struct Entries {
        int gamesStarted = 0;
        int movesMade = 0;
        int outOfMoves = 0;
        std::vector<long> gameOvers;
        std::vector<SceneType> scenes;
        std::optional<long> score;
    };
    Entries m;
};

} // namespace qbp_test
