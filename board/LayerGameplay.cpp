/*
 * Runs the classic game around the table component: starts or resumes a game, deals three blocks
 * at a time, saves progress and leads an out-of-moves board to a continue offer or to the end. The
 * table reports placements and touches through callbacks bound on entering; once all blocks are
 * placed a new deal follows, otherwise the game is checked and saved. Stored flags for a finished
 * game and a watched video carry state between these steps, so the order in which they are cleared
 * and set matters. The show and hide slides only move, scale and fade what is already there.
 */
#include "board/LayerGameplay.h"

#include "app/GameEvents.h"
#include "app/ResolutionManager.h"
#include "app/Util.h"
#include "board/KeyboardPlayCom.h"
#include "core/BlockDraw.h"
#include "core/BlockShapes.h"
#include "engine/base/ActionEase.h"
#include "engine/base/CallFunc.h"
#include "engine/base/DelayTime.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/FadeIn.h"
#include "engine/base/FadeOut.h"
#include "engine/base/MoveTo.h"
#include "engine/base/Random.h"
#include "engine/base/ScaleTo.h"
#include "engine/base/Sequence.h"
#include "engine/base/Spawn.h"
#include "engine/render/Sprite.h"
#include "host/NativeUtils.h"
#include "storage/GameManager.h"
#include "storage/GameSettings.h"
#include "storage/ProgressSave.h"
#include "storage/SettingsCatalogue.h"
#include "storage/TableMatrixStore.h"

#if __has_include("app/LayerLeaf.h")
#include "app/LayerLeaf.h"
#define QBP_HAVE_LAYER_LEAF 1
#endif

#include <algorithm>
#include <string>

namespace {
constexpr int kLeafZ = 1000;
constexpr float kDealGrowDuration = 1.0f;
// As long as the grow time, so an out-of-moves reaction starts when the new blocks have reached
// full size.
constexpr float kDealDelay = 1.0f;
constexpr float kBoardSlideDuration = 0.3f;
constexpr float kHolderSlideDuration = 0.4f;
// The hidden pose is shared: the show slide starts from these values and the hide slide ends on
// them.
constexpr float kBoardHiddenScale = 0.4f;
constexpr float kHolderHiddenY = -400.0f;
constexpr float kHolderBackgroundHiddenY = -190.0f;

namespace settings = storage::settings;

// The save key of the block in `slot`, 0 to 2.
std::string blockKey(int slot) {
    return settings::kBoardBlocks.at(static_cast<std::size_t>(slot)).key();
}

std::unique_ptr<core::TableMatrix> emptyFrame() {
    return core::TableMatrix::createDefaultTableMatrix(core::kFrameRows, core::kFrameColumns);
}

int sharedRandom(int lo, int hi) {
    return engine::Random::randomInt(lo, hi);
}
} // namespace

LayerGameplay::LayerGameplay() = default;
LayerGameplay::~LayerGameplay() = default;

LayerGameplay* LayerGameplay::create() {
    return engine::createAndInit<LayerGameplay>();
}

bool LayerGameplay::init() {
    if (!engine::Layer::init()) return false;
    auto& director = engine::Director::getInstance();
    m_size = director.getVisibleSize();
    m_origin = director.getVisibleOrigin();

    const float scale = ResolutionManager::getInstance()->getScaleRatio();
    if (engine::Sprite* holder =
            Util::createSprite("block_holder", engine::Vec2{m_size.width / 2.0f, kHolderY})) {
        addChild(holder);
        m_holderBackgrounds.push_back(holder);
        const engine::Size own = holder->getContentSize();
        // The height gets 20 units on top of the scaling, not scaled themselves: a sprite 100 high
        // at a ratio of 1.5 becomes 170.
        holder->setContentSize(engine::Size{own.width * scale, own.height * scale + 20.0f});
    }
#ifdef QBP_HAVE_LAYER_LEAF
    if (engine::Node* leaves = LayerLeaf::create()) addChild(leaves, kLeafZ);
#endif

    // The table starts on an empty frame; the playing board and the blocks arrive with
    // reloadClassicGame. Without a table init fails, yet the other methods still check m_table
    // before using it.
    m_table = TableCom::create(emptyFrame());
    if (!m_table) return false;
    m_table->setIsShowNewEffect(storage::readFlag(settings::kShowNewEffect));
    // The table keeps the selected style; board and blocks show their own dealt colours.
    if (!storage::readFlag(settings::kMixedColours))
        m_table->setCellTypeShow(
            static_cast<core::CellColorType>(storage::GameManager::getInstance()->getCellSelected()));
    addComponent(m_table);
    // Keys drive the same drags as the touches; the component hears them before the scene does.
    if (KeyboardPlayCom* keyboard = KeyboardPlayCom::create(m_table)) addComponent(keyboard);
    return true;
}

