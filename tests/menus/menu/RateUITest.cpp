// The rating prompt: when it shows on an injected clock, what its pages lead
// to, and that nothing under it hears a key or a touch while it is up.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "menus/menu/RateUI.h"
#include "platform/settings/BuildSettings.h"
#include "platform/settings/PlatformSettings.h"
#include "storage/BaseFile.h"
#include "tests/menus/menu/MenuDialogFixture.h"
#include "tests/support/Touches.h"
#include "ui/BackGround.h"

namespace menu_dialog_test {
namespace {

// What the menu would be: it counts the keys and touches that reach it.
class Host : public engine::Layer {
public:
    static Host* create() { return engine::createAutoreleased<Host>(); }
    bool init() override {
        if (!Layer::init()) return false;
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](engine::KeyCode, engine::Event*) { ++keysHeard; };
        dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch*, engine::Event*) { return ++touchesHeard, true; };
        dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
        return true;
    }
    int keysHeard = 0;
    int touchesHeard = 0;
};

class RatingPrompt : public MenuDialogTest {
protected:
    void SetUp() override {
        MenuDialogTest::SetUp();
        host = Host::create();
        scene()->addChild(host);
        step();
    }
    engine::KeyValueStore* store() const { return engine::KeyValueStore::getInstance(); }
    // Armed for this version long ago: the next show opens the prompt.
    void armLongAgo() {
        store()->setStringForKey(RateUI::kVersionKey, BuildSettings::kVersionName);
        store()->setBoolForKey(RateUI::kEnableKey, true);
        store()->setDoubleForKey(RateUI::kLastTimeKey, 0.0);
    }
    RateUI* prompt() const {
        for (engine::Node* child : host->getChildren())
            if (auto* found = dynamic_cast<RateUI*>(child)) return found;
        return nullptr;
    }
    // Shows it when due and closes it again; whether it showed.
    bool showAt(int64_t at) {
        now = at;
        RateUI* shown = RateUI::show(host, nullptr, 100);
        EXPECT_EQ(shown, prompt());
        if (shown) shown->back();
        return shown != nullptr;
    }
    double stamp() const { return store()->getDoubleForKey(RateUI::kLastTimeKey, -1); }
    // The page's buttons, index 0 the lowest.
    static engine::ui::Button* pageButton(engine::Node* page, size_t index) {
        std::vector<engine::ui::Button*> buttons;
        for (engine::Node* child : page->getChildren())
            if (auto* button = dynamic_cast<engine::ui::Button*>(child)) buttons.push_back(button);
        return index < buttons.size() ? buttons[index] : nullptr;
    }

    Host* host = nullptr;
};

