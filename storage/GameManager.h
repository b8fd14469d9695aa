#pragma once
// GameManager: the block styles the player owns, the style in use and the styles chosen for mixing,
// plus the current game mode. The style state lives in the settings store (three keys of the catalogue);
// the mode, package and level live only in memory. A process-wide singleton that owns its lists.

#include "core/CellTypes.h"
#include "core/GameMode.h"
#include "engine/base/Singleton.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace storage {

class GameManager {
public:
    using CellColorType = core::CellColorType;
    using GameMode = core::GameMode;
    static constexpr std::size_t kMaxMixStyles = 5;

    /// The single manager, created on first use with the styles loaded from the settings store.
    static GameManager* getInstance();
    /// Drops the manager; the next getInstance() loads afresh (engine::dropProcessStores drops it too).
    static void destroyInstance();

    GameManager() = default;
    virtual ~GameManager() = default;

    // Plain field access; none of these writes to the settings store.
    virtual GameMode getCurrentGameMode() const { return currentGameMode; }
    virtual void setCurrentGameMode(GameMode mode) { currentGameMode = mode; }
    virtual int getCurrentPackage() const { return currentPackage; }
    virtual void setCurrentPackage(int package) { currentPackage = package; }
    virtual int getCurrentLevel() const { return currentLevel; }
    virtual void setCurrentLevel(int level) { currentLevel = level; }
    virtual std::vector<CellColorType> getCellsMixSelected() const { return cellsMixSelected; }
    virtual void setCellsMixSelected(std::vector<CellColorType> styles) {
        cellsMixSelected = std::move(styles);
    }
    virtual CellColorType getCellSelected() const { return cellSelected; }
    virtual void setCellSelected(CellColorType style) { cellSelected = style; }
    virtual std::vector<CellColorType> getCellUnlocked() const { return cellUnlocked; }
    virtual void setCellUnlocked(std::vector<CellColorType> styles) { cellUnlocked = std::move(styles); }

    /// Loads the three style keys. Stored pieces that name no style (outside 1 to 6, or repeated) are
    /// skipped; with nothing usable stored the player owns, uses and mixes style 1.
    void initCellsSelected();

    bool isCellUnlocked(CellColorType style) const;
    /// Adds an owned style (once) and stores the owned list.
    void unlockCell(CellColorType style);
    /// One of the styles 1 to 6 not owned yet, drawn uniformly by the shared generator; 0 when all are owned.
    CellColorType getRandomCellLocked() const;
    /// Selects the style in use and stores it; ownership is not checked.
    void changeSelectedCell(CellColorType style);

    /// False when five styles are chosen already or `style` is among them; else adds and stores it.
    bool addCellMixSelected(CellColorType style);
    /// False when fewer than two styles are chosen or `style` is not among them; else removes and stores it.
    bool removeCellMixSelected(CellColorType style);
    bool isSelectedMixCell(CellColorType style) const { return indexOfCellMix(style) >= 0; }
    int indexOfCellMix(CellColorType style) const;
    void saveMixCells();

    /// The stored text of a style list: each value in decimal followed by ",".
    static std::string listToText(const std::vector<CellColorType>& styles);
    /// The styles of a stored list text, skipping empty pieces and pieces that name no style.
    static std::vector<CellColorType> textToList(const std::string& text);

private:
    friend class engine::Singleton<GameManager>;
    // Run by the singleton once it has made the manager.
    void init() { initCellsSelected(); }

    GameMode currentGameMode = core::kGameModeClassic;
    int currentPackage = 0;
    int currentLevel = 0;
    std::vector<CellColorType> cellsMixSelected;
    CellColorType cellSelected = core::kCellColor1;
    std::vector<CellColorType> cellUnlocked;
};

} // namespace storage
