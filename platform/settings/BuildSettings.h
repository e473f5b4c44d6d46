#pragma once

// Values fixed when the game is built.
namespace BuildSettings {
// The version shown to players and sent to the analytics kit.
inline constexpr const char* kVersionName = GAME_VERSION_NAME;
// The distribution channel.
inline constexpr const char* kChannel = GAME_CHANNEL;
// The maker's sequel app, offered at the end of a mode and on the menu (empty: none).
inline constexpr const char* kSequelAppPackage = GAME_SEQUEL_APP_PACKAGE;
// The developer test scene's leaderboard and the web address its shares carry.
inline constexpr const char* kTestLeaderboardId = GAME_TEST_LEADERBOARD_ID;
inline constexpr const char* kTestShareUrl = GAME_TEST_SHARE_URL;
}  // namespace BuildSettings
