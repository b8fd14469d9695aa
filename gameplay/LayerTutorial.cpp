/*
 * Leads the classic game layer through two scripted moves and then hands it over to the ordinary
 * game. gotoStep is the centre: for the second move and the finish it fades the old table out, and
 * the callback at the end of the fade sets up board, blocks and pointing hand, or reloads the
 * classic game. Placing a block is what calls gotoStep again. Until the finish, the overridden
 * game operations hold back dealing, saving and game over, and m_transition keeps the hand away
 * while the table is being swapped.
 */
#include "gameplay/LayerTutorial.h"

#include "app/ResolutionManager.h"
#include "app/Util.h"
#include "board/CellCom.h"
#include "core/BlockShapes.h"
#include "engine/base/ActionEase.h"
#include "engine/base/CallFunc.h"
#include "engine/base/DelayTime.h"
#include "engine/base/Director.h"
#include "engine/base/FadeIn.h"
#include "engine/base/FadeOut.h"
#include "engine/base/MoveTo.h"
#include "engine/base/Random.h"
#include "engine/base/RepeatForever.h"
#include "engine/base/ScaleTo.h"
#include "engine/base/Sequence.h"
#include "engine/base/Spawn.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "gameplay/TutorialBoards.h"
#include "storage/GameSettings.h"
#include "storage/ProgressSave.h"
#include "storage/SettingsCatalogue.h"
#include "storage/TableMatrixStore.h"

#include <string>

namespace {

constexpr const char* kTitleFont = "fonts/font_02-export2x.fnt";
constexpr float kTitleSize = 18.0f;
constexpr float kTitleBelowTop = 120.0f;
constexpr int kHandZ = 5;
constexpr int kHandSpriteZ = 2;
constexpr std::uint8_t kGhostOpacity = 160;
// The hand's cycle: it rises from below the key block into it, then carries the ghost to the gap.
constexpr float kHandRise = 150.0f;
// One cycle takes 0.6 + 0.8 + 0.8 + 0.8 = 3.0 seconds; the fade-in runs beside the 0.6 of the
// reach and adds nothing.
constexpr float kHandFadeIn = 0.3f;
constexpr float kHandReach = 0.6f;
constexpr float kHandPause = 0.8f;
constexpr float kHandCarry = 0.8f;
constexpr float kHandFadeOut = 0.8f;

float cellSize() {
    return ResolutionManager::getInstance()->getCellSize();
}

engine::Vec2 toVec(const tutorial::KeyPlace& place) {
    return engine::Vec2{static_cast<float>(place.column), static_cast<float>(place.row)};
}

} // namespace

LayerTutorial* LayerTutorial::create() {
    return engine::createAndInit<LayerTutorial>();
}

bool LayerTutorial::init() {
    if (!LayerGameplay::init()) return false;
    m_title = Util::createLabel(m_origin + engine::Vec2{m_size.width / 2, m_size.height - kTitleBelowTop},
                                kTitleFont, "TUTORIAL", kTitleSize);
    if (m_title != nullptr) {
        m_title->setName(kTitleName);
        addChild(m_title);
    }
    return true;
}

void LayerTutorial::onEnter() {
    LayerGameplay::onEnter();
}

// --- steps --------------------------------------------------------------------------------------

void LayerTutorial::gotoStep(TutorialStep step) {
    hideHand();
    // Set before the fade starts, so that a touch ending meanwhile cannot bring the hand back
    // through onEndTouchOnBlock and setupHand while the old table is leaving.
    if (step == kTutorialStepSecond || step == kTutorialStepFinished) m_transition = true;
    if (step == kTutorialStepFinished) {
        // Only the second move leads to the finish; the step stays 2 until the classic game runs.
        if (m_currentStep == kTutorialStepSecond) {
            // Written now rather than after the fade, so that saveProgress below follows both the
            // game and the step, and runFinish finds the game to load. A replay skips it and keeps
            // the player's own game.
            if (!storage::isTutorialFinished()) createNewBoardInFinishStep();
            fadeOutTable([this] { runFinish(); });
        }
    } else {
        m_currentStep = step;
        setGameMode(core::kGameModeClassic);
        if (m_table) m_table->setCurrentGameMode(core::kGameModeClassic);
        if (step == kTutorialStepFirst) {
            m_transition = false;
            setupBoard();
            setupBlocks();
            setupHand();
        } else if (step == kTutorialStepSecond) {
            // The order counts: setupHand returns at once while m_transition is set, and it reads
            // the blocks that setupBlocks deals, so it comes after both.
            fadeOutTable([this] {
                m_transition = false;
                if (m_table) m_table->reset();
                setupBoard();
                setupBlocks();
                setupHand();
                fadeInTable();
            });
        }
    }
    // Once finished the tutorial never moves the stored step back: a replay leaves it at 3.
    if (!storage::isTutorialFinished()) {
        storage::storeTutorialStep(step);
        // The step reached (and on the finish the prepared game) reaches disk shortly, like a move.
        storage::saveProgress();
    }
}

