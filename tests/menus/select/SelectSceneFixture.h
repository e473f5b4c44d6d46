#pragma once

// Plays the level-select scenes headless as a player would, on the shipped
// maps, levels and pictures: the scene is entered as the menu or the level
// scene enters it, touches go in at the buttons' places, and the clock steps.

#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "game/level/GameScene.h"
#include "game/level/SuccessLayer.h"
#include "menus/menu/StartScene.h"
#include "menus/select/BaseSelectScene.h"
#include "tests/support/PlatformFixture.h"
#include "tests/support/RunningScene.h"

namespace select_test {

class SelectSceneTest : public testing_support::PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Enters the mode's select scene as the menu does (slid in, the opening scroll).
    BaseSelectScene* enterFromMenu(int mode);
    // Enters it as the level scene's way back does after a level: `played` is the
    // level just played, `opened` what its win opened (the same when it opened
    // nothing; the cleared mode's record after the mode's last level).
    BaseSelectScene* enterFromLevel(int mode, std::pair<int, int> played, std::pair<int, int> opened);
    // Back from the first win of the mode's last level, with its progress file saved so.
    BaseSelectScene* enterAfterClearing(int mode);
    // The running scene's layer of a kind (once a transition is over), or nullptr.
    template <typename T>
    T* running() const {
        return testing_support::running<T>();
    }
    // The running select scene (once a transition is over), or nullptr.
    BaseSelectScene* select() const;
    // The running main menu, likewise.
    StartScene* menu() const;
    // Opens the menu as the intro or a select scene does, past its set-up.
    StartScene* openMenu();
    // The running level scene and its solved dialog, or nullptr.
    GameScene* level() const;
    SuccessLayer* solvedDialog() const;
    // Taps the level on the map, plays it by its stored solution and leaves
    // its solved dialog; ends back on the map with its animations over.
    void playLevel(int chapter, int number);
    // Runs frames until `done` holds, at most `most`; the frames it took, -1 when it never did.
    int runUntil(const std::function<bool()>& done, int most = 1200);
    // Until the scene takes input (its opening or return animation is over).
    bool untilInputOn(int most = 1200);
    bool inputOn() const;

    // A tap on the middle of a node, which must be on the screen.
    void tapOn(engine::Node* node);
    // The back key pressed and released.
    void backKey();

    void writeProgress(int mode, const Json::Value& progress);
    Json::Value readProgress(int mode) const;
    // A progress file with the levels listed passed and the last one open.
    static Json::Value progressThrough(const std::vector<std::pair<int, int>>& levels);
    // The mode's levels per chapter in the shipped table.
    static std::vector<int> chapterLevels(int mode);
    // Every level of the mode in order.
    static std::vector<std::pair<int, int>> everyLevel(int mode);
    // The mode's levels in order up to `newest`, or all of them and `newest` past them.
    static std::vector<std::pair<int, int>> levelsThrough(int mode, std::pair<int, int> newest);
    // A progress file with every level of the mode passed, as the wins leave it:
    // the cleared mode's record after them.
    static Json::Value allPassed(int mode);
    // The same as builds before the cleared record left it: the last level passed, nothing after.
    static Json::Value allPassedByOlderBuilds(int mode);
    // The cleared mode's record: level 1 of the chapter past the last.
    static std::pair<int, int> clearedRecord(int mode);

    // How the map looks: one line per level button, lock and the all-cleared
    // button (enabled, picture, tag), and per path line and number (opacity).
    std::vector<std::string> mapLook(BaseSelectScene* scene) const;

    // Sounds played since the last call.
    std::vector<std::string> takeSounds();
    size_t javaCalls(const std::string& name) const { return java->callsTo(name).size(); }

private:
    std::vector<std::string> _sounds;
};

}  // namespace select_test