void LayerGameplay::onEnter() {
    engine::Layer::onEnter();
    if (!m_table) return;
    // Bound through the virtual members, so that a derived layer receives them.
    m_table->setOnAllBlocksInBoard([this](bool boardEmpty) { onPutedAllBlocksInTable(boardEmpty); });
    m_table->setOnOutOfMove([this] { onOutOfMove(); });
    m_table->setOnPlaceBlockInBoard([this](TableCom* table) { onPlaceBlockInBoard(table); });
    // The score callbacks are handed over as they stand at this moment, so they have to be set
    // before the layer enters. The layer's own touch and lose callbacks are looked up when the
    // event happens and may be set later.
    m_table->setOnIncreaseScore(m_onIncreaseScore);
    m_table->setOnIncreaseScoreV2(m_onIncreaseScoreV2);
    m_table->setOnTouchedBlock([this](BlockCom* block) { onTouchOnBlock(block); });
    m_table->setOnTouchEndedBlock([this](BlockCom* block) { onEndTouchOnBlock(block); });
}

// --- the game cycle -----------------------------------------------------------------------------

void LayerGameplay::reloadClassicGame(bool restore) {
    if (!m_table) return;
    // Has to be set before the deal at the end, because push3BlockToTable does nothing in any
    // other mode.
    m_gameMode = core::kGameModeClassic;
    m_table->reset();
    m_table->setCurrentGameMode(core::kGameModeClassic);

    const bool finished = storage::readFlag(settings::kFinishClassicGame);
    std::unique_ptr<core::TableMatrix> board;
    BlockMatrices readyMade;
    if (restore && !finished) {
        board = storage::getTableMatrixFromUserDefault(settings::kBoardGame.key());
        BlockMatrices saved;
        bool anyBlock = false;
        for (int slot = 0; slot < 3; ++slot) {
            // Null results are kept so that the index stays the slot number: if just slot 1 was
            // saved, the list is null, block, null, and slots 0 and 2 come back empty. If nothing
            // was saved, readyMade stays empty and three random blocks are drawn instead.
            saved.push_back(storage::getTableMatrixFromUserDefault(blockKey(slot)));
            anyBlock = anyBlock || saved.back() != nullptr;
        }
        if (anyBlock) readyMade = std::move(saved);
        // A save that no game could have written (a board off its frame, a block that is none of the
        // shapes) is not resumed: the player gets a new game rather than a board drawn from garbage.
        const bool boardValid = !board || BoardCom::isValidBoardMatrix(*board);
        const bool blocksValid = std::all_of(readyMade.begin(), readyMade.end(), [](const auto& block) {
            return !block || BlockCom::isValidBlockMatrix(*block);
        });
        // One bad matrix discards both the board and the blocks, since keeping half of a save
        // would mix two games.
        if (!boardValid || !blocksValid) {
            board.reset();
            readyMade.clear();
        }
    }
    // Reached for a new game, a finished one, a missing board or a rejected save. The score is
    // zeroed here, ahead of the deal, because the deal reads the running score to draw its blocks;
    // clearing the video flag makes one continue possible again.
    if (!board) {
        storage::storeCurrentScore(0);
        storage::storeFlag(settings::kWatchedVideo, false);
        board = BoardCom::createBoardMatrixForDefaultBoard();
    }
    // Whatever was saved before is resumed or replaced now: the game that starts here is the one to
    // restore next time. Cleared before the deal, which marks the game finished again when its blocks
    // fit nowhere.
    storage::storeFlag(settings::kFinishClassicGame, false);
    // The board goes in before the blocks, as the deal checks at once whether they fit on it.
    m_table->addBoard(std::move(board));
    push3BlockToTable(std::move(readyMade));
}

