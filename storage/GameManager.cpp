/*
 * Holds the block style choices in memory and mirrors them to the settings as text.
 * initCellsSelected() fills the three members through textToList(); after that, unlocking,
 * selecting and changing the mix each update the member first and then store it whole.
 */
#include "storage/GameManager.h"

#include "engine/base/Random.h"
#include "storage/DecimalText.h"
#include "storage/GameSettings.h"
#include "storage/Helper4String.h"
#include "storage/SettingsCatalogue.h"

#include <algorithm>
#include <string>

namespace storage {

namespace {

bool contains(const std::vector<core::CellColorType>& list, core::CellColorType style) {
    return std::find(list.begin(), list.end(), style) != list.end();
}

} // namespace

GameManager* GameManager::getInstance() {
    return engine::Singleton<GameManager>::getInstance();
}

void GameManager::destroyInstance() {
    engine::Singleton<GameManager>::destroyInstance();
}

// Styles 1 and 3 become "1,3,"; the closing comma yields an empty last piece on splitting, which
// textToList() skips.
std::string GameManager::listToText(const std::vector<CellColorType>& styles) {
    std::string text;
    for (const CellColorType style : styles) {
        text += std::to_string(static_cast<int>(style));
        text += ',';
    }
    return text;
}

// Keeps the first occurrence of each valid style in stored order: "3,9,1,3," gives 3 and 1.
std::vector<core::CellColorType> GameManager::textToList(const std::string& text) {
    std::vector<CellColorType> styles;
    for (const std::string& piece : Helper4String::splitString(text, ",")) {
        if (piece.empty()) continue;
        const int value = readDecimal(piece);
        const auto style = static_cast<CellColorType>(value);
        if (core::isCellColor(value) && !contains(styles, style)) styles.push_back(style);
    }
    return styles;
}

// Each key falls back to style 1 independently, and only in memory: nothing is written here. The
// selected and mixed styles are not compared with the owned ones.
void GameManager::initCellsSelected() {
    cellUnlocked = textToList(readText(settings::kUnlockedStyles));
    if (cellUnlocked.empty()) cellUnlocked = {core::kCellColor1};
    cellsMixSelected = textToList(readText(settings::kMixStyles));
    if (cellsMixSelected.empty()) cellsMixSelected = {core::kCellColor1};
    const int selected = readDecimal(readText(settings::kSelectedStyle));
    cellSelected = core::isCellColor(selected) ? static_cast<CellColorType>(selected) : core::kCellColor1;
}

bool GameManager::isCellUnlocked(CellColorType style) const {
    return contains(cellUnlocked, style);
}

void GameManager::unlockCell(CellColorType style) {
    if (isCellUnlocked(style)) return;
    cellUnlocked.push_back(style);
    storeText(settings::kUnlockedStyles, listToText(cellUnlocked));
}

core::CellColorType GameManager::getRandomCellLocked() const {
    std::vector<CellColorType> candidates;
    for (int value = core::kFirstCellColor; value <= core::kLastCellColor; ++value) {
        const auto style = static_cast<CellColorType>(value);
        if (!isCellUnlocked(style)) candidates.push_back(style);
    }
    // Must come before the draw, since an empty list would make the last index -1. With styles 1
    // and 4 owned, the candidates are 2, 3, 5 and 6 and the last index is 3.
    if (candidates.empty()) return core::kCellColorNone;
    const int last = static_cast<int>(candidates.size()) - 1;
    return candidates[static_cast<std::size_t>(engine::Random::randomInt(0, last))];
}

void GameManager::changeSelectedCell(CellColorType style) {
    cellSelected = style;
    storeText(settings::kSelectedStyle, std::to_string(static_cast<int>(style)));
}

bool GameManager::addCellMixSelected(CellColorType style) {
    // Refusing duplicates matters to removal too, which erases only the first match.
    if (cellsMixSelected.size() >= kMaxMixStyles || isSelectedMixCell(style)) return false;
    cellsMixSelected.push_back(style);
    saveMixCells();
    return true;
}

bool GameManager::removeCellMixSelected(CellColorType style) {
    const int index = indexOfCellMix(style);
    // The mix never shrinks below one style through this method, and the index test keeps erase()
    // from being given a position before the beginning.
    if (cellsMixSelected.size() < 2 || index < 0) return false;
    cellsMixSelected.erase(cellsMixSelected.begin() + index);
    saveMixCells();
    return true;
}

// The position in the order of choosing, or -1 when the style is not in the mix.
int GameManager::indexOfCellMix(CellColorType style) const {
    const auto it = std::find(cellsMixSelected.begin(), cellsMixSelected.end(), style);
    return it == cellsMixSelected.end() ? -1 : static_cast<int>(it - cellsMixSelected.begin());
}

void GameManager::saveMixCells() {
    storeText(settings::kMixStyles, listToText(cellsMixSelected));
}

} // namespace storage
