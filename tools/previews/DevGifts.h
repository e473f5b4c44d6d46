#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

// The desktop program's developer option for the share-for-hints dialogs,
// which no screen of the game opens: the first scene, with the dialog opened
// over it once that screen takes input. The space key then reports a share
// through the native the Java part calls after one.
namespace dev_gifts {

// Where a dialog can be opened: "level" (over the level's display) or
// "select" (the holiday dialog over a level-select scene).
bool isPlace(const std::string& where);
std::function<engine::Scene*()> withGifts(const std::string& where, std::function<engine::Scene*()> first);

}  // namespace dev_gifts