// Slot 1 sits in the middle of the screen, with slots 0 and 2 one scaled spacing to its left and
// right: at a ratio of 1.5, slot 0 is shifted by -1.5 spacings.
engine::Vec2 LayerGameplay::slotCentre(int slot) const {
    const float scale = ResolutionManager::getInstance()->getScaleRatio();
    return engine::Vec2{
        m_size.width / 2.0f + scale * (kSlotSpacing * static_cast<float>(slot) - kSlotSpacing), kHolderY};
}

// Works in two passes: the first gives each slot its matrix, the second places and animates the
// blocks, with the fit check between them because it needs all the new shapes. A slot with an
// entry in readyMade takes it, even a null one; slots past the end of the list are drawn at
// random. One entry therefore means one given block and two random ones.
void LayerGameplay::push3BlockToTable(BlockMatrices readyMade) {
    if (m_gameMode != core::kGameModeClassic || !m_table) return;
    // Placeholder blocks are added when the table has none. Later deals reuse the same components
    // and nodes and swap their matrices, so the shape and colour given here never last beyond this
    // call.
    if (m_table->getBlocks().empty()) {
        for (int slot = 0; slot < 3; ++slot)
            m_table->addBlock(
                BlockCom::createTableMatrixForBlock(core::kBlockHookUpLeft, core::kCellColor1, 0, 0, -1));
    }
    // Read once, so the three draws of a deal are based on the same score.
    const std::int64_t runningScore = storage::readRunningScore();
    auto draw = [](int lo, int hi) { return sharedRandom(lo, hi); };
    const std::vector<BlockCom*> blocks = m_table->getBlocks();
    const int slots = std::min(3, static_cast<int>(blocks.size()));
    for (int slot = 0; slot < slots; ++slot) {
        BlockCom* block = blocks[static_cast<std::size_t>(slot)];
        engine::Node* node = block->getOwner();
        std::unique_ptr<core::TableMatrix> matrix;
        if (slot < static_cast<int>(readyMade.size())) {
            matrix = std::move(readyMade[static_cast<std::size_t>(slot)]);
        } else {
            matrix = core::drawRandomBlock(runningScore, draw);
        }
        // A missing entry, or one without a single cell (a damaged save), is an empty slot.
        const bool empty = !matrix || matrix->countCodesAtLeast(1) == 0;
        // Comes after the emptiness test, so that a null entry still counts as empty while
        // changeMatrix receives a real matrix.
        if (!matrix) matrix = emptyFrame();

        // Also cancels the delayed callback of an earlier deal, which could otherwise report out
        // of moves for blocks that have been replaced.
        node->stopAllActions();
        node->setPosition(engine::Vec2::kZero);
        block->changeMatrix(std::move(matrix));
        // The id picks the save key later, so it has to match the slot.
        block->setId(slot);
        // An empty slot is treated like a block already placed: it is saved as null and does not
        // hold up the next deal.
        block->setIsReadyToRelease(empty);
        engine::Node* renderer = block->getRenderer();
        if (renderer) {
            renderer->stopAllActions(); // a grow still running from the previous deal
            renderer->setScale(0.0f);
        }
    }

    // One reading of the board answers for the three dealt blocks: the dimming, the out-of-moves
    // sequence and the finished mark.
    const std::vector<bool> fits = m_table->checkBlocksFit();
    m_table->showWhichBlocksFit(fits);
    // Looks at the dealt slots alone, which relies on the table returning at least that many
    // answers.
    const bool anyFits = std::find(fits.begin(), fits.begin() + slots, true) != fits.begin() + slots;

    for (int slot = 0; slot < slots; ++slot) {
        BlockCom* block = blocks[static_cast<std::size_t>(slot)];
        engine::Node* node = block->getOwner();
        engine::Node* renderer = block->getRenderer();
        // The renderer may sit off its node's origin, so its offset is subtracted to put the drawn
        // block on the slot centre. With the renderer at (10, -20), the node goes 10 units left of
        // the centre and 20 above it.
        const engine::Vec2 start =
            slotCentre(slot) - (renderer ? renderer->getPosition() : engine::Vec2::kZero);
        node->setPosition(start);
        block->setStartPosOwner(start);

        if (renderer)
            renderer->runAction(engine::EaseExponentialOut::create(
                engine::ScaleTo::create(kDealGrowDuration, TableCom::kHolderScale)));
        // One slot carries the callback, so that out of moves is reported once per deal and not
        // three times. The answer is captured now and not worked out again when the delay ends.
        if (slot == 2) {
            node->runAction(engine::Sequence::create(engine::DelayTime::create(kDealDelay),
                                                     engine::CallFunc::create([this, anyFits] {
                                                         if (!anyFits) onOutOfMove();
                                                     })));
        } else {
            node->runAction(engine::DelayTime::create(kDealDelay));
        }
    }
    saveBoardAndBlocksToUserDefaultClassicMode(m_table);
    // Stored right away, while the visible reaction waits for the delay: a restore from here on
    // finds the game finished and starts a new board.
    storeFinishedWhenOutOfMoves(fits);
    m_table->setEnableTouchEventBlocks(anyFits);
}

