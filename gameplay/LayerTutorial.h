// LayerTutorial: the game layer of the tutorial. It runs the two scripted moves (a prepared board,
// one key block that may go only into the board's gap, the other two dimmed and out of play, and a
// hand that shows the move over and over), then prepares the first classic game and from then on
// behaves exactly as the classic game layer it derives from. The hand, its ghost block and the title
// are its children, owned through the scene graph.
#pragma once

#include "board/LayerGameplay.h"
#include "gameplay/TutorialStep.h"

#include <functional>

namespace engine {
class Label;
class Node;
} // namespace engine

class LayerTutorial : public LayerGameplay {
public:
    // Tag of the ghost block inside the hand node.
    static constexpr int kGhostTag = 2;
    // Names the tests and the bot find the hand and the title by.
    static constexpr const char* kHandName = "tutorial_hand";
    static constexpr const char* kTitleName = "tutorial_title";
    // The fades of a step change.
    static constexpr float kFadeDelay = 0.8f;
    static constexpr float kFadeDuration = 0.6f;

    static LayerTutorial* create();
    bool init() override;
    void onEnter() override;

    virtual TutorialStep getCurrentTutorialStep() const { return m_currentStep; }
    virtual void setCurrentTutorialStep(TutorialStep step) { m_currentStep = step; }

    // Enters `step`: 1 and 2 lay out a scripted move, 3 (from step 2) fades over to the classic game.
    void gotoStep(TutorialStep step);
    void setupBoard();
    void setupBlocks();
    void setupHand();
    // Stores the first classic game (board, three squares, score 0) as the running game to resume.
    void createNewBoardInFinishStep();

    // True while a step change fades; from the finish on it stays set.
    bool isInTransition() const { return m_transition; }
    engine::Node* getHand() const { return m_hand; }
    // Told once the classic game has taken over (the scene shows its HUD here).
    void setOnFinished(std::function<void()> callback) { m_onFinished = std::move(callback); }

    void onTouchOnBlock(BlockCom* block) override;
    void onEndTouchOnBlock(BlockCom* block) override;
    void push3BlockToTable(BlockMatrices readyMade) override;
    void onOutOfMove() override;
    void onPutedAllBlocksInTable(bool boardEmpty) override;
    void onPlaceBlockInBoard(TableCom* table) override;
    void saveBoardAndBlocksToUserDefaultClassicMode(TableCom* table) override;
    void checkOutOfMoveGameAndStoreToLocal() override;
    void storeFinishedWhenOutOfMoves(const std::vector<bool>& fits) override;

private:
    bool isScriptedStep() const { return m_currentStep != kTutorialStepFinished; }
    void hideHand();
    engine::Node* boardNode() const;
    // Fades the board and holder away (the blocks shrink), then runs `then`.
    void fadeOutTable(std::function<void()> then);
    // Fades the board and holder backgrounds back in.
    void fadeInTable();
    void runFinish();

    engine::Node* m_hand = nullptr;   // child of this layer, made on first use
    engine::Label* m_title = nullptr; // child of this layer
    bool m_transition = false;
    TutorialStep m_currentStep = kTutorialStepNone;
    std::function<void()> m_onFinished;
};
