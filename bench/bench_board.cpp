// The table's work while a block is dragged and dropped, on a nearly full 8 × 8 board: the preview
// that runs whenever the dragged block enters another cell (landing test, line detection and
// recolouring), the fit search over the three held blocks that follows every drop and every deal,
// and one whole deal of three blocks. The game runs on the headless driver with a store in its own
// temporary directory.
#include "app/ResolutionManager.h"
#include "board/LayerGameplay.h"
#include "core/BlockShapes.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Scene.h"
#include "engine/base/Singleton.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "storage/SettingsCatalogue.h"
#include "storage/UserDefaultEnc.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::string textOf(const core::TableMatrix& matrix) {
    return core::TableMatrix::convertMatrixToString(matrix.getRows());
}

// A running classic game whose board has one hole in every row and column, so that no block of two
// cells fits and the fit search must try every position.
class Game {
public:
    Game() {
        m_dir = std::filesystem::temp_directory_path() / ("qbp_bench_board_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        engine::FileUtils::getInstance().setWritablePath(m_dir.string());
        engine::dropProcessStores();
        engine::HeadlessDriver::Config config;
        config.framePixels = {640, 1136};
        config.designSize = {640, 1136};
        m_driver = std::make_unique<engine::HeadlessDriver>(config);
        ResolutionManager::getInstance()->setStandarResolution({640, 1137.7778f}, {640, 1136});

        auto board = core::createBoardMatrixForDefaultBoard();
        const int holes[8] = {0, 2, 4, 6, 1, 3, 5, 7};
        for (int row = 6; row <= 13; ++row)
            for (int col = 0; col < 8; ++col)
                if (col != holes[row - 6])
                    board->set(row, col, static_cast<core::CellCode>(2 + (row + col) % 6));
        auto& store = *storage::UserDefaultEnc::getInstance();
        store.setStringForKey(storage::settings::kBoardGame.key(), textOf(*board));
        const core::BlockDefaulType hand[3] = {core::kBlockSquare3, core::kBlockHorizontal5,
                                               core::kBlockSkewVertical};
        for (int slot = 0; slot < 3; ++slot)
            store.setStringForKey(
                storage::settings::kBoardBlocks[static_cast<std::size_t>(slot)].key(),
                textOf(*core::createTableMatrixForBlock(hand[slot], core::kCellColor3, 0, 0, -1)));
        auto* scene = engine::Scene::create();
        m_driver->director().runWithScene(scene);
        m_layer = LayerGameplay::create();
        scene->addChild(m_layer);
        m_layer->reloadClassicGame(true);
        m_driver->advanceSeconds(0.5);
    }
    ~Game() {
        m_driver.reset();
        engine::dropProcessStores();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    LayerGameplay* layer() const { return m_layer; }
    // One frame, which also lets the engine free what the last deal dropped.
    void step() { m_driver->step(); }
    TableCom* table() const { return m_layer->getTable(); }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<engine::HeadlessDriver> m_driver;
    LayerGameplay* m_layer = nullptr;
};

// The preview as the dragged 3 × 3 block crosses the board cell by cell.
void BM_BoardDragPreviewPerCell(benchmark::State& state) {
    Game game;
    TableCom* table = game.table();
    BlockCom* block = table->getBlocks()[0];
    engine::Node* node = block->getOwner();
    const float cell = table->getCellSize().width;
    int step = 0;
    for (auto _ : state) {
        const int dx = step % 8;
        const int dy = 4 + (step / 8) % 10;
        ++step;
        node->setPosition(engine::Vec2{dx * cell, dy * cell});
        table->onDragBlocks(node, engine::Vec2{cell, 0});
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoardDragPreviewPerCell);

// The fit search over the three held blocks when none of them fits anywhere.
void BM_BoardOutOfMoveCheck(benchmark::State& state) {
    Game game;
    TableCom* table = game.table();
    for (auto _ : state)
        benchmark::DoNotOptimize(table->checkOutOfMove());
}
BENCHMARK(BM_BoardOutOfMoveCheck);

// A whole deal of three random blocks: rebuilding their cells and shadows, the fit search, the save.
void BM_BoardDealThreeBlocks(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        game.layer()->push3BlockToTable({});
        state.PauseTiming();
        game.step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardDealThreeBlocks);

} // namespace
