#pragma once

// The dialogs over the main menu, played headless as a player would: the
// shipped layouts and texts, touches at the buttons' places, the stepped clock.

#include <cstdint>
#include <string>

#include "menus/menu/StartScene.h"
#include "tests/menus/select/SelectSceneFixture.h"

namespace engine {
class Node;
}

namespace menu_dialog_test {

class MenuDialogTest : public select_test::SelectSceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The online follow switch, which lets the dialogs offer outside links.
    void allowLinks(bool on = true);
    // The clock the rating prompt reads, in seconds since the epoch.
    int64_t now = 1700000000;
    // The links opened since the last call.
    std::vector<std::string> takeOpenedLinks();
    // A key pressed and released.
    void pressKey(engine::KeyCode key);
    // The first descendant of `root` named so, as a widget, or nullptr.
    static engine::ui::Widget* widget(engine::Node* root, const std::string& name);

    // The dialog of that class over the menu, or nullptr.
    template <typename Dialog>
    Dialog* onMenu() const {
        StartScene* shown = menu();
        if (!shown) return nullptr;
        for (engine::Node* child : shown->getChildren())
            if (auto* found = dynamic_cast<Dialog*>(child)) return found;
        return nullptr;
    }
    // Opens the settings with the menu's button, past their opening.
    void openSettings();
    // A tap on the named button of a dialog's layout.
    void tapButton(engine::Node* layout, const std::string& name);
};

}  // namespace menu_dialog_test
