// LayerGameplay: the classic game. An engine layer that the gameplay scene creates and holds; it owns
// the table controller (a component of this layer) and through it the board and the three holder
// blocks, deals blocks, saves and restores the running game in the settings store, runs the
// out-of-moves sequence and slides the board and holder in and out. It reports to the scene only
// through its callbacks. The holder background sprite is a child of this layer.
#pragma once

#include "board/TableCom.h"
#include "engine/base/Layer.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class EventCustom;
class Sprite;
} // namespace engine

class LayerGameplay : public engine::Layer {
public:
    using ScoreCallback = std::function<void(int)>;
    using ScoreV2Callback = std::function<void(int lineScore, int placeScore, const engine::Vec2& where)>;
    using EventCallback = std::function<void(engine::EventCustom*)>;
    using GameMode = core::GameMode;
    // Shows the continue offer; exactly one of the two callables is called later, once.
    using ContinueOffer = std::function<void(std::function<void()> onWatch, std::function<void()> onClose)>;
    // A ready-made list for a deal: entry i goes to slot i, a null entry leaves the slot empty.
    using BlockMatrices = std::vector<std::unique_ptr<core::TableMatrix>>;

    // Holder geometry: slot centres lie 205 × scale ratio apart, 210 units above the bottom.
    static constexpr float kHolderY = 210.0f;
    static constexpr float kSlotSpacing = 205.0f;
    static constexpr float kGrayingDuration = 1.5f;

    LayerGameplay();
    ~LayerGameplay() override;
    static LayerGameplay* create();
    bool init() override;
    void onEnter() override;

    // Starts a classic game, resuming the saved one when `restore` is set and the save allows it.
    void reloadClassicGame(bool restore);

    virtual void onTouchOnBlock(BlockCom* block);
    virtual void onEndTouchOnBlock(BlockCom* block);
    // Deals the three slots: ready-made entries first, random blocks for the rest.
    virtual void push3BlockToTable(BlockMatrices readyMade);
    virtual void onOutOfMove();
    virtual void onPutedAllBlocksInTable(bool boardEmpty);
    virtual void onPlaceBlockInBoard(TableCom* table);
    virtual void saveBoardAndBlocksToUserDefaultClassicMode(TableCom* table);
    virtual void checkOutOfMoveGameAndStoreToLocal();
    // The same mark from a fit check already made (TableCom::checkBlocksFit): the deal passes the
    // check it dimmed its blocks by, where checkOutOfMoveGameAndStoreToLocal() reads the board anew.
    virtual void storeFinishedWhenOutOfMoves(const std::vector<bool>& fits);
    virtual ScoreCallback getOnIncreaseScore() const;
    virtual void setOnIncreaseScore(ScoreCallback callback);
    virtual ScoreV2Callback getOnIncreaseScoreV2() const;
    virtual void setOnIncreaseScoreV2(ScoreV2Callback callback);
    virtual EventCallback getOnGameWin() const;
    virtual void setOnGameWin(EventCallback callback);
    virtual EventCallback getOnGameLose() const;
    virtual void setOnGameLose(EventCallback callback);
    virtual EventCallback getOnTouchBeganBlock() const;
    virtual void setOnTouchBeganBlock(EventCallback callback);
    virtual EventCallback getOnTouchEndBlock() const;
    virtual void setOnTouchEndBlock(EventCallback callback);
    // The scene's continue offer (its watch-video popup); without one, out of moves ends the game.
    void setOnOfferContinue(ContinueOffer offer) { m_onOfferContinue = std::move(offer); }

    // Slides the board and holder in; `callback` runs once the board has grown to full size.
    void runAnimationShow(std::function<void()> callback);
    // Slides them out; `callback` runs once the board has shrunk away.
    void runAimationHide(std::function<void()> callback);

    // The player watched the video: the game goes on with a single cell and two random blocks.
    void continueAfterVideo();
    // Input off, the board greys for 1.5 s, then the lose callback and input on again.
    void runGameOverSequence();
    // True while the board greys before the game ends.
    bool isGraying() const { return m_isGraying; }

    TableCom* getTable() const { return m_table; }
    const std::vector<engine::Sprite*>& getHolderBackgrounds() const { return m_holderBackgrounds; }
    GameMode getGameMode() const { return m_gameMode; }
    void setGameMode(GameMode mode) { m_gameMode = mode; }
    // The centre of slot `slot` (0 to 2) in this layer.
    engine::Vec2 slotCentre(int slot) const;

protected:
    // Offers the continue by video; false when no such offer can be shown (then the game ends).
    virtual bool offerContinue(const std::function<void()>& onContinue,
                               const std::function<void()>& onDecline);

    engine::Size m_size;
    engine::Vec2 m_origin;
    TableCom* m_table = nullptr; // component of this layer
    GameMode m_gameMode = core::kGameModeClassic;
    std::vector<engine::Sprite*> m_holderBackgrounds; // children of this layer
    ScoreCallback m_onIncreaseScore;
    ScoreV2Callback m_onIncreaseScoreV2;
    EventCallback m_onGameWin;
    EventCallback m_onGameLose;
    EventCallback m_onTouchBeganBlock;
    EventCallback m_onTouchEndBlock;
    ContinueOffer m_onOfferContinue;

private:
    bool m_isGraying = false;
};
