// GameEvents: what the game reports as it runs (a game started, a move made, out of moves, game
// over, another screen on), for whoever watches it from outside the screens: the desktop program,
// the bot and the test harness. The screens report where these things happen; nobody has to find or
// cast the running scene to learn them. A listener registers itself for as long as it exists and is
// borrowed, never owned. Main thread only, like the rest of the game.
#pragma once

#include "app/SceneType.h"

#include <cstddef>

class GameEventListener {
public:
    GameEventListener();
    GameEventListener(const GameEventListener&) = delete;
    GameEventListener& operator=(const GameEventListener&) = delete;
    virtual ~GameEventListener();

    // A game begins on the board: a new one at score 0, or a saved one resumed at its score.
    virtual void onGameStarted(long /*score*/) {}
    // A block was placed on the board; `score` is the running score after it.
    virtual void onMoveMade(long /*score*/) {}
    // No held block fits any more; the continue offer or the greying follows.
    virtual void onOutOfMoves() {}
    // The game has ended and its final score is recorded (best score, statistics, leaderboard).
    virtual void onGameOver(long /*score*/) {}
    // The screen of `type` has entered: it is the running scene, or comes in under a transition.
    virtual void onSceneChanged(SceneType /*type*/) {}
};

class GameEvents final {
public:
    GameEvents() = delete;

    static void reportGameStarted(long score);
    static void reportMoveMade(long score);
    static void reportOutOfMoves();
    static void reportGameOver(long score);
    static void reportSceneChanged(SceneType type);

    // Listeners in the order they registered (GameEventListener's constructor and destructor).
    static void addListener(GameEventListener* listener);
    static void removeListener(GameEventListener* listener);
    static std::size_t getListenerCount();
};
