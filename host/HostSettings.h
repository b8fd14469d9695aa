#pragma once
// HostSettings: the build settings of the host side (leaderboard identifier, class paths of the host
// bridge class and the host activity), read from the build configuration. Texts are static.

namespace HostSettings {

// The game-services leaderboard every finished game's score goes to.
const char* leaderboardIdentifier();
// Class path ("/" separators) of the Java class whose static methods answer NativeUtils.
const char* hostBridgeClass();
// Class path of the host activity that reports share results to the game.
const char* hostActivityClass();
// The exported symbol name of the share-result native method of that activity.
const char* shareResultEntryName();
// The store identifier of the game the in-house promotion banner leads to.
const char* promotedGameIdentifier();

} // namespace HostSettings
