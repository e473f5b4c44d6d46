// The about dialog, opened from the settings while outside links are offered:
// the rolling credits, the links behind their switch and the language rule.
#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "engine/platform/Device.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "menus/menu/AboutLayer.h"
#include "menus/menu/SetupLayer.h"
#include "platform/settings/BuildSettings.h"
#include "platform/settings/PlatformSettings.h"
#include "storage/BaseFile.h"
#include "tests/menus/menu/MenuDialogFixture.h"
#include "tests/support/Touches.h"
#include "ui/UIHelper.h"

namespace menu_dialog_test {
namespace {

class AboutTest : public MenuDialogTest {
protected:
    void TearDown() override {
        engine::Device::clearLanguage();
        MenuDialogTest::TearDown();
    }
    // Through the settings' about button, as a player gets there.
    AboutLayer* openAbout() {
        allowLinks();
        BaseFile::setIsInedGame(1);
        openMenu();
        openSettings();
        tapButton(onMenu<SetupLayer>()->_setupLayout, "about_button");
        runUntil([this] { return onMenu<AboutLayer>() != nullptr; }, 60);
        return onMenu<AboutLayer>();
    }
    engine::Node* layout() const { return onMenu<AboutLayer>()->_aboutLayout; }
    // The ripples under the menu's mode-1 picture, and how many of them show.
    static std::pair<int, int> ripples(StartScene* host) {
        engine::Texture2D* water = engine::TextureCache::getInstance()->getTextureForKey("start_water.png");
        int made = 0, showing = 0;
        for (engine::Node* child : UIHelper::getChild(host->_pageView, "rotate_sprite1")->getParent()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite || sprite->getTexture() != water) continue;
            ++made;
            showing += sprite->getOpacity() > 0;
        }
        return {made, showing};
    }
    bool shown(const char* name) const { return UIHelper::getChild(layout(), name)->isVisible(); }
    // Frames until the credits stand in place.
    int untilRolledUp() {
        return runUntil([this] { return layout()->getPosition().y == 0; }, 400);
    }
};

TEST_F(AboutTest, TheCreditsRollUpForFiveSecondsUnlessATapSkipsThem) {
    ASSERT_NE(openAbout(), nullptr);
    StartScene* host = menu();
    EXPECT_FALSE(host->_startLayout->isVisible());
    EXPECT_TRUE(host->_isStartNodeHidden);
    EXPECT_EQ(onMenu<SetupLayer>(), nullptr);
    EXPECT_EQ(untilRolledUp(), 300);
    EXPECT_TRUE(onMenu<AboutLayer>()->_scrollView->isEnabled());

    ASSERT_NE(openAbout(), nullptr);
    engine::ui::Button* back = onMenu<AboutLayer>()->_backButton;
    step(60);
    const float halfway = layout()->getPosition().y;
    EXPECT_LT(halfway, 0);
    testing_support::tap({320, 568});
    EXPECT_FALSE(back->isEnabled());
    EXPECT_EQ(untilRolledUp(), 30 - 2) << "0.5 s after the finger went down, two frames before";
    step(30);
    EXPECT_EQ(back->getOpacity(), 255);
    EXPECT_TRUE(back->isEnabled());
    testing_support::drag({320, 300}, {320, 500});
    testing_support::tap({320, 568});
    EXPECT_EQ(layout()->getPosition().y, 0) << "later touches do not move it again";
}

TEST_F(AboutTest, TheMenuMakesNoRipplesUnderItsHiddenLayoutAndMakesThemAgainOnceItShows) {
    ASSERT_NE(openAbout(), nullptr);
    StartScene* host = menu();
    // Three rounds of the menu's 3.88 s effects go by under the dialog.
    step(12 * 60);
    EXPECT_EQ(ripples(host), std::make_pair(0, 0));
    pressKey(engine::KeyCode::Back);
    ASSERT_FALSE(host->_isStartNodeHidden);
    EXPECT_GE(runUntil([host] { return ripples(host).second > 0; }, 4 * 60), 0);
}

TEST_F(AboutTest, TheLinksFollowTheirSwitchAndTheLanguage) {
    struct Case {
        engine::Language language;
        bool links;
        std::vector<const char*> shown, hidden;
    };
    const Case cases[] = {
        {engine::Language::Chinese,
         true,
         {"evaluation_button241", "more_button243", "facebook_button", "blog_button", "twitter_button", "Button_1",
          "about_text_2", "about_text_4", "about_text_11", "about_text_12"},
         {"share_button242", "about_text_15"}},
        {engine::Language::English,
         true,
         {"evaluation_button241", "more_button243", "facebook_button", "twitter_button", "about_text_2",
          "about_text_4"},
         {"share_button242", "blog_button", "Button_1", "about_text_11", "about_text_12", "about_text_15"}},
        {engine::Language::Chinese,
         false,
         {"about_text_3", "about_text_10", "about_text_11", "about_text_13", "about_text_14", "list_text", "Ver_text",
          "back_button2491"},
         {"evaluation_button241", "more_button243", "facebook_button", "blog_button", "twitter_button", "Button_1",
          "about_text_2", "about_text_4", "about_text_12", "share_button242"}},
    };
    BaseFile::setIsInedGame(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.language == engine::Language::Chinese ? "zh" : "en") << " links "
                                        << c.links);
        engine::Device::setLanguage(c.language);
        allowLinks(c.links);
        StartScene* host = openMenu();
        AboutLayer* about = AboutLayer::create(host);
        host->addChild(about, 3);
        for (const char* name : c.shown) EXPECT_TRUE(shown(name)) << name;
        for (const char* name : c.hidden) EXPECT_FALSE(shown(name)) << name;
        const float width = about->_twitterButton->getContentSize().width;
        const float shift = c.language == engine::Language::Chinese ? 0 : 1.5f * width;
        EXPECT_EQ(about->_facebookButton->getPositionX(), 68 + shift);
        EXPECT_EQ(about->_twitterButton->getPositionX(), 572 - shift);
        auto* version = dynamic_cast<engine::ui::Text*>(UIHelper::getChild(layout(), "Ver_text"));
        EXPECT_NE(version->getString().find(BuildSettings::kVersionName), std::string::npos) << version->getString();
    }
}

