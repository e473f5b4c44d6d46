#pragma once

// Plays real level scenes headless, as a player would: the board of a level
// written by the test, its heads-up display, the result dialogs, the Java
// stand-in that records the ad calls, and the analytics events.

#include <memory>
#include <string>
#include <vector>

#include "platform/DesktopJava.h"
#include "tests/game/board/BoardFixture.h"

class BaseGameUI;
class FailLayer;
class GameScene;
class SuccessLayer;
namespace engine {
class Node;
}

namespace board_test {

class LevelSceneTest : public BoardTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the level scene of a mode's level as the first scene would and
    // plays its board; nullptr when it could not be built.
    GameScene* open(int mode, int chapter, int level);
    // The running level scene (after a transition has finished), adopting its board.
    GameScene* shown();
    BaseGameUI* hud() const;
    // Runs frames until the board's frame count reaches `frame`.
    void untilFrame(int frame);
    // A finger down and up on the middle of a node, a frame apart.
    void tapOn(engine::Node* node);
    // Draws the path and waits until the level's end is seen (the heroes settled).
    void endWith(const std::vector<int>& path);
    // The display's result dialog, or nullptr.
    SuccessLayer* successDialog() const;
    FailLayer* failDialog() const;
    // Frames until the dialog of this kind shows, at most `most`; -1 when none does.
    int framesUntilSuccess(int most);

    // Analytics events of a kind ("startLevel", "finishLevel", "failLevel") since the start.
    std::vector<std::string> events(const std::string& kind) const;
    // Java calls of a method name since the start.
    size_t javaCalls(const std::string& name) const { return _java->callsTo(name).size(); }
    // The Java stand-in, for answers of a test's own.
    platform::DesktopJava& java() const { return *_java; }
    // The back key pressed and released, and the frame that delivers it.
    void backKey();
    // Turns ads on and gives the promotion manager one app whose icon is cached.
    void promoteAnApp(const std::string& package);

private:
    std::shared_ptr<platform::DesktopJava> _java;
    std::vector<std::pair<std::string, std::string>> _events;  // kind, level
};

}  // namespace board_test
