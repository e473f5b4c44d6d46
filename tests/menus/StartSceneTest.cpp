// The main menu as a player meets it: its pages, its start button into the
// shown mode, its input switch and the dialogs over it.
#include <gtest/gtest.h>

#include "engine/nodes/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "menus/SelectScenes.h"
#include "menus/StartScene.h"
#include "storage/BaseFile.h"
#include "tests/menus/SelectSceneFixture.h"
#include "ui/UIHelper.h"

namespace select_test {
namespace {

class StartSceneTest : public SelectSceneTest {
protected:
    // Opens the menu as the intro or a select scene does, and lets its set-up run.
    StartScene* openMenu() {
        select_scenes::Layouts layouts;
        select_scenes::loadCheckpointLayouts(layouts);
        director()->replaceScene(StartScene::createScene(layouts[0].get(), layouts[1].get(), layouts[2].get()));
        step(10);
        return menu();
    }
};

TEST_F(StartSceneTest, TheMenuShowsAPagePerModeAndItsButtons) {
    StartScene* shown = openMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getChildByTag(1), shown->_startLayout);
    ASSERT_NE(shown->_pageView, nullptr);
    ASSERT_EQ(shown->_pageView->getPageCount(), 3u);
    const int modes[3] = {1, 3, 2};
    for (int i = 0; i < 3; ++i) {
        engine::Node* page = shown->_pageView->getPage(i);
        EXPECT_EQ(page->getTag(), modes[i]);
        EXPECT_NE(page->getChildByName("rotate_sprite" + std::to_string(modes[i])), nullptr);
    }
    EXPECT_NE(shown->_startButton, nullptr);
    EXPECT_NE(shown->_setupButton, nullptr);
    for (int i = 1; i <= 4; ++i)
        EXPECT_NE(UIHelper::getChild(shown->_startLayout, "Particle_" + std::to_string(i)), nullptr);
}

TEST_F(StartSceneTest, TheStartButtonOpensTheShownModesSelectScene) {
    BaseFile::setIsInedGame(1);
    StartScene* shown = openMenu();
    ASSERT_NE(shown, nullptr);
    tapOn(shown->_startButton);
    EXPECT_FALSE(shown->_startButton->isEnabled()) << "a press switches the menu's input off";
    ASSERT_GE(runUntil([this] { return select() != nullptr; }, 120), 0);
    EXPECT_EQ(select()->_gameModle, 1);
}

}  // namespace
}  // namespace select_test
