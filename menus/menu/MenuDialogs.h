#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/events/Event.h"

namespace engine {
class EventListenerKeyboard;
class Node;
}  // namespace engine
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

// A back-key listener on the dialog (scene-graph priority) for its onKeyReleased.
engine::EventListenerKeyboard* listenKeys(engine::Node* dialog,
                                          std::function<void(engine::KeyCode, engine::Event*)> onReleased);
// What the back key does over the menu: it goes no further, and closes the
// dialog (with the click) while its buttons count. Other keys pass.
void onBackKey(engine::KeyCode key, engine::Event* event, bool canClick, const std::function<void()>& close);

// The menu's layout fades out over 0.3 s and its page particles hide.
void fadeOutStartNode(StartScene* menu);
// The menu's layout is back: shown at full opacity with its particles.
void showStartNode(StartScene* menu);

}  // namespace menu_dialogs
