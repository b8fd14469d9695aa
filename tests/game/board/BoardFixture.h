// A small world for the board tests: a fresh engine run by the headless driver (640 × 1136 design
// units, cell 72, recording audio), a settings store in the test's own temporary directory,
// stand-in cell pictures, and a running scene holding one classic game layer. Time only moves
// through advance(); touches go through the engine's event dispatcher, as a player's fingers do.
#pragma once

#include "app/ResolutionManager.h"
#include "app/SoundManager.h"
#include "board/LayerGameplay.h"
#include "core/BlockShapes.h"
#include "core/TableMatrix.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/FileUtils.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/Random.h"
#include "engine/base/ResolutionPolicy.h"
#include "engine/base/Scene.h"
#include "engine/base/Singleton.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/headless/RecordingAudioBackend.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "storage/GameManager.h"
#include "storage/UserDefaultEnc.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace boardtest {

inline constexpr float kCell = 72.0f;
inline constexpr float kWidth = 640.0f;
inline constexpr float kHeight = 1136.0f;
inline constexpr float kFrame = 1.0f / 60.0f;

// A board picture drawn top row first: '.' an empty position, '1'..'6' a cell of that colour. Row
// strings map to board rows 13 down to 6 of the table frame.
inline std::unique_ptr<core::TableMatrix> boardFromArt(const std::vector<std::string>& art) {
    auto board = core::createBoardMatrixForDefaultBoard();
    for (std::size_t i = 0; i < art.size(); ++i) {
        const int row = core::kDefaultBoardLastRow - static_cast<int>(i);
        for (int col = 0; col < 8 && col < static_cast<int>(art[i].size()); ++col) {
            const char c = art[i][static_cast<std::size_t>(col)];
            if (c >= '1' && c <= '6') board->set(row, col, static_cast<core::CellCode>(c - '0' + 1));
        }
    }
    return board;
}

inline std::string text(const core::TableMatrix& matrix) {
    return core::TableMatrix::convertMatrixToString(matrix.getRows());
}

