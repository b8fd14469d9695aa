#include "web/WebTestHook.h"

#include "board/BlockCom.h"
#include "board/BoardCom.h"
#include "board/TableCom.h"
#include "core/PlacementRules.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/web/WebPlatform.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/SceneGameplay.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

engine::WebPlatform* g_platform = nullptr;

// The move the test is making: a held block and the board offset it fits at.
struct PlannedMove {
    int slot = -1;
    int rowOffset = 0;
    int colOffset = 0;
};
std::optional<PlannedMove> g_move;

std::string g_answer; // the last answer, valid until the next call

const char* answer(std::string json) {
    g_answer = std::move(json);
    return g_answer.c_str();
}

std::string number(double value) {
    return std::isfinite(value) ? std::to_string(value) : std::string("null");
}

SceneGameplay* gameplay() {
    return dynamic_cast<SceneGameplay*>(engine::Director::getInstance().getRunningScene());
}

TableCom* table() {
    SceneGameplay* scene = gameplay();
    if (scene == nullptr) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = child->getComponent<TableCom>(TableCom::kComponentName)) return found;
    }
    return nullptr;
}

core::BlockView blockView(const BlockCom& block) {
    core::BlockView view;
    view.matrix = block.getMatrix();
    view.limits = block.getLimits();
    view.isReadyToRelease = block.getIsReadyToRelease();
    view.isOnlyAvailableInHintAddition = block.getIsOnlyAvailableInHintAddition();
    const engine::Vec2 hint = block.getHintAddtion();
    view.hintAddition = core::GridPoint{static_cast<int>(hint.x), static_cast<int>(hint.y)};
    return view;
}

// The board's positions row by row from the top, '#' occupied, '.' free, rows joined by '/'; the
// grid's void positions are left out.
std::string boardText(const BoardCom& board) {
    const core::TableMatrix* codes = board.getMatrix();
    if (codes == nullptr) return {};
    std::string text;
    for (int row = codes->getRowCount() - 1; row >= 0; --row) {
        std::string line;
        for (int col = 0; col < codes->getColumnCount(); ++col) {
            if (codes->at(row, col) == 0) continue;
            line += board.existCellAt(row, col) ? '#' : '.';
        }
        if (line.empty()) continue;
        if (!text.empty()) text += '/';
        text += line;
    }
    return text;
}

std::optional<PlannedMove> findMove(const TableCom& tableCom) {
    const BoardCom* board = tableCom.getBoard();
    if (board == nullptr || board->getMatrix() == nullptr) return std::nullopt;
    const core::BoardView boardView{board->getMatrix(), board->getLimits()};
    auto occupied = [board](int row, int col) { return board->existCellAt(row, col); };
    const int rows = board->getMatrix()->getRowCount();
    const int cols = board->getMatrix()->getColumnCount();
    const auto& blocks = tableCom.getBlocks();
    for (std::size_t slot = 0; slot < blocks.size(); ++slot) {
        const BlockCom* block = blocks[slot];
        if (block == nullptr || block->getIsReadyToRelease() || block->getMatrix() == nullptr) continue;
        const core::BlockView cells = blockView(*block);
        for (int dr = -rows; dr <= rows; ++dr) {
            for (int dc = -cols; dc <= cols; ++dc) {
                if (core::checkDropBlockAvailable(boardView, cells, dr, dc, occupied))
                    return PlannedMove{static_cast<int>(slot), dr, dc};
            }
        }
    }
    return std::nullopt;
}

int cellCount(const BlockCom& block) {
    int cells = 0;
    const core::TableMatrix& matrix = *block.getMatrix();
    for (int r = 0; r < matrix.getRowCount(); ++r) {
        for (int c = 0; c < matrix.getColumnCount(); ++c)
            cells += matrix.at(r, c) != 0 ? 1 : 0;
    }
    return cells;
}

} // namespace

void WebTestHook::install(engine::WebPlatform& platform) {
    g_platform = &platform;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* qbp_test_state() {
    if (g_platform == nullptr) return answer("{}");
    const engine::SdlPlatform& sdl = g_platform->sdl();
    std::string json = "{\"framesDrawn\":" + std::to_string(sdl.getFramesDrawn()) +
                       ",\"framesStepped\":" + std::to_string(sdl.getFramesStepped()) +
                       ",\"busyMs\":" + number(sdl.getBusySeconds() * 1000.0);
    SceneGameplay* scene = gameplay();
    if (scene != nullptr && scene->getHud() != nullptr) {
        json += ",\"score\":" + std::to_string(scene->getHud()->getCurrentScore());
        json += std::string(",\"gameOver\":") + (scene->isGameOver() ? "true" : "false");
    }
    if (const TableCom* tableCom = table()) {
        if (tableCom->getBoard() != nullptr) json += ",\"board\":\"" + boardText(*tableCom->getBoard()) + "\"";
        json += std::string(",\"dragging\":") + (tableCom->getDraggedNode() != nullptr ? "true" : "false");
    }
    return answer(json + "}");
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* qbp_test_grab() {
    TableCom* tableCom = table();
    g_move = tableCom != nullptr ? findMove(*tableCom) : std::nullopt;
    if (!g_move || g_platform == nullptr) return answer("{}");
    const BlockCom* block = tableCom->getBlocks()[static_cast<std::size_t>(g_move->slot)];
    const engine::Vec2 middle =
        block->getStartPosOwner() + (block->getRenderer() != nullptr ? block->getRenderer()->getPosition()
                                                                    : engine::Vec2{});
    const engine::Vec2 page =
        g_platform->designToPage(tableCom->getHolderNode()->convertToWorldSpace(middle));
    return answer("{\"x\":" + number(page.x) + ",\"y\":" + number(page.y) +
                  ",\"cells\":" + std::to_string(cellCount(*block)) + "}");
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* qbp_test_remaining() {
    TableCom* tableCom = table();
    if (!g_move || g_platform == nullptr || tableCom == nullptr || tableCom->getDraggedNode() == nullptr)
        return answer("{}");
    const engine::Size cell = tableCom->getCellSize();
    const engine::Vec2 target{g_move->colOffset * cell.width, g_move->rowOffset * cell.height};
    const engine::Node* holder = tableCom->getHolderNode();
    const engine::Vec2 from = g_platform->designToPage(
        holder->convertToWorldSpace(tableCom->liftedPosition(tableCom->getDraggedNode())));
    const engine::Vec2 to = g_platform->designToPage(holder->convertToWorldSpace(target));
    return answer("{\"dx\":" + number(to.x - from.x) + ",\"dy\":" + number(to.y - from.y) + "}");
}
