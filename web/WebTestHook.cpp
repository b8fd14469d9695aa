#include "web/WebTestHook.h"

#include "app/ButtonScaleChild.h"
#include "app/GameEvents.h"
#include "app/SceneLoading.h"
#include "app/SceneMainMenu.h"
#include "app/SoundManager.h"
#include "board/BlockCom.h"
#include "board/BoardCom.h"
#include "board/TableCom.h"
#include "core/PlacementRules.h"
#include "desktop/NoticeToast.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/KeyCode.h"
#include "engine/base/Scene.h"
#include "engine/platform/web/WebPlatform.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/SceneGameplay.h"
#include "gameplay/SceneTutorial.h"
#include "host/FacebookAgent.h"
#include "host/NativeUtils.h"
#include "progress/SceneStatistic.h"
#include "storage/GameSettings.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

// Borrowed and null until install(). Page points are made through it, so a function that needs one
// tests it first.
engine::WebPlatform* g_platform = nullptr;

// The score and the end of the game, as the game reports them.
class ScoreWatch final : public GameEventListener {
public:
    void onGameStarted(long score) override {
        m_score = score;
        // Without this, a new game after a finished one would still be reported as over.
        m_gameOver = false;
    }
    void onMoveMade(long score) override { m_score = score; }
    void onGameOver(long score) override {
        m_score = score;
        m_gameOver = true;
    }
    std::optional<long> getScore() const { return m_score; }
    bool isGameOver() const { return m_gameOver; }

private:
    // Empty until the first game event, which lets qbp_test_state leave the score out instead of
    // reporting a zero nobody scored.
    std::optional<long> m_score;
    bool m_gameOver = false;
};
// Set together with g_platform in install(), so code that has found g_platform set may use it
// without a test of its own.
ScoreWatch* g_scores = nullptr;

// Back keys pressed on the running screen (the game acts on the press), counted from the first
// answer given on that screen.
struct BackKeyWatch {
    // Only compared by address, never dereferenced, so it may outlast the scene.
    const engine::Scene* scene = nullptr;
    int released = 0;
};
BackKeyWatch g_backKeys;

void watchBackKeys() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr || scene == g_backKeys.scene) return;
    g_backKeys = BackKeyWatch{scene, 0};
    engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [scene](engine::KeyCode code, engine::Event*) {
        if (code == engine::KeyCode::Back && g_backKeys.scene == scene) ++g_backKeys.released;
    };
    // The dispatcher drops it with the screen.
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                                scene);
}

// The outcome of the last share the hook asked for: none yet, shared, or not.
std::optional<bool> g_shared;

// The move the test is making: a held block and the board offset it fits at.
struct PlannedMove {
    // Index into TableCom::getBlocks().
    int slot = -1;
    // Added to a cell's row and column in the block's own matrix to give its place on the board;
    // either offset may be negative.
    int rowOffset = 0;
    int colOffset = 0;
};
// Replaced by each qbp_test_grab, also with nothing when no block fits, so qbp_test_remaining
// cannot go on using an older plan.
std::optional<PlannedMove> g_move;

std::string g_answer; // the last answer, valid until the next call

const char* answer(std::string json) {
    // The text moves into a global because the caller reads the pointer after the function has
    // returned; a local string would be gone by then.
    g_answer = std::move(json);
    return g_answer.c_str();
}

// Infinity and NaN have no JSON form, so they become null and the whole answer can still be
// parsed. Finite values get six decimals: 12.5 gives 12.500000.
std::string number(double value) {
    return std::isfinite(value) ? std::to_string(value) : std::string("null");
}

// The running screen: "loading", "tutorial", "game", "menu", "statistic", "ended" (the game has
// ended, no screen runs), or "other" (a fade between two).
const char* screenName() {
    const engine::Director& director = engine::Director::getInstance();
    // Asked before the scene casts, so an ended game is told apart from a moment without a known
    // screen. A null scene fails each cast and comes out as "other".
    if (director.isEnded()) return "ended";
    engine::Scene* scene = director.getRunningScene();
    if (dynamic_cast<SceneLoading*>(scene) != nullptr) return "loading";
    if (dynamic_cast<SceneTutorial*>(scene) != nullptr) return "tutorial";
    if (dynamic_cast<SceneGameplay*>(scene) != nullptr) return "game";
    if (dynamic_cast<SceneMainMenu*>(scene) != nullptr) return "menu";
    if (dynamic_cast<SceneStatistic*>(scene) != nullptr) return "statistic";
    return "other";
}