TEST_F(RatingPrompt, ShowsMoreThanThreeDaysAfterItWasArmedOrShown) {
    allowLinks();
    const int64_t t0 = now;
    struct Step {
        int64_t at;
        bool shown;
        const char* what;
    };
    const int64_t t1 = t0 + 259201, t2 = t1 + 259201;
    const Step steps[] = {
        {t0, false, "the first show arms it"},
        {t0 + 259200, false, "three days are not enough"},
        {t1, true, "a second more is"},
        {t1 + 259200, false, "the showing restarted the wait"},
        {t1 - 5000000, false, "a clock set back shows nothing"},
        {t1 + 1, false, "and re-armed nothing"},
        {t2, true, "so the wait still counts from the last showing"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(showAt(s.at), s.shown);
        EXPECT_EQ(store()->getStringForKey(RateUI::kVersionKey), BuildSettings::kVersionName);
    }
    EXPECT_EQ(stamp(), double(t2));

    // Rated under an older version: the new one arms it again, from now.
    store()->setStringForKey(RateUI::kVersionKey, "1.4.0");
    store()->setBoolForKey(RateUI::kEnableKey, false);
    EXPECT_FALSE(showAt(t2 + 10));
    EXPECT_TRUE(store()->getBoolForKey(RateUI::kEnableKey));
    EXPECT_FALSE(showAt(t2 + 10 + 259200));
    EXPECT_TRUE(showAt(t2 + 10 + 259201));

    // A stamp that is no time this game wrote starts the wait over.
    store()->setDoubleForKey(RateUI::kLastTimeKey, 1e300);
    EXPECT_FALSE(showAt(t2 + 10 * 259201));
    EXPECT_TRUE(logged("damaged"));
    EXPECT_TRUE(showAt(t2 + 11 * 259201));
}

TEST_F(RatingPrompt, WithoutOutsideLinksNothingIsReadOrWritten) {
    allowLinks(false);
    EXPECT_FALSE(showAt(now));
    for (const char* key : {RateUI::kVersionKey, RateUI::kEnableKey, RateUI::kLastTimeKey})
        EXPECT_FALSE(store()->hasKey(key)) << key;
    armLongAgo();
    EXPECT_FALSE(showAt(now));
}

TEST_F(RatingPrompt, EachPathLeadsWhereItSaysAndOnlyRatingStopsThePrompt) {
    allowLinks();
    const bool chinese = engine::Device::getLanguage() == engine::Language::Chinese;
    const char* moreGames = chinese ? PlatformSettings::kMakerGamesPage : PlatformSettings::kMakerStorePage;
    struct Case {
        size_t answer;  // on the ask page: 0 unhappy (feedback page), 1 happy (rate page)
        size_t choice;  // on the next page: 0 more games, 1 later, 2 rate
        const char* opened;
        bool askAgain;
    };
    const Case cases[] = {{1, 2, PlatformSettings::kGameMarketPage, false},
                          {0, 2, PlatformSettings::kGameMarketPage, false},
                          {1, 1, nullptr, true},
                          {0, 1, nullptr, true},
                          {0, 0, moreGames, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer << " then " << c.choice);
        armLongAgo();
        RateUI* shown = RateUI::show(host, nullptr, 100);
        ASSERT_NE(shown, nullptr);
        step();
        EXPECT_TRUE(shown->_askNode->isVisible());
        EXPECT_FALSE(shown->_rateNode->isVisible() || shown->_feedbackNode->isVisible());
        tapOn(pageButton(shown->_askNode, c.answer));
        engine::Node* next = c.answer == 1 ? shown->_rateNode : shown->_feedbackNode;
        EXPECT_FALSE(shown->_askNode->isVisible());
        EXPECT_TRUE(next->isVisible());
        takeOpenedLinks();
        tapOn(pageButton(next, c.choice));
        EXPECT_EQ(prompt(), nullptr) << "every button of the second page closes it";
        EXPECT_EQ(takeOpenedLinks(), c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
        EXPECT_EQ(store()->getBoolForKey(RateUI::kEnableKey), c.askAgain);
        EXPECT_EQ(host->touchesHeard, 0);
    }
}

TEST_F(RatingPrompt, KeysAndTouchesNeverReachTheMenuBeneath) {
    allowLinks();
    armLongAgo();
    ASSERT_NE(RateUI::show(host, nullptr, 100), nullptr);
    step();
    pressKey(engine::KeyCode::Menu);
    testing_support::tap({20, 20});
    EXPECT_NE(prompt(), nullptr) << "only the back key closes it";
    pressKey(engine::KeyCode::Back);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(host->keysHeard, 0);
    EXPECT_EQ(host->touchesHeard, 0);
    pressKey(engine::KeyCode::Back);
    EXPECT_EQ(host->keysHeard, 1) << "the menu hears its keys again";
}

TEST_F(RatingPrompt, TheCloseButtonSitsInTheFramesOpenCorner) {
    allowLinks();
    armLongAgo();
    RateUI* shown = RateUI::show(host, nullptr, 100);
    ASSERT_NE(shown, nullptr);
    step();
    const engine::Size visible = director()->getVisibleSize();
    const engine::Vec2 corner{visible.width * 0.9f, visible.height * 0.9f};
    testing_support::tap(corner);
    EXPECT_EQ(prompt(), nullptr);
}

TEST_F(RatingPrompt, TheMenuShowsItOverItsDimmedBackdropWhenNoUpdateIsOffered) {
    allowLinks();
    armLongAgo();
    BaseFile::setIsInedGame(1);
    StartScene* shown = openMenu();
    ASSERT_NE(shown, nullptr);
    ASSERT_GE(runUntil([this] { return onMenu<RateUI>() != nullptr; }, 60), 0);
    RateUI* rating = onMenu<RateUI>();
    EXPECT_EQ(rating->getLocalZOrder(), 100);
    auto* backdrop = dynamic_cast<BackGround*>(rating->getChildren().front());
    ASSERT_NE(backdrop, nullptr) << "the backdrop is beneath everything";
    EXPECT_EQ(backdrop->getBgSprite()->getOpacity(), 220);
    step(40);
    EXPECT_EQ(backdrop->getBlackCover()->getOpacity(), 127);
    pressKey(engine::KeyCode::Back);
    EXPECT_EQ(onMenu<RateUI>(), nullptr);
    EXPECT_TRUE(java->callsTo("exitGame").empty()) << "the menu never heard the key";
}

}  // namespace
}  // namespace menu_dialog_test
