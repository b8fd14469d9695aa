#include "storage/LegacyImport.h"

#include "engine/base/KeyValueStore.h"
#include "engine/base/SaveWriter.h"
#include "engine/base/Singleton.h"
#include "storage/DecimalText.h"
#include "storage/GameSettings.h"
#include "storage/SettingsCatalogue.h"
#include "storage/UserDataOld.h"
#include "storage/UserDefaultEnc.h"

#include <string>

namespace storage {

bool importLegacyUserData(const LegacySwitchSetters& setters) {
    UserDataOld* legacy = engine::Singleton<UserDataOld>::getInstance();
    if (!legacy->isExistFile()) return false;
    // Read as a plain decimal, not clamped: a negative stored best counts as a best already stored.
    if (readDecimal(readText(settings::kBestScore)) == 0) {
        storeText(settings::kBestScore, std::to_string(legacy->getBestScore()));
        // The old file carries no music byte that is read, so an imported player starts with music off.
        if (setters.setCanPlayBackgroundMusic)
            setters.setCanPlayBackgroundMusic(legacy->isMusicOn());
        else
            storeFlag(settings::kCanPlayMusic, legacy->isMusicOn());
        if (setters.setCanPlaySoundEffect)
            setters.setCanPlaySoundEffect(legacy->isSoundOn());
        else
            storeFlag(settings::kCanPlaySoundEffect, legacy->isSoundOn());
        UserDefaultEnc::getInstance()->storingAllStringMap();
        // The old file goes only once what it carried is on disk; after a failed save the next start
        // imports it again.
        engine::SaveWriter& writer = engine::SaveWriter::getInstance();
        writer.flush();
        if (writer.isFailing(engine::KeyValueStore::getInstance().getFilePath())) return true;
    }
    legacy->deleteFile();
    return true;
}

} // namespace storage