// The node named `name` below `node` that shows (it and every parent visible), first found depth
// first; null when none does.
const engine::Node* findShown(const engine::Node& node, const std::string& name) {
    // Stops the whole branch here: a child that is itself visible under a hidden parent is not
    // found, as a player could not tap it.
    if (!node.isVisible()) return nullptr;
    if (node.getName() == name) return &node;
    for (const engine::Node* child : node.getChildren()) {
        if (const engine::Node* found = findShown(*child, name)) return found;
    }
    return nullptr;
}

// A node's centre and its bounding box on the page, as JSON members (x, y, left, top, right, bottom).
// The box is the node's content box, or one of that size centred on its origin (the notice toast
// draws its plate around its position).
std::string pageBox(const engine::Node& node, bool centredOnOrigin = false) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 from =
        centredOnOrigin ? engine::Vec2{-size.width / 2, -size.height / 2} : engine::Vec2{};
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const engine::Vec2 corner : {engine::Vec2{0, 0}, engine::Vec2{size.width, 0},
                                      engine::Vec2{0, size.height}, engine::Vec2{size.width, size.height}}) {
        const engine::Vec2 page = g_platform->designToPage(node.convertToWorldSpace(from + corner));
        left = std::min(left, page.x);
        right = std::max(right, page.x);
        top = std::min(top, page.y);
        bottom = std::max(bottom, page.y);
    }
    const engine::Vec2 middle = g_platform->designToPage(
        node.convertToWorldSpace(from + engine::Vec2{size.width / 2, size.height / 2}));
    return "\"x\":" + number(middle.x) + ",\"y\":" + number(middle.y) + ",\"left\":" + number(left) +
           ",\"top\":" + number(top) + ",\"right\":" + number(right) + ",\"bottom\":" + number(bottom);
}

// A text as a JSON string.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

SceneGameplay* gameplay() {
    return dynamic_cast<SceneGameplay*>(engine::Director::getInstance().getRunningScene());
}

TableCom* table() {
    SceneGameplay* scene = gameplay();
    if (scene == nullptr) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        // Only direct children of the scene are searched, and the first one carrying the component
        // wins.
        if (auto* found = child->getComponent<TableCom>(TableCom::kComponentName)) return found;
    }
    return nullptr;
}

// The board's positions row by row from the top, '#' occupied, '.' free, rows joined by '/'; the
// grid's void positions are left out.
std::string boardText(const BoardCom& board) {
    const core::TableMatrix* codes = board.getMatrix();
    if (codes == nullptr) return {};
    std::string text;
    // Row 0 is the bottom of the board, so counting down writes the top row first.
    for (int row = codes->getRowCount() - 1; row >= 0; --row) {
        std::string line;
        for (int col = 0; col < codes->getColumnCount(); ++col) {
            // Voids take no character, so an index into the text is not a board column. With a top
            // row of voids only, then codes 1 1 0 with the first cell occupied, then 1 1 0 all
            // free, the text is "#./..".
            if (codes->at(row, col) == 0) continue;
            line += board.existCellAt(row, col) ? '#' : '.';
        }
        if (line.empty()) continue;
        if (!text.empty()) text += '/';
        text += line;
    }
    return text;
}

// The number of non-zero codes of a grid and their mean position (x = column, y = row).
struct Footprint {
    int cells = 0;
    engine::Vec2 middle;
};

Footprint footprint(const core::TableMatrix& matrix) {
    Footprint found;
    for (int r = 0; r < matrix.getRowCount(); ++r) {
        for (int c = 0; c < matrix.getColumnCount(); ++c) {
            if (matrix.at(r, c) == 0) continue;
            ++found.cells;
            found.middle = found.middle + engine::Vec2{static_cast<float>(c), static_cast<float>(r)};
        }
    }
    // Turns the sum into a mean. Codes at column and row (0,0), (1,0) and (0,1) sum to (1,1) and
    // give a middle of about (0.33, 0.33). An empty grid skips this, which avoids a division by
    // zero.
    if (found.cells > 0) found.middle = found.middle * (1.0f / static_cast<float>(found.cells));
    return found;
}

