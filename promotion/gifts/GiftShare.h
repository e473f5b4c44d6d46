#pragma once

#include <string>

namespace engine {
class Node;
}

// What the share-for-hints dialogs share: their texts, the picture they send
// with a message, and the hints a reported share gives.
namespace gift_share {

inline constexpr const char* kShareNotice = "SHARE_SUCCESSFUL_NOTIFICATION";
inline constexpr const char* kScreenshot = "screenshoot.jpg";

// The share texts' file of the device's language ("shareTitle.json" or
// "shareTitle_EN.json"); a missing or damaged one reads as no members at all.
std::string textsFile();
// A top-level text of the file; "" (logged) when it has none.
std::string text(const char* member);
// A top-level text of the file with its "%d" filled by `count` (placeholders,
// never a printf format); "" (logged) when it has none.
std::string countText(const char* member, int count);
// The message `prefix` followed by 1, 2 or 3 at random, in the current mode's
// object of the file; "" (logged) when there is none.
std::string modeMessage(const std::string& prefix);

// Renders the picture into the screenshot file behind the wait screen, then
// shares it with the message as title and text: to WeChat with the game's web
// page on a Chinese device, through the system with its store page elsewhere.
void sharePicture(engine::Node* picture, const std::string& message);

// A reported share: the hints are added and the gift's flag is stored.
void grant(int hints, const char* flagKey);

}  // namespace gift_share