void LayerTutorial::runFinish() {
    if (m_title != nullptr) m_title->runAction(engine::FadeOut::create(kFadeDuration));
    // Set before the reload, because the overrides at the end stay silent while the step is
    // scripted and would hold back a deal or a save.
    m_currentStep = kTutorialStepFinished;
    // The game just prepared on a first run, or the player's own one when the tutorial is replayed.
    reloadClassicGame(true);
    if (m_onFinished) m_onFinished();
    fadeInTable();
}

engine::Node* LayerTutorial::boardNode() const {
    return m_table && m_table->getBoard() ? m_table->getBoard()->getOwner() : nullptr;
}

// `then` runs after kFadeDelay + kFadeDuration either way: as the last action of the board's fade,
// or on the layer itself when there is no board to fade.
void LayerTutorial::fadeOutTable(std::function<void()> then) {
    if (engine::Node* board = boardNode()) {
        board->runAction(engine::Sequence::create(
            engine::DelayTime::create(kFadeDelay), engine::FadeOut::create(kFadeDuration),
            engine::CallFunc::create([then = std::move(then)] { then(); })));
    } else {
        runAction(engine::Sequence::create(engine::DelayTime::create(kFadeDelay + kFadeDuration),
                                           engine::CallFunc::create([then = std::move(then)] { then(); })));
    }
    for (engine::Sprite* background : m_holderBackgrounds)
        background->runAction(engine::Sequence::create(engine::DelayTime::create(kFadeDelay),
                                                       engine::FadeOut::create(kFadeDuration)));
    if (!m_table) return;
    for (BlockCom* block : m_table->getBlocks()) {
        if (engine::Node* renderer = block->getRenderer())
            renderer->runAction(engine::EaseCircleOut::create(engine::ScaleTo::create(kFadeDuration, 0.0f)));
    }
}

void LayerTutorial::fadeInTable() {
    if (engine::Node* board = boardNode()) {
        // The board may be a new one made since the fade-out, so it is set unseen first; the
        // backgrounds are taken as fadeOutTable left them.
        board->setOpacity(0);
        board->runAction(engine::FadeIn::create(kFadeDuration));
    }
    for (engine::Sprite* background : m_holderBackgrounds)
        background->runAction(engine::FadeIn::create(kFadeDuration));
}

void LayerTutorial::setupBoard() {
    if (!m_table || !isScriptedStep() || m_currentStep == kTutorialStepNone) return;
    m_table->addBoard(tutorial::makeStepBoard(m_currentStep, [] { return Util::randomCell(); }));
}

// Deals the key block in its slot and random shapes in the other two: with key 1, slots 0 and 2
// are random. The colour is drawn anew for each block.
void LayerTutorial::setupBlocks() {
    if (!m_table || !isScriptedStep() || m_currentStep == kTutorialStepNone) return;
    const int key = tutorial::keySlot(m_currentStep);
    BlockMatrices blocks;
    for (int slot = 0; slot < 3; ++slot) {
        const auto shape = slot == key ? tutorial::keyShape(m_currentStep)
                                       : static_cast<core::BlockDefaulType>(engine::Random::randomInt(
                                             core::kFirstBlockType, core::kLastBlockType));
        blocks.push_back(BlockCom::createTableMatrixForBlock(
            shape, static_cast<core::CellColorType>(Util::randomCell()), 0, 0, -1));
    }
    // The classic deal itself, not this layer's, which deals nothing before the finish.
    LayerGameplay::push3BlockToTable(std::move(blocks));
    // After the deal: a block that takes a new matrix forgets its hint.
    for (BlockCom* block : m_table->getBlocks()) {
        // The id is taken for the slot number here, while setupHand finds the same block by its
        // position in the list, so the two numberings must agree.
        if (block->getId() == key) {
            // onPlaceBlockInBoard moves on after any placement without asking where, so the limit
            // to the hinted place has to be laid on the block here.
            block->setIsOnlyAvailableInHintAddition(true);
            block->setHintAddtion(toVec(tutorial::keyPlace(m_currentStep)));
        } else {
            block->setIsReadyToRelease(true);
            block->blurRenderer(true);
        }
    }
    m_table->setEnableTouchEventBlocks(true);
}

