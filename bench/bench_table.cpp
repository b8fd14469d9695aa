// The table controller's two questions about the board: a drop (landing test, moving the cells,
// line detection, score, clearing, and the fit search over the blocks still held) and the check
// that follows a deal (the fit search over the three dealt blocks, their dimming and the finished
// mark). The game runs on the headless driver with a store in its own temporary directory.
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

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Hand = std::array<core::BlockDefaulType, 3>;

std::string textOf(const core::TableMatrix& matrix) {
    return core::TableMatrix::convertMatrixToString(matrix.getRows());
}

// Board rows 6 to 10 with one hole a row and no two holes side by side or one above the other, so no
// block of two cells or more fits there and a fit search has to try every position of them.
void fillWithScatteredHoles(core::TableMatrix& board) {
    const int holes[5] = {0, 2, 4, 6, 1};
    for (int row = 6; row <= 10; ++row)
        for (int col = 0; col < 8; ++col)
            if (col != holes[row - 6]) board.set(row, col, static_cast<core::CellCode>(2 + (row + col) % 6));
}

// A running classic game on `board` with `hand`, restored from the store like a saved game.
class Game {
public:
    Game(const core::TableMatrix& board, const Hand& hand) {
        m_dir = std::filesystem::temp_directory_path() / ("qbp_bench_table_" + std::to_string(::getpid()));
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
    ~Game() {
        m_driver.reset();
        engine::dropProcessStores();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // Back to the saved board and hand. One frame lets the engine free what the last round dropped;
    // the deal's animations may still run, which neither question looks at.
    void restore() {
        auto& store = *storage::UserDefaultEnc::getInstance();
        store.setStringForKey(storage::settings::kBoardGame.key(), m_boardText);
        for (std::size_t slot = 0; slot < m_handTexts.size(); ++slot)
            store.setStringForKey(storage::settings::kBoardBlocks[slot].key(), m_handTexts[slot]);
        store.setBoolForKey(storage::settings::kFinishClassicGame.key(), false);
        m_layer->reloadClassicGame(true);
        m_driver->step();
    }
    // Only the table's own work is measured: the layer's save and the scene's score stay out.
    void unbindTableCallbacks() {
        TableCom* t = table();
        t->setOnAllBlocksInBoard({});
        t->setOnOutOfMove({});
        t->setOnPlaceBlockInBoard({});
        t->setOnIncreaseScore({});
        t->setOnIncreaseScoreV2({});
        t->setOnTouchedBlock({});
        t->setOnTouchEndedBlock({});
    }

    LayerGameplay* layer() const { return m_layer; }
    TableCom* table() const { return m_layer->getTable(); }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<engine::HeadlessDriver> m_driver;
    LayerGameplay* m_layer = nullptr;
    std::string m_boardText;
    std::array<std::string, 3> m_handTexts;
};

// A 3 × 3 block dropped into the corner of rows 11 to 13 completes all three rows; the two blocks
// still held then fit only on the rows it cleared.
void BM_TableDropClearingThreeRows(benchmark::State& state) {
    auto board = core::createBoardMatrixForDefaultBoard();
    fillWithScatteredHoles(*board);
    for (int row = 11; row <= 13; ++row)
        for (int col = 3; col < 8; ++col)
            board->set(row, col, static_cast<core::CellCode>(2 + col % 6));
    Game game(*board, {core::kBlockSquare3, core::kBlockHorizontal5, core::kBlockSkewVertical});
    game.unbindTableCallbacks();
    TableCom* table = game.table();
    const float cell = table->getCellSize().width;
    for (auto _ : state) {
        state.PauseTiming();
        game.restore();
        BlockCom* block = table->getBlocks()[0];
        const core::LimitCoordinates limits = block->getLimits();
        const engine::Vec2 landing{static_cast<float>(0 - limits.left.x) * cell,
                                   static_cast<float>(11 - limits.bot.y) * cell};
        state.ResumeTiming();
        table->onDropBlocks(block->getOwner(), landing);
    }
    if (table->getBoard()->existCellAt(11, 5)) state.SkipWithError("the drop did not clear its rows");
}
BENCHMARK(BM_TableDropClearingThreeRows);

// The check after a deal of three blocks of which none fits anywhere, as the classic layer runs it.
void BM_TableDealCheck(benchmark::State& state) {
    auto board = core::createBoardMatrixForDefaultBoard();
    fillWithScatteredHoles(*board);
    const int holes[3] = {3, 5, 7};
    for (int row = 11; row <= 13; ++row)
        for (int col = 0; col < 8; ++col)
            if (col != holes[row - 11]) board->set(row, col, static_cast<core::CellCode>(2 + col % 6));
    Game game(*board, {core::kBlockSquare3, core::kBlockHorizontal5, core::kBlockSkewVertical});
    TableCom* table = game.table();
    for (auto _ : state) {
        const std::vector<bool> fits = table->checkBlocksFit();
        table->showWhichBlocksFit(fits);
        game.layer()->storeFinishedWhenOutOfMoves(fits);
    }
}
BENCHMARK(BM_TableDealCheck);

} // namespace
