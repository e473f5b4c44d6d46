#pragma once

#include <functional>
#include <initializer_list>
#include <string>

namespace engine {
class Node;
}
class StartScene;

// What the dialogs over the main menu share: their buttons, and the menu's
// own layout, which they fade away while they need the whole screen.
namespace menu_dialogs {

// The fade through white from the settings or the tutorial choice to a tutorial.
inline constexpr float kTutorialFade = 0.8f;

// Hooks the named buttons of the layout to one handler: when a touch ends on
// one while `canClick` holds, the click sounds, the button wobbles and `act`
// gets its name. A missing button is logged and skipped.
void hookButtons(engine::Node* layout, std::initializer_list<const char*> names, const bool& canClick,
                 std::function<void(const std::string&)> act);

// The menu's layout fades out over 0.3 s and its page particles hide.
void fadeOutStartNode(StartScene* menu);
// The menu's layout is back: shown at full opacity with its particles.
void showStartNode(StartScene* menu);

}  // namespace menu_dialogs