inline std::string blockText(core::BlockDefaulType type, core::CellColorType colour = core::kCellColor3) {
    return text(*core::createTableMatrixForBlock(type, colour, 0, 0, -1));
}

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("qbp_board_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        engine::FileUtils::getInstance().setWritablePath(m_dir.string());
        freshStores();

        startEngine();
        ResolutionManager::getInstance()->setStandarResolution(
            engine::Size{ResolutionManager::kStandardWidth, ResolutionManager::kStandardHeight},
            engine::Size{kWidth, kHeight});
        engine::Random::seed(20261223);
        addStandInPictures();
    }

    void TearDown() override {
        m_driver.reset();
        removeStandInPictures();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    void startEngine() {
        engine::HeadlessDriver::Config config;
        config.framePixels = engine::Size{kWidth, kHeight};
        config.designSize = engine::Size{kWidth, kHeight};
        config.timeStep = kFrame;
        m_driver.reset();
        m_driver = std::make_unique<engine::HeadlessDriver>(config);
    }

    // Forgets every in-memory store; what was written out stays on disk (a restart of the program).
    static void freshStores() {
        engine::dropProcessStores();
    }

    // Cell, tile, frame and holder pictures of the real sizes, so that the board looks the same to
    // the code whether or not the sprite sheets were built. The frame cache outlives the test (a
    // fresh start keeps loaded pictures), and a sheet loaded later keeps a name it finds taken: the
    // stand-ins go at the end of the test, or the next game screen in this process would draw its
    // board with them.
    void addStandInPictures() {
        auto* cache = engine::SpriteFrameCache::getInstance();
        auto add = [this, cache](const std::string& name, int w, int h) {
            if (cache->hasSpriteFrame(name)) return;
            engine::Texture2D* texture = engine::Texture2D::createSolid(200, 160, 90, 255);
            cache->addSpriteFrame(
                engine::SpriteFrame::create(texture, engine::PixelRect{0, 0, 1, 1}, false, 0, 0, w, h, 1.0f),
                name);
            m_standIns.push_back(name);
        };
        for (int k = 0; k < 6; ++k)
            add("block_" + std::to_string(k), 70, 70);
        add("board_game", 576, 576);
        add("block_board_2.png", 70, 70);
        add("block_holder", 620, 170);
    }

    void removeStandInPictures() {
        for (const std::string& name : m_standIns)
            engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
        m_standIns.clear();
    }

    // A scene with a classic game layer that reports its scores into this fixture and keeps the
    // running score in the store, as the gameplay scene does; then the game starts and slides in.
    void boot(bool restore = true) {
        m_scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(m_scene);
        m_layer = LayerGameplay::create();
        ASSERT_NE(m_layer, nullptr);
        m_layer->setOnIncreaseScore([this](int score) { m_scores.push_back(score); });
        m_layer->setOnIncreaseScoreV2([this](int lines, int cells, const engine::Vec2& where) {
            m_scoresV2.push_back({lines, cells, where});
            m_runningScore += lines + cells;
            storage::UserDefaultEnc::getInstance()->setStringForKey("key_current_score",
                                                                    std::to_string(m_runningScore));
        });
        m_layer->setOnGameLose([this](engine::EventCustom*) { ++m_loses; });
        m_layer->setOnTouchBeganBlock([this](engine::EventCustom*) { ++m_touchBegan; });
        m_layer->setOnTouchEndBlock([this](engine::EventCustom*) { ++m_touchEnded; });
        m_scene->addChild(m_layer, 2);
        m_runningScore = std::stol(settings().getStringForKey("key_current_score", "0"));
        m_layer->reloadClassicGame(restore);
        if (restore)
            m_runningScore = std::stol(settings().getStringForKey("key_current_score", "0"));
        else
            m_runningScore = 0;
        m_layer->runAnimationShow({});
        advance(1.2f);
    }

    // The program closes: the store is written out, everything in memory is dropped.
    void shutDown() {
        storage::UserDefaultEnc::getInstance()->storingAllStringMap();
        engine::KeyValueStore::getInstance().flush();
        m_driver.reset();
        m_layer = nullptr;
        m_scene = nullptr;
        freshStores();
        startEngine();
        addStandInPictures();
    }

    // A saved game to resume: board art, block matrices (empty text for an empty slot), score.
    static void saveGame(const std::vector<std::string>& art, const std::vector<std::string>& blocks,
                         int score = 0) {
        auto& store = settings();
        store.setStringForKey("key_board_game", text(*boardFromArt(art)));
        for (std::size_t slot = 0; slot < 3; ++slot)
            store.setStringForKey("key_board_block_" + std::to_string(slot),
                                  slot < blocks.size() ? blocks[slot] : "");
        store.setStringForKey("key_current_score", std::to_string(score));
        store.setBoolForKey("key_finish_classic_game", false);
    }

    static storage::UserDefaultEnc& settings() { return *storage::UserDefaultEnc::getInstance(); }

    void advance(float seconds) { m_driver->advanceSeconds(seconds); }

    static engine::EventDispatcher& dispatcher() {
        return engine::Director::getInstance().getEventDispatcher();
    }
    void touchDown(int id, const engine::Vec2& at) { m_driver->touchDown(at, id); }
    void touchMove(int id, const engine::Vec2& at) { m_driver->touchMove(at, id); }
    void touchUp(int id, const engine::Vec2& at) { m_driver->touchUp(at, id); }
    void touchCancel(int id) { m_driver->touchCancel(id); }

    TableCom* table() const { return m_layer->getTable(); }
    BoardCom* board() const { return table()->getBoard(); }
    BlockCom* block(int slot) const { return table()->getBlocks().at(static_cast<std::size_t>(slot)); }

    // Picks up the block of `slot` with finger `id` and leaves it held at offset (dx columns, dy rows).
    engine::Vec2 pickUpAndMove(int slot, int dx, int dy, int id = 1) {
        const engine::Vec2 start = m_layer->slotCentre(slot);
        touchDown(id, start);
        advance(0.1f);
        const engine::Vec2 node = block(slot)->getOwner()->getPosition();
        const engine::Vec2 finger = start + (engine::Vec2{dx * kCell, dy * kCell} - node);
        touchMove(id, finger);
        advance(kFrame);
        return finger;
    }

    // Drags the block of `slot` to offset (dx, dy) and lets go.
    void drop(int slot, int dx, int dy, int id = 1) {
        const engine::Vec2 finger = pickUpAndMove(slot, dx, dy, id);
        touchUp(id, finger);
        advance(kFrame);
    }

    int playedCount(const std::string& path) const {
        const auto& plays = m_driver->audio().getPlays();
        return static_cast<int>(
            std::count_if(plays.begin(), plays.end(), [&](const auto& play) { return play.path == path; }));
    }
    std::size_t playedTotal() const { return m_driver->audio().getPlays().size(); }

    struct ScoreV2 {
        int lines;
        int cells;
        engine::Vec2 where;
    };

    std::filesystem::path m_dir;
    std::vector<std::string> m_standIns; // names of the stand-in pictures this test added
    std::unique_ptr<engine::HeadlessDriver> m_driver;
    engine::Scene* m_scene = nullptr;
    LayerGameplay* m_layer = nullptr;
    std::vector<int> m_scores;
    std::vector<ScoreV2> m_scoresV2;
    long m_runningScore = 0;
    int m_loses = 0;
    int m_touchBegan = 0;
    int m_touchEnded = 0;
};

} // namespace boardtest
