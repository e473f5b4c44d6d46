// The tutorial choice, reached from the settings once mode 1 was played.
#include <gtest/gtest.h>

#include "engine/nodes/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/tutorial/BaseHelpScene.h"
#include "game/tutorial/HelpScene.h"
#include "game/tutorial/HelpScene2.h"
#include "menus/menu/HelpChoiceLayer.h"
#include "menus/menu/SetupLayer.h"
#include "storage/BaseFile.h"
#include "tests/menus/menu/MenuDialogFixture.h"
#include "ui/UIHelper.h"

namespace menu_dialog_test {
namespace {

class TutorialChoiceTest : public MenuDialogTest {
protected:
    // The choice over the menu showing `mode`, through the settings' help button.
    HelpChoiceLayer* openChoice(int mode) {
        BaseFile::setIsInedGame(1);
        BaseFile::setLastGameModel(mode);
        StartScene::_gameModle = mode;
        openMenu();
        openSettings();
        tapButton(onMenu<SetupLayer>()->_setupLayout, "help_button");
        step(40);  // the choice and its opening
        return onMenu<HelpChoiceLayer>();
    }
    engine::Node* layout() const { return onMenu<HelpChoiceLayer>()->_choiceLayout; }
};

TEST_F(TutorialChoiceTest, ItOffersBothTutorialsAndAThirdButtonThatOnlyClicks) {
    ASSERT_NE(openChoice(1), nullptr);
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(UIHelper::getChild(layout(), "ScrollView"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->isClippingEnabled());
    for (const char* name : {"modleBT1", "modleBT2", "continueBT"})
        EXPECT_FALSE(static_cast<engine::ui::Button*>(widget(layout(), name))->getTitleText().empty()) << name;
    tapButton(layout(), "continueBT");
    step(60);
    ASSERT_NE(onMenu<HelpChoiceLayer>(), nullptr);
    EXPECT_TRUE(onMenu<HelpChoiceLayer>()->_isCanClick);
    EXPECT_EQ(widget(layout(), "continueBT")->getScale(), 1) << "it wobbled and came to rest";
}

TEST_F(TutorialChoiceTest, ModeTwoFromTheMenusModeThreeOpensModeTwosTutorial) {
    ASSERT_NE(openChoice(3), nullptr);
    tapButton(layout(), "modleBT2");
    EXPECT_EQ(StartScene::_gameModle, 2);
    pressKey(engine::KeyCode::Back);
    EXPECT_TRUE(java->callsTo("exitGame").empty()) << "the back key is stopped and ignored meanwhile";
    step(21);
    ASSERT_NE(onMenu<HelpChoiceLayer>(), nullptr) << "the tutorial opens 0.4 s after the choice";
    step();
    auto* fade = dynamic_cast<engine::TransitionFade*>(scene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.8f);
    ASSERT_GE(runUntil([this] { return running<HelpScene2>() != nullptr; }, 60), 0);
    EXPECT_EQ(StartScene::getGameModle(), 2);
    EXPECT_FALSE(BaseHelpScene::_isStartToHelp) << "a replayed tutorial ends in its map, not in a story";
}

TEST_F(TutorialChoiceTest, EachButtonOpensItsTutorialAndSetsTheModeFromEveryMenuPage) {
    const struct {
        int menuMode;
        const char* button;
        int tutorial;  // 0: none opens
        int mode;
    } cases[] = {
        {1, "modleBT1", 1, 1},   {3, "modleBT1", 1, 1},   {2, "modleBT1", 1, 1},
        {1, "modleBT2", 2, 2},   {3, "modleBT2", 2, 2},   {2, "modleBT2", 2, 2},
        {1, "continueBT", 0, 1}, {3, "continueBT", 0, 3}, {2, "continueBT", 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " over mode " << c.menuMode);
        ASSERT_NE(openChoice(c.menuMode), nullptr);
        tapButton(layout(), c.button);
        runUntil([this] { return running<BaseHelpScene>() != nullptr; }, 120);
        EXPECT_EQ(running<HelpScene>() != nullptr, c.tutorial == 1);
        EXPECT_EQ(running<HelpScene2>() != nullptr, c.tutorial == 2);
        if (!c.tutorial) EXPECT_NE(onMenu<HelpChoiceLayer>(), nullptr);
        EXPECT_EQ(StartScene::getGameModle(), c.mode);
        EXPECT_FALSE(BaseHelpScene::_isStartToHelp);
    }
}

TEST_F(TutorialChoiceTest, BackGivesTheMenuItsLayoutAndInputHalfASecondLater) {
    ASSERT_NE(openChoice(1), nullptr);
    tapButton(layout(), "backBT");
    StartScene* shown = menu();
    EXPECT_EQ(runUntil([shown] { return shown->_setupButton->isEnabled(); }, 60), 30 - 1);
    EXPECT_EQ(onMenu<HelpChoiceLayer>(), nullptr);
    EXPECT_EQ(shown->_startLayout->getOpacity(), 255);
    EXPECT_TRUE(UIHelper::getChild(shown->_startLayout, "Particle_1")->isVisible());
}

}  // namespace
}  // namespace menu_dialog_test
