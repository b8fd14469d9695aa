// SavedGameBench: a running classic game for the benchmarks of the table, on the headless driver with
// a 640 × 1136 window and a store in its own temporary directory. The board and the three held blocks
// are written to the store as a saved game and the layer reloads them, as a returning player's launch
// does; restore() goes back to them between rounds.
#pragma once

#include "app/ResolutionManager.h"
#include "board/LayerGameplay.h"
#include "board/TableCom.h"
#include "core/BlockShapes.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Scene.h"
#include "engine/base/Singleton.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "storage/SettingsCatalogue.h"
#include "storage/UserDefaultEnc.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace qbp_bench {

using Hand = std::array<core::BlockDefaulType, 3>;

class SavedGameBench {
public:
    // `name` tells the temporary directories of two benchmark programs apart.
    SavedGameBench(const std::string& name, const core::TableMatrix& board, const Hand& hand) {
        m_dir =
            std::filesystem::temp_directory_path() / ("qbp_bench_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        engine::FileUtils::getInstance().setWritablePath(m_dir.string());
        engine::dropProcessStores();
        engine::HeadlessDriver::Config config;
        config.framePixels = {640, 1136};
        config.designSize = {640, 1136};
        m_driver = std::make_unique<engine::HeadlessDriver>(config);
        ResolutionManager::getInstance()->setStandarResolution({640, 1137.7778f}, {640, 1136});

        m_boardText = textOf(board);
        for (std::size_t slot = 0; slot < hand.size(); ++slot)
            m_handTexts[slot] =
                textOf(*core::createTableMatrixForBlock(hand[slot], core::kCellColor3, 0, 0, -1));
        auto* scene = engine::Scene::create();
        m_driver->director().runWithScene(scene);
        m_layer = LayerGameplay::create();
        scene->addChild(m_layer);
        restore();
    }
    ~SavedGameBench() {
        m_driver.reset();
        engine::dropProcessStores();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    SavedGameBench(const SavedGameBench&) = delete;
    SavedGameBench& operator=(const SavedGameBench&) = delete;

    // Back to the saved board and hand. One frame lets the engine free what the last round dropped;
    // the deal's animations may still run.
    void restore() {
        auto& store = *storage::UserDefaultEnc::getInstance();
        store.setStringForKey(storage::settings::kBoardGame.key(), m_boardText);
        for (std::size_t slot = 0; slot < m_handTexts.size(); ++slot)
            store.setStringForKey(storage::settings::kBoardBlocks[slot].key(), m_handTexts[slot]);
        store.setBoolForKey(storage::settings::kFinishClassicGame.key(), false);
        m_layer->reloadClassicGame(true);
        m_driver->step();
    }
    // One frame, which also lets the engine free what the last round dropped.
    void step() { m_driver->step(); }
    void advance(double seconds) { m_driver->advanceSeconds(seconds); }

    LayerGameplay* layer() const { return m_layer; }
    TableCom* table() const { return m_layer->getTable(); }

private:
    static std::string textOf(const core::TableMatrix& matrix) {
        return core::TableMatrix::convertMatrixToString(matrix.getRows());
    }

    std::filesystem::path m_dir;
    std::unique_ptr<engine::HeadlessDriver> m_driver;
    LayerGameplay* m_layer = nullptr;
    std::string m_boardText;
    std::array<std::string, 3> m_handTexts;
};

} // namespace qbp_bench