// The biggest held block that fits, at the place nearest the board's middle where it fits: a drag
// across the board onto free ground.
std::optional<PlannedMove> findMove(const TableCom& tableCom) {
    const BoardCom* board = tableCom.getBoard();
    if (board == nullptr || board->getMatrix() == nullptr) return std::nullopt;
    const core::BoardView boardView{board->getMatrix(), board->getLimits()};
    auto occupied = [board](int row, int col) { return board->existCellAt(row, col); };
    const int rows = board->getMatrix()->getRowCount();
    const int cols = board->getMatrix()->getColumnCount();
    const auto& blocks = tableCom.getBlocks();
    const engine::Vec2 boardMiddle = footprint(*board->getMatrix()).middle;
    std::optional<PlannedMove> best;
    int bestCells = 0;
    float bestDistance = 0.0f;
    for (std::size_t slot = 0; slot < blocks.size(); ++slot) {
        const BlockCom* block = blocks[slot];
        // An empty slot, a block marked ready to release or one without a matrix cannot be
        // dragged, so it is never planned.
        if (block == nullptr || block->getIsReadyToRelease() || block->getMatrix() == nullptr) continue;
        const core::BlockView cells = block->getBlockView();
        const Footprint shape = footprint(*block->getMatrix());
        // Offsets start below zero because a block's cells need not begin at its matrix's first
        // row or column: one whose cells start at column 1 reaches board column 0 at dc = -1.
        for (int dr = -rows; dr <= rows; ++dr) {
            for (int dc = -cols; dc <= cols; ++dc) {
                if (!core::checkDropBlockAvailable(boardView, cells, dr, dc, occupied)) continue;
                // The shape's middle after the shift, measured from the board's middle in cells.
                // With the board's middle at (4,4), a shape middle of (0.5,0), dr = 4 and dc = 3,
                // dx is -0.5, dy is 0 and the distance 0.25. The square is enough for comparing.
                const float dx = shape.middle.x + static_cast<float>(dc) - boardMiddle.x;
                const float dy = shape.middle.y + static_cast<float>(dr) - boardMiddle.y;
                const float distance = dx * dx + dy * dy;
                // Size outranks nearness: a block of four cells far from the middle beats one of
                // three at the middle. Equal size and distance keep the earlier find, so the lower
                // slot, then the lower row and column offset win and the same position gives the
                // same plan.
                if (!best || shape.cells > bestCells ||
                    (shape.cells == bestCells && distance < bestDistance)) {
                    best = PlannedMove{static_cast<int>(slot), dr, dc};
                    bestCells = shape.cells;
                    bestDistance = distance;
                }
            }
        }
    }
    return best;
}

} // namespace

