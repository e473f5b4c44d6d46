#include "tests/game/tutorial/TutorialFixture.h"

#include "engine/io/JsonReader.h"
#include "game/rules/LevelSet.h"
#include "game/tutorial/BaseHelpScene.h"
#include "game/tutorial/HelpScene.h"
#include "game/tutorial/HelpScene2.h"
#include "menus/menu/StartScene.h"
#include "ui/Formatter.h"

namespace board_test {

void TutorialTest::TearDown() {
    BaseHelpScene::_isStartToHelp = false;
    BoardTest::TearDown();
}

BaseHelpScene* TutorialTest::open(int tutorialMode, int menuMode) {
    StartScene::_gameModle = menuMode;
    if (tutorialMode == 2) {
        _tutorial = HelpScene2::create();
    } else {
        _tutorial = HelpScene::create();
    }
    if (_tutorial) scene()->addChild(_tutorial);
    return _tutorial;
}

bool TutorialTest::untilPlayable(int most) {
    for (int i = 0; i < most; ++i) {
        if (!_tutorial->_playSprites.empty() && _tutorial->_isCanTouch && !_tutorial->isGameOver()) {
            adopt(_tutorial);
            return true;
        }
        step();
    }
    return false;
}

rules::HintMoves TutorialTest::solution(int mode, int step) {
    const std::string path =
        std::string(GAME_TEST_SOURCE_DIR) + "/assets/json/" + formatToString("helpTips%d_%d", mode, step);
    const Json::Value hints = engine::readJson(rules::fileText(path), path).value_or(Json::Value());
    rules::HintRead read = rules::readHints(hints);
    EXPECT_TRUE(read) << path << ": " << read.error;
    return read ? *read.moves : rules::HintMoves{};
}

}  // namespace board_test
