#include "storage/LegacyImport.h"

#include "storage/DecimalText.h"
#include "storage/Singleton.h"
#include "storage/UserDataOld.h"
#include "storage/UserDefaultEnc.h"

#include <string>

namespace storage {

bool importLegacyUserData(const LegacySwitchSetters& setters) {
    UserDataOld* legacy = Singleton<UserDataOld>::getInstance();
    if (!legacy->isExistFile()) return false;
    UserDefaultEnc* settings = UserDefaultEnc::getInstance();
    if (readDecimal(settings->getStringForKey("hs", "0")) == 0) {
        settings->setStringForKey("hs", std::to_string(legacy->getBestScore()));
        // The old file carries no music byte that is read, so an imported player starts with music off.
        if (setters.setCanPlayBackgroundMusic)
            setters.setCanPlayBackgroundMusic(legacy->isMusicOn());
        else
            settings->setBoolForKey("can_play_music", legacy->isMusicOn());
        if (setters.setCanPlaySoundEffect)
            setters.setCanPlaySoundEffect(legacy->isSoundOn());
        else
            settings->setBoolForKey("can_play_sound_effect", legacy->isSoundOn());
        settings->storingAllStringMap();
    }
    legacy->deleteFile();
    return true;
}

} // namespace storage