void LayerGameplay::onPutedAllBlocksInTable(bool /*boardEmpty*/) {
    // An empty list makes every slot a random draw.
    if (m_gameMode == core::kGameModeClassic) push3BlockToTable({});
}

void LayerGameplay::onPlaceBlockInBoard(TableCom* table) {
    if (!table || table->checkAllBlocksAlreadyRelease()) return; // the deal that follows saves
    // The flag is updated first, so that the save requested by the next call comes after it.
    checkOutOfMoveGameAndStoreToLocal();
    saveBoardAndBlocksToUserDefaultClassicMode(table);
}

void LayerGameplay::saveBoardAndBlocksToUserDefaultClassicMode(TableCom* table) {
    if (m_gameMode != core::kGameModeClassic || !table) return;
    if (BoardCom* board = table->getBoard())
        storage::storingTableMatrixToUserDefault(board->getMatrix(), settings::kBoardGame.key());
    // A placed block still has its component and matrix, so null is passed in its place to keep it
    // from being stored as waiting in the holder. The key follows the block's id, not its position
    // in the list.
    for (BlockCom* block : table->getBlocks())
        storage::storingTableMatrixToUserDefault(block->getIsReadyToRelease() ? nullptr : block->getMatrix(),
                                                 blockKey(block->getId()));
    // After every accepted drop and every deal the game reaches disk shortly (coalesced, off the frame).
    storage::saveProgress();
}

void LayerGameplay::checkOutOfMoveGameAndStoreToLocal() {
    if (m_gameMode != core::kGameModeClassic || !m_table) return;
    // The drop has changed the board, so the answers from the deal no longer hold and are computed
    // afresh.
    storeFinishedWhenOutOfMoves(m_table->checkBlocksFit());
}

void LayerGameplay::storeFinishedWhenOutOfMoves(const std::vector<bool>& fits) {
    if (m_gameMode != core::kGameModeClassic || !m_table) return;
    const bool anyFits = std::find(fits.begin(), fits.end(), true) != fits.end();
    // When all blocks are placed nothing fits either, but that leads to a new deal and not to an
    // end. This method just sets the flag; clearing it is left to reloadClassicGame and
    // continueAfterVideo.
    if (!anyFits && !m_table->checkAllBlocksAlreadyRelease())
        storage::storeFlag(settings::kFinishClassicGame, true);
}

// --- out of moves -------------------------------------------------------------------------------