TEST_F(AboutTest, ALinkPressedTwiceOpensOnceAndTheButtonsComeBackAfterASecondAndAHalf) {
    ASSERT_NE(openAbout(), nullptr);
    testing_support::tap({320, 568});
    step(60);
    onMenu<AboutLayer>()->_scrollView->jumpToBottom();
    step();
    takeOpenedLinks();
    tapButton(layout(), "facebook_button");
    tapButton(layout(), "facebook_button");
    EXPECT_EQ(takeOpenedLinks(), std::vector<std::string>{PlatformSettings::kFacebookPageUrl});
    step(88);
    tapButton(layout(), "evaluation_button241");
    EXPECT_EQ(takeOpenedLinks(), std::vector<std::string>{PlatformSettings::kGameMarketPage});
}

TEST_F(AboutTest, TheBackKeyDuringTheRollClosesAndGivesTheMenuBack) {
    ASSERT_NE(openAbout(), nullptr);
    step(5);
    pressKey(engine::KeyCode::Back);
    EXPECT_TRUE(java->callsTo("exitGame").empty());
    StartScene* host = menu();
    EXPECT_FALSE(host->_isStartNodeHidden);
    EXPECT_TRUE(host->_startLayout->isVisible());
    EXPECT_EQ(runUntil([host] { return host->_setupButton->isEnabled(); }, 60), 30 - 1);
    EXPECT_EQ(onMenu<AboutLayer>(), nullptr);
    EXPECT_EQ(host->_startLayout->getOpacity(), 255);
}

}  // namespace
}  // namespace menu_dialog_test