// --- the hand -----------------------------------------------------------------------------------

void LayerTutorial::hideHand() {
    if (m_hand == nullptr) return;
    m_hand->stopAllActions();
    m_hand->setVisible(false);
}

void LayerTutorial::setupHand() {
    if (m_transition || !m_table || !isScriptedStep() || m_currentStep == kTutorialStepNone) return;
    const int key = tutorial::keySlot(m_currentStep);
    const auto& blocks = m_table->getBlocks();
    if (key >= static_cast<int>(blocks.size())) return;
    BlockCom* block = blocks[static_cast<std::size_t>(key)];
    engine::Node* holder = m_table->getHolderNode();
    if (holder == nullptr || block->getRenderer() == nullptr) return;

    if (m_hand == nullptr) {
        m_hand = engine::Node::create();
        m_hand->setName(kHandName);
        m_hand->setCascadeOpacityEnabled(true);
        addChild(m_hand, kHandZ);
        if (engine::Sprite* pointer = Util::createSprite("hand_pointer")) {
            pointer->setScale(2.0f);
            pointer->setAnchorPoint(engine::Vec2{0.0f, 1.0f});
            m_hand->addChild(pointer, kHandSpriteZ);
        }
    }
    m_hand->stopAllActions();
    m_hand->removeChildByTag(kGhostTag);
    m_hand->setVisible(true);

    // The ghost shows the key block at board size, centred on the finger.
    const float cell = cellSize();
    // The ghost is a straight bar of four, lying in the first step and upright in the second; this
    // has to match tutorial::keyShape, which is not consulted for it.
    const bool horizontal = m_currentStep == kTutorialStepFirst;
    engine::Node* ghost = engine::Node::create();
    ghost->setTag(kGhostTag);
    ghost->setCascadeOpacityEnabled(true);
    ghost->setOpacity(kGhostOpacity);
    // The ghost looks like the block: in the style in use when there is one.
    const core::CellColorType shown = block->getCellTypeShow();
    const std::string frame =
        CellCom::frameNameFor(shown != core::kCellColorNone ? shown : block->getRepresentCellType());
    const float scale = ResolutionManager::getInstance()->getScaleRatio();
    for (int k = 0; k < 4; ++k) {
        engine::Sprite* square = Util::createSprite(frame);
        if (square == nullptr) continue;
        // For a cell of 80 the squares lie at -120, -40, 40 and 120, so the bar is centred on the
        // hand's origin.
        const float along = (static_cast<float>(k) - 1.5f) * cell;
        square->setScale(scale);
        square->setPosition(horizontal ? engine::Vec2{along, 0.0f} : engine::Vec2{0.0f, along});
        ghost->addChild(square);
    }
    m_hand->addChild(ghost);

    // From the block in its slot to where its renderer lies once the block sits in the gap.
    const engine::Vec2 renderer = block->getRenderer()->getPosition();
    const tutorial::KeyPlace place = tutorial::keyPlace(m_currentStep);
    // Uses the block's home slot rather than its present position, so the path is right even if
    // the block has not returned from a drag.
    const engine::Vec2 start =
        convertToNodeSpace(holder->convertToWorldSpace(block->getStartPosOwner() + renderer));
    // The gap is counted in cells from the holder's origin: column 3, row 2 and a cell of 80 add
    // (240, 160) to the renderer's position.
    const engine::Vec2 end = convertToNodeSpace(
        holder->convertToWorldSpace(renderer + engine::Vec2{static_cast<float>(place.column) * cell,
                                                            static_cast<float>(place.row) * cell}));

    engine::Node* hand = m_hand;
    const engine::Vec2 below = start - engine::Vec2{0.0f, kHandRise};
    // The ghost is looked up by tag on each call, because setupHand removes the old one and puts
    // in another.
    auto setGhostVisible = [hand](bool visible) {
        if (engine::Node* shown = hand->getChildByTag(kGhostTag)) shown->setVisible(visible);
    };
    // Each cycle starts below the block, unseen and without the ghost; so does the first frame.
    auto restart = [hand, below, setGhostVisible] {
        hand->setPosition(below);
        hand->setScale(1.0f);
        hand->setOpacity(0);
        setGhostVisible(false);
    };
    restart();
    // MoveTo goes to fixed points, so each round needs restart first; without it the next round
    // would begin at the gap. The cycle runs until stopAllActions ends it.
    m_hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create(restart),
        engine::Spawn::create(engine::FadeIn::create(kHandFadeIn), engine::MoveTo::create(kHandReach, start)),
        engine::CallFunc::create([setGhostVisible] { setGhostVisible(true); }),
        engine::DelayTime::create(kHandPause), engine::MoveTo::create(kHandCarry, end),
        engine::FadeOut::create(kHandFadeOut))));
}