void LayerGameplay::onOutOfMove() {
    GameEvents::reportOutOfMoves();
    const bool watched = storage::readFlag(settings::kWatchedVideo);
    // A game can be continued once: continueAfterVideo sets the watched flag and a new board
    // clears it.
    const bool canContinue = !watched && NativeUtils::isRewardVideoAdsLoaded();
    if (!NativeUtils::isRewardVideoAdsLoaded()) NativeUtils::showRewardVideoAds();
    // The offer is made last in the condition, so it is skipped when continuing is not possible.
    // Once it is accepted, the next step belongs to whichever of the two callbacks gets called;
    // otherwise the game ends here.
    if (canContinue && offerContinue([this] { continueAfterVideo(); }, [this] { runGameOverSequence(); }))
        return;
    runGameOverSequence();
}

// False means nobody is listening, which tells the caller to end the game itself. True means the
// handler got both callbacks, not that the player agreed. They refer to this layer, so they must
// not be called after it is gone.
bool LayerGameplay::offerContinue(const std::function<void()>& onContinue,
                                  const std::function<void()>& onDecline) {
    if (!m_onOfferContinue) return false;
    m_onOfferContinue(onContinue, onDecline);
    return true;
}

void LayerGameplay::continueAfterVideo() {
    // Both flags are written before the deal, because the deal marks the game finished again if
    // none of its blocks fit. Board and score are left alone, so play goes on from the same
    // position.
    storage::storeFlag(settings::kFinishClassicGame, false);
    storage::storeFlag(settings::kWatchedVideo, true);
    if (!m_table) return;
    m_table->resetBlocks();
    BlockMatrices readyMade;
    readyMade.push_back(BlockCom::createTableMatrixForBlock(
        core::kBlockSingle, static_cast<core::CellColorType>(Util::randomCell()), 0, 0, -1));
    // The list has one entry, so slot 0 gets the block made above and slots 1 and 2 are drawn at
    // random.
    push3BlockToTable(std::move(readyMade));
}

void LayerGameplay::runGameOverSequence() {
    // Shared by both paths below. Graying is marked as over before the lose handler runs, while
    // events come back on after it, so the handler itself still runs with input off.
    auto finish = [this] {
        m_isGraying = false;
        if (m_onGameLose) m_onGameLose(nullptr);
        engine::Director::getInstance().getEventDispatcher().setEnabled(true);
    };
    // No touch or key reaches the game while the board greys.
    engine::Director::getInstance().getEventDispatcher().setEnabled(false);
    m_isGraying = true;
    BoardCom* board = m_table ? m_table->getBoard() : nullptr;
    if (board && board->getOwner()) {
        board->grayAllAvailableCell(finish);
    } else {
        finish();
    }
}

// --- touches ------------------------------------------------------------------------------------

void LayerGameplay::onTouchOnBlock(BlockCom* /*block*/) {
    // Listeners learn that a touch began but get null in place of the block, so they must not use
    // the argument. The end of a touch is passed on the same way.
    if (m_onTouchBeganBlock) m_onTouchBeganBlock(nullptr);
}

void LayerGameplay::onEndTouchOnBlock(BlockCom* /*block*/) {
    if (m_onTouchEndBlock) m_onTouchEndBlock(nullptr);
}

// --- slides -------------------------------------------------------------------------------------

void LayerGameplay::runAnimationShow(std::function<void()> callback) {
    engine::Node* boardNode = m_table && m_table->getBoard() ? m_table->getBoard()->getOwner() : nullptr;
    if (boardNode) {
        // The starting pose is set outright, so the slide looks the same wherever an earlier one
        // left the board.
        boardNode->setOpacity(0);
        boardNode->setScale(kBoardHiddenScale);
        boardNode->runAction(engine::Sequence::create(
            engine::Spawn::create(
                engine::EaseBackOut::create(engine::ScaleTo::create(kBoardSlideDuration, 1.0f)),
                engine::FadeIn::create(kBoardSlideDuration)),
            engine::CallFunc::create([callback = std::move(callback)] {
                if (callback) callback();
            })));
    } else if (callback) {
        callback();
    }
    if (engine::Node* holder = m_table ? m_table->getHolderNode() : nullptr) {
        holder->setPosition(engine::Vec2{0.0f, kHolderHiddenY});
        holder->runAction(
            engine::EaseBackOut::create(engine::MoveTo::create(kHolderSlideDuration, engine::Vec2::kZero)));
    }
    // The backgrounds are children of the layer and not of the holder node, so they need a slide
    // of their own, timed like the holder's.
    for (engine::Sprite* background : m_holderBackgrounds) {
        background->setPosition(engine::Vec2{m_size.width / 2.0f, kHolderBackgroundHiddenY});
        background->runAction(engine::EaseBackOut::create(
            engine::MoveTo::create(kHolderSlideDuration, engine::Vec2{m_size.width / 2.0f, kHolderY})));
    }
}

