#pragma once
// The one-time import of an earlier version's best-score file, run by the loading scene: when
// "data.sav" exists, its best score and switches are carried into the settings store unless a best
// score is stored already, the settings are written out, and the file is deleted once they are on
// disk (a save that fails keeps it, so the next start imports it again).

#include <functional>

namespace storage {

/// How the imported switches are applied; the loading scene passes the sound manager's setters.
/// An empty setter stores the switch directly under its settings key.
struct LegacySwitchSetters {
    std::function<void(bool)> setCanPlayBackgroundMusic;
    std::function<void(bool)> setCanPlaySoundEffect;
};

/// Runs the import; true when a legacy file was found (gone afterwards unless the save failed).
bool importLegacyUserData(const LegacySwitchSetters& setters = {});

} // namespace storage
