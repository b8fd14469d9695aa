/*
 * Destroys the process-wide stores one by one, the settings cache before the engine store it is
 * written to.
 */
#include "storage/ProcessStores.h"

#include "engine/base/KeyValueStore.h"
#include "storage/GameManager.h"
#include "storage/Singleton.h"
#include "storage/StatisticData.h"
#include "storage/UserDataOld.h"
#include "storage/UserDefaultEnc.h"

namespace storage {

void dropProcessStores() {
    GameManager::destroyInstance();
    // Deletes the object, so pointers kept from an earlier getInstance() dangle.
    Singleton<StatisticData>::destroyInstance();
    Singleton<UserDataOld>::destroyInstance();
    UserDefaultEnc::destroyInstance();
    engine::KeyValueStore::destroyInstance();
}

} // namespace storage