// A second call switches the platform but keeps the same ScoreWatch and the score it has heard.
void WebTestHook::install(engine::WebPlatform& platform) {
    g_platform = &platform;
    // Made before the game launches, so that it hears of the first game; lives as long as the page.
    if (g_scores == nullptr) g_scores = new ScoreWatch();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* qbp_test_state() {
    if (g_platform == nullptr) return answer("{}");
    const engine::SdlPlatform& sdl = g_platform->sdl();
    watchBackKeys();
    // The game's visible frame on the page: where the letterbox puts what the game draws.
    const engine::Director& director = engine::Director::getInstance();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 topLeft = g_platform->designToPage(engine::Vec2{origin.x, origin.y + visible.height});
    const engine::Vec2 bottomRight =
        g_platform->designToPage(engine::Vec2{origin.x + visible.width, origin.y});
    std::string json =
        "{\"framesDrawn\":" + std::to_string(sdl.getFramesDrawn()) +
        ",\"framesStepped\":" + std::to_string(sdl.getFramesStepped()) +
        ",\"busyMs\":" + number(sdl.getBusySeconds() * 1000.0) + ",\"screen\":\"" + screenName() + "\"" +
        std::string(",\"background\":") + (sdl.isInBackground() ? "true" : "false") +
        ",\"backKeys\":" + std::to_string(g_backKeys.released) + ",\"frame\":{\"x\":" + number(topLeft.x) +
        ",\"y\":" + number(topLeft.y) + ",\"width\":" + number(bottomRight.x - topLeft.x) +
        ",\"height\":" + number(bottomRight.y - topLeft.y) + "}";
    if (g_shared) json += std::string(",\"shared\":") + (*g_shared ? "true" : "false");
    if (!director.isEnded()) {
        const SoundManager* sound = SoundManager::getInstance();
        json += std::string(",\"music\":") + (sound->getCanPlayBackgroundMusic() ? "true" : "false") +
                ",\"sound\":" + (sound->getCanPlaySoundEffect() ? "true" : "false");
    }
    if (const auto score = g_scores->getScore()) {
        json += ",\"score\":" + std::to_string(*score);
        json += std::string(",\"gameOver\":") + (g_scores->isGameOver() ? "true" : "false");
    }
    if (const TableCom* tableCom = table()) {
        if (tableCom->getBoard() != nullptr)
            json += ",\"board\":\"" + boardText(*tableCom->getBoard()) + "\"";
        json += std::string(",\"dragging\":") + (tableCom->getDraggedNode() != nullptr ? "true" : "false");
    }
    return answer(json + "}");
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* qbp_test_grab() {
    TableCom* tableCom = table();
    // The plan is kept for qbp_test_remaining, so this call comes before the mouse goes down.
    g_move = tableCom != nullptr ? findMove(*tableCom) : std::nullopt;
    if (!g_move || g_platform == nullptr) return answer("{}");
    // A plan exists only if the table was found, and its slot was read from this same list a
    // moment ago, so neither needs another test.
    const BlockCom* block = tableCom->getBlocks()[static_cast<std::size_t>(g_move->slot)];
    // The block's resting place plus its renderer's offset within it, in the holder's space; the
    // holder then converts it to world space.
    const engine::Vec2 middle =
        block->getStartPosOwner() +
        (block->getRenderer() != nullptr ? block->getRenderer()->getPosition() : engine::Vec2{});
    const engine::Vec2 page =
        g_platform->designToPage(tableCom->getHolderNode()->convertToWorldSpace(middle));
    return answer("{\"x\":" + number(page.x) + ",\"y\":" + number(page.y) +
                  ",\"cells\":" + std::to_string(footprint(*block->getMatrix()).cells) + "}");
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* qbp_test_pause_button() {
    SceneGameplay* scene = gameplay();
    if (g_platform == nullptr || scene == nullptr || scene->getHud() == nullptr) return answer("{}");
    const engine::Node* button = scene->getHud()->getPauseButton();
    if (button == nullptr) return answer("{}");
    // Half the content size is the centre in the button's own space: a 100 by 40 button gives (50,
    // 20).
    const engine::Size size = button->getContentSize();
    const engine::Vec2 page =
        g_platform->designToPage(button->convertToWorldSpace(engine::Vec2{size.width / 2, size.height / 2}));
    return answer("{\"x\":" + number(page.x) + ",\"y\":" + number(page.y) + "}");
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* qbp_test_node(const char* name) {
    const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    const engine::Node* node =
        g_platform != nullptr && scene != nullptr && name != nullptr ? findShown(*scene, name) : nullptr;
    if (node == nullptr) return answer("{}");
    return answer("{" + pageBox(*node) + "}");
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* qbp_test_toast() {
    const NoticeToast* toast = g_platform != nullptr ? NoticeToast::current() : nullptr;
    if (toast == nullptr) return answer("{}");
    return answer("{\"title\":" + quoted(toast->getTitle()) + ",\"text\":" + quoted(toast->getText()) + "," +
                  pageBox(*toast, true) + "}");
}

// Meant to be asked again during the drag of the block that qbp_test_grab chose; with no plan or
// nothing dragged it answers an empty object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qbp_test_remaining() {
    TableCom* tableCom = table();
    if (!g_move || g_platform == nullptr || tableCom == nullptr || tableCom->getDraggedNode() == nullptr)
        return answer("{}");
    const engine::Size cell = tableCom->getCellSize();
    // Columns run along x and rows along y: with cells of 60 by 60, row offset 4 and column offset
    // 3 give (180, 240) in the holder's space.
    const engine::Vec2 target{g_move->colOffset * cell.width, g_move->rowOffset * cell.height};
    const engine::Node* holder = tableCom->getHolderNode();
    // Measured from the lifted position that the table gives for the dragged node. Both ends pass
    // through the same conversions, so their difference is in page units, the ones the pointer
    // moves in.
    const engine::Vec2 from = g_platform->designToPage(
        holder->convertToWorldSpace(tableCom->liftedPosition(tableCom->getDraggedNode())));
    const engine::Vec2 to = g_platform->designToPage(holder->convertToWorldSpace(target));
    return answer("{\"dx\":" + number(to.x - from.x) + ",\"dy\":" + number(to.y - from.y) + "}");
}

extern "C" EMSCRIPTEN_KEEPALIVE void qbp_test_share() {
    // Clears the previous outcome first, so that "shared" stays out of the state until this share
    // has been answered.
    g_shared.reset();
    // Set before the dialog is asked for, so that an answer given at once is not missed.
    FacebookAgent::getInstance()->setOnShareFinished([](bool shared) { g_shared = shared; });
    // Before any game event there is no score, and the text then says 0.
    const long score = g_scores != nullptr ? g_scores->getScore().value_or(0) : 0;
    NativeUtils::showShareDialog("Quill Block Puzzle", "I scored " + std::to_string(score) + " points!");
}

extern "C" EMSCRIPTEN_KEEPALIVE void qbp_test_finish_tutorial() {
    // Stored with the settings when the page is left: the next start goes straight to the game.
    storage::storeTutorialStep(storage::kTutorialFinishedStep);
}
