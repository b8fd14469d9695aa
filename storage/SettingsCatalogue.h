#pragma once
// The catalogue of every key the game stores, with its kind and the default its readers pass. This
// is the one place a key is spelled: readers and writers take the constants below, most of them
// through the typed readers of GameSettings.h. The names are part of the saved data; never rename one.

#include "storage/SettingKey.h"

#include <array>

namespace storage::settings {

// Scores. The loading scene and the legacy import read the best score with the default "0", which
// parses the same as the empty text every other reader passes.
inline constexpr SettingKey kBestScore{"hs", SettingKind::Integer, ""};
inline constexpr SettingKey kCurrentScore{"key_current_score", SettingKind::Integer, ""};

// The running classic game.
inline constexpr SettingKey kBoardGame{"key_board_game", SettingKind::Grid, ""};
// The three held blocks, slot 0 to 2; the empty text for an empty slot.
inline constexpr std::array<SettingKey, 3> kBoardBlocks{{
    {"key_board_block_0", SettingKind::Grid, ""},
    {"key_board_block_1", SettingKind::Grid, ""},
    {"key_board_block_2", SettingKind::Grid, ""},
}};
// The saved game has no move left and is not resumed.
inline constexpr SettingKey kFinishClassicGame{"key_finish_classic_game", SettingKind::Flag, "0"};
// The one continue by rewarded video of the current game has been used.
inline constexpr SettingKey kWatchedVideo{"isWVD", SettingKind::Flag, "0"};

// Progress and choices.
inline constexpr SettingKey kTutorialStep{"key_tutorialstep", SettingKind::Integer, "0"};
inline constexpr SettingKey kClickedRate{"clicked_rate", SettingKind::Flag, "0"};
// Whether a drag previews the landing place and the lines to clear; no screen writes it.
inline constexpr SettingKey kShowNewEffect{"is_show_new_eff", SettingKind::Flag, "1"};
// Cells in their dealt colours instead of the selected style; never written by the game.
inline constexpr SettingKey kMixedColours{"imc", SettingKind::Flag, "0"};
inline constexpr SettingKey kCanPlayMusic{"can_play_music", SettingKind::Flag, "1"};
inline constexpr SettingKey kCanPlaySoundEffect{"can_play_sound_effect", SettingKind::Flag, "1"};
// The desktop window: fullscreen (F11) while the player wants it, restored at the next launch.
inline constexpr SettingKey kDesktopFullscreen{"desktop_fullscreen", SettingKind::Flag, "0"};

// Block styles.
inline constexpr SettingKey kUnlockedStyles{"ulc", SettingKind::StyleList, "1"};
inline constexpr SettingKey kSelectedStyle{"ssc", SettingKind::Integer, "1"};
inline constexpr SettingKey kMixStyles{"smc", SettingKind::StyleList, "1"};

// Classic games started from the main menu: a plain integer of the engine's store, not encoded.
inline constexpr SettingKey kPlayedTimes{"played_times", SettingKind::Integer, "0",
                                         SettingStore::PlainInteger};

// Every key above, for checks that span the catalogue.
inline constexpr std::array kAllKeys{
    kBestScore,      kCurrentScore,      kBoardGame,    kBoardBlocks[0],     kBoardBlocks[1],
    kBoardBlocks[2], kFinishClassicGame, kWatchedVideo, kTutorialStep,       kClickedRate,
    kShowNewEffect,  kMixedColours,      kCanPlayMusic, kCanPlaySoundEffect, kUnlockedStyles,
    kSelectedStyle,  kMixStyles,         kPlayedTimes,  kDesktopFullscreen,
};

} // namespace storage::settings
