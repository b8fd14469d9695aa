/*
 * Returns texts fixed at compile time by the build's QBP_ macros.
 */
#include "host/HostSettings.h"

#define QBP_STRINGIFY_(x) #x
// The extra level expands the argument first; # alone would give the macro's name.
#define QBP_STRINGIFY(x) QBP_STRINGIFY_(x)

const char* HostSettings::leaderboardIdentifier() {
    return QBP_LEADERBOARD_ID;
}

const char* HostSettings::hostBridgeClass() {
    return QBP_HOST_BRIDGE_CLASS;
}

const char* HostSettings::hostActivityClass() {
    return QBP_HOST_ACTIVITY_CLASS;
}

const char* HostSettings::promotedGameIdentifier() {
    return QBP_PROMOTED_GAME_ID;
}

const char* HostSettings::shareResultEntryName() {
    return QBP_STRINGIFY(QBP_SHARE_RESULT_ENTRY);
}