// --- the prepared first game --------------------------------------------------------------------

void LayerTutorial::createNewBoardInFinishStep() {
    namespace settings = storage::settings;
    const auto board = tutorial::makeFinishBoard();
    storage::storingTableMatrixToUserDefault(board.get(), settings::kBoardGame.key());
    for (const auto& key : settings::kBoardBlocks) {
        const auto block = BlockCom::createTableMatrixForBlock(
            tutorial::kFinishBlockShape, static_cast<core::CellColorType>(Util::randomCell()), 0, 0, -1);
        storage::storingTableMatrixToUserDefault(block.get(), key.key());
    }
    // The score and both flags must go with the new board, or the reload could pair it with those
    // of an earlier game.
    storage::storeCurrentScore(0);
    storage::storeFlag(settings::kFinishClassicGame, false);
    storage::storeFlag(settings::kWatchedVideo, false);
}

// --- the game layer's operations: scripted before the finish, classic after it ------------------

void LayerTutorial::onTouchOnBlock(BlockCom* block) {
    LayerGameplay::onTouchOnBlock(block);
    if (isScriptedStep()) hideHand();
}

void LayerTutorial::onEndTouchOnBlock(BlockCom* block) {
    // The base goes first because it may place the block and so change the step; setupHand then
    // judges by the new state.
    LayerGameplay::onEndTouchOnBlock(block);
    if (isScriptedStep()) setupHand();
}

void LayerTutorial::push3BlockToTable(BlockMatrices readyMade) {
    // Without this the classic layer could deal over the scripted blocks; setupBlocks gets past it
    // by naming the base method outright.
    if (!isScriptedStep()) LayerGameplay::push3BlockToTable(std::move(readyMade));
}

void LayerTutorial::onOutOfMove() {
    if (!isScriptedStep()) LayerGameplay::onOutOfMove();
}

void LayerTutorial::onPutedAllBlocksInTable(bool boardEmpty) {
    if (!isScriptedStep()) LayerGameplay::onPutedAllBlocksInTable(boardEmpty);
}

void LayerTutorial::onPlaceBlockInBoard(TableCom* table) {
    if (isScriptedStep()) {
        gotoStep(static_cast<TutorialStep>(m_currentStep + 1));
        return;
    }
    LayerGameplay::onPlaceBlockInBoard(table);
}

void LayerTutorial::saveBoardAndBlocksToUserDefaultClassicMode(TableCom* table) {
    // A scripted board saved here would overwrite the player's own game, which a replay loads
    // again at the finish.
    if (!isScriptedStep()) LayerGameplay::saveBoardAndBlocksToUserDefaultClassicMode(table);
}

void LayerTutorial::checkOutOfMoveGameAndStoreToLocal() {
    if (!isScriptedStep()) LayerGameplay::checkOutOfMoveGameAndStoreToLocal();
}

// As with the saves above, a scripted board must not mark the stored classic game as finished.
void LayerTutorial::storeFinishedWhenOutOfMoves(const std::vector<bool>& fits) {
    if (!isScriptedStep()) LayerGameplay::storeFinishedWhenOutOfMoves(fits);
}
