// The end-of-mode dialog as a player meets it: the mode's last level won, the
// all-cleared button opening on the map, the dialog over it and its buttons.
#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/board/BaseGameLogic.h"
#include "menus/select/ContinueLayer.h"
#include "platform/JavaMethods.h"
#include "platform/MobClickCpp.h"
#include "platform/settings/PlatformSettings.h"
#include "services/UmengConfigMgr.h"
#include "tests/menus/select/SelectSceneFixture.h"
#include "ui/BackGround.h"
#include "ui/UIHelper.h"

namespace select_test {
namespace {

class EndOfMode : public SelectSceneTest {
protected:
    void TearDown() override {
        engine::Device::clearLanguage();
        SelectSceneTest::TearDown();
    }
    // Back from the mode's last level: the clear animation, then the dialog opened by its button.
    ContinueLayer* openDialog(int mode) {
        BaseSelectScene* map = enterAfterClearing(mode);
        if (!map) return nullptr;
        EXPECT_FALSE(map->clearedButton()->isEnabled()) << "locked until the clear animation";
        if (!untilInputOn()) return nullptr;
        EXPECT_FALSE(BaseGameLogic::_isPassNewLevel) << "the return animation consumed the win";
        const int chapters = chapterLevels(mode).at(0);
        engine::ui::Button* cleared = map->levelButton(chapters + 1, 1);
        EXPECT_EQ(map->clearedButton(), cleared);
        const std::string prefix = mode == 1 ? "" : std::to_string(mode);
        EXPECT_EQ(cleared->getNormalTextureName(), prefix + "select_button" + std::to_string(chapters) + "_3.png");
        map->_scrollView->jumpToTop();
        tapOn(cleared);
        EXPECT_FALSE(inputOn());
        step(30);  // open
        return dialog();
    }
    ContinueLayer* dialog() const {
        BaseSelectScene* map = select();
        if (!map) return nullptr;
        for (engine::Node* child : map->getChildren()) {
            if (auto* found = dynamic_cast<ContinueLayer*>(child)) return found;
        }
        return nullptr;
    }
    engine::ui::Widget* button(const char* name) {
        return dynamic_cast<engine::ui::Widget*>(UIHelper::getChild(dialog()->_csbNode, name));
    }
    std::string text() {
        auto* shown = dynamic_cast<engine::ui::Text*>(UIHelper::getChild(dialog()->_csbNode, "continue_text"));
        return shown ? shown->getString() : "(none)";
    }
};

TEST_F(EndOfMode, ModeOneEndsAndTheOthersAreToBeContinued) {
    engine::Device::setLanguage(engine::Language::English);
    const std::pair<int, const char*> cases[] = {
        {1, "end_node.csb"}, {2, "continue_node.csb"}, {3, "continue_node.csb"}};
    for (const auto& [mode, timeline] : cases) {
        SCOPED_TRACE(mode);
        ContinueLayer* shown = openDialog(mode);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->_timelineFile, timeline);
        EXPECT_EQ(text(), mode == 1 ? "You have solved every level!\nWhite and Black are home at last."
                                    : "Every level of this mode is solved!\nNew levels are on their way.");
        EXPECT_EQ(static_cast<engine::ui::Button*>(button("moregame_button"))->getTitleText(), "More games");
        EXPECT_FALSE(button("zum2_button")->isVisible()) << "no sequel installed and no link for it";
        EXPECT_EQ(select()->_covers->getCoverSprite()->getOpacity(), 230);
    }
}

TEST_F(EndOfMode, TheBackButtonClosesOnceAndTheMapTakesInputHalfASecondLater) {
    ASSERT_NE(openDialog(2), nullptr);
    engine::ui::Widget* back = button("back_button");
    tapOn(back);
    tapOn(back);  // while it closes
    EXPECT_EQ(back->getNumberOfRunningActions(), 1u) << "one wobble";
    // 0.5 s after the first tap, counting its own frame; the second tap took two.
    EXPECT_EQ(runUntil([this] { return inputOn(); }, 60), 30 - 1 - 2);
    EXPECT_EQ(dialog(), nullptr);
    // Later entries show the all-cleared button in the look past the last chapter.
    EXPECT_EQ(enterFromMenu(2)->levelButton(7, 1)->getNormalTextureName(), "2select_button7_3.png");
}

TEST_F(EndOfMode, TheLinksOpenTheMakersPagesAndOnlyAWebOrStoreLinkOfTheSequel) {
    UmengConfigMgr::getInstance()->reset();
    umeng::MobClickCpp::setConfigParams({{UmengConfigMgr::getUmengConfigKey(), R"({"ad_enable":1})"},
                                         {"UM_CFG_DOWNLOAD_GLINTCOVE2_URL_CN", "javascript:alert(1)"}});
    struct Case {
        engine::Language language;
        const char* button;
        const char* opened;  // nullptr: nothing
    };
    const Case cases[] = {{engine::Language::Chinese, "moregame_button", PlatformSettings::kMakerGamesPage},
                          {engine::Language::English, "moregame_button", PlatformSettings::kMakerStorePage},
                          {engine::Language::English, "zum2_button", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine::Device::setLanguage(c.language);
        ASSERT_NE(openDialog(3), nullptr);
        EXPECT_TRUE(button("zum2_button")->isVisible()) << "ads on and a link set";
        java->clearCalls();
        tapOn(button(c.button));
        const auto opened = java->callsTo("openUrl");
        ASSERT_EQ(opened.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(std::get<std::string>(opened[0].args.at(0)), c.opened);
        }
        EXPECT_TRUE(untilInputOn(60)) << "the dialog closed either way";
    }
}

}  // namespace
}  // namespace select_test