void LayerGameplay::runAimationHide(std::function<void()> callback) {
    engine::Node* boardNode = m_table && m_table->getBoard() ? m_table->getBoard()->getOwner() : nullptr;
    if (boardNode) {
        // Jumps to the fully shown pose first, which cuts short the look of a show slide still in
        // progress.
        boardNode->setOpacity(255);
        boardNode->setScale(1.0f);
        boardNode->runAction(engine::Sequence::create(
            engine::Spawn::create(
                engine::EaseBackIn::create(engine::ScaleTo::create(kBoardSlideDuration, kBoardHiddenScale)),
                engine::FadeOut::create(kBoardSlideDuration)),
            engine::CallFunc::create([callback = std::move(callback)] {
                if (callback) callback();
            })));
    } else if (callback) {
        callback();
    }
    if (engine::Node* holder = m_table ? m_table->getHolderNode() : nullptr) {
        holder->setPosition(engine::Vec2::kZero);
        holder->runAction(engine::EaseBackIn::create(
            engine::MoveTo::create(kHolderSlideDuration, engine::Vec2{0.0f, kHolderHiddenY})));
    }
    for (engine::Sprite* background : m_holderBackgrounds) {
        background->setPosition(engine::Vec2{m_size.width / 2.0f, kHolderY});
        background->runAction(engine::EaseBackIn::create(engine::MoveTo::create(
            kHolderSlideDuration, engine::Vec2{m_size.width / 2.0f, kHolderBackgroundHiddenY})));
    }
}

// --- callbacks ----------------------------------------------------------------------------------

LayerGameplay::ScoreCallback LayerGameplay::getOnIncreaseScore() const {
    return m_onIncreaseScore;
}
void LayerGameplay::setOnIncreaseScore(ScoreCallback callback) {
    // Stores the callback in the layer alone; the table receives it in onEnter, so a change made
    // after that has no effect until the layer enters again.
    m_onIncreaseScore = std::move(callback);
}
LayerGameplay::ScoreV2Callback LayerGameplay::getOnIncreaseScoreV2() const {
    return m_onIncreaseScoreV2;
}
void LayerGameplay::setOnIncreaseScoreV2(ScoreV2Callback callback) {
    // Follows the same rule as the other score callback: set it before the layer enters.
    m_onIncreaseScoreV2 = std::move(callback);
}
LayerGameplay::EventCallback LayerGameplay::getOnGameWin() const {
    return m_onGameWin;
}
void LayerGameplay::setOnGameWin(EventCallback callback) {
    m_onGameWin = std::move(callback);
}
LayerGameplay::EventCallback LayerGameplay::getOnGameLose() const {
    return m_onGameLose;
}
void LayerGameplay::setOnGameLose(EventCallback callback) {
    // Read when the game over sequence finishes, so it can be replaced at any time before that; an
    // empty callback is skipped.
    m_onGameLose = std::move(callback);
}
LayerGameplay::EventCallback LayerGameplay::getOnTouchBeganBlock() const {
    return m_onTouchBeganBlock;
}
void LayerGameplay::setOnTouchBeganBlock(EventCallback callback) {
    m_onTouchBeganBlock = std::move(callback);
}
LayerGameplay::EventCallback LayerGameplay::getOnTouchEndBlock() const {
    return m_onTouchEndBlock;
}
void LayerGameplay::setOnTouchEndBlock(EventCallback callback) {
    // Takes effect from the next touch end, as the layer checks this member on each event.
    m_onTouchEndBlock = std::move(callback);
}
