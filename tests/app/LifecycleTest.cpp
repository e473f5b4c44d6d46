/*
 * Sends a launched game to the background and back, and checks what happens on the way: the frame
 * loop, the notices sent, and the gifts for following and for installing an app. A gift is decided
 * across several steps, through flags in the key-value store, the time of the button press in
 * UIHelper and the fixture's clock. The hints gained are read from TipsDateMgr, and the message to
 * the player from the toasts on the running scene. The order is always press, leave, return, with
 * the clock moved before each call.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Device.h"
#include "engine/platform/WindowView.h"
#include "platform/JavaMethods.h"
#include "engine/ui/Text.h"
#include "storage/TextMgr.h"
#include "storage/TipsDateMgr.h"
#include "tests/app/AppFixture.h"
#include "ui/UIHelper.h"

namespace {

using engine::Language;

class LifecycleTest : public app_test::AppTest {
protected:
    // The observers are added after the launch, so notices sent during it are not counted. If the
    // launch fails, the set-up ends there and the test body does not run.
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(launch());
        auto* centre = engine::NotificationCenter::getInstance();
        centre->addObserver(this, [this](engine::Ref*) { ++backgroundNotices; }, "DIDENTER_BACKGROUND_NOTIFICATION");
        centre->addObserver(this, [this](engine::Ref*) { ++followNotices; }, "NOTIFICATION_FOLLOW_COMPLETED");
        centre->addObserver(this, [this](engine::Ref*) { ++refreshNotices; }, "NOTIFICATION_UPDATE_TAVIXAPPINFO");
    }
    // The observers go first because their lambdas write to counters in this object.
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        AppTest::TearDown();
    }
    engine::KeyValueStore* store() const { return engine::KeyValueStore::getInstance(); }
    int tips() const { return TipsDateMgr::getInstance()->getTipsCount(); }
    // Toasts on the running scene, and the text of the newest once it shows.
    int toasts() const {
        int n = 0;
        // Adds 1 for each direct child with the toast's name; toasts deeper in the tree are not
        // counted.
        for (engine::Node* child : scene()->getChildren()) n += child->getName() == "copy_layer";
        return n;
    }
    // Runs 18 frames, 0.3 s at 60 frames a second, before looking. The loop does not stop at the
    // first match, so the last toast in the list wins. Without a toast, or without its text node,
    // the result is an empty string.
    std::string newestToastText() {
        step(18);
        engine::Node* newest = nullptr;
        for (engine::Node* child : scene()->getChildren())
            if (child->getName() == "copy_layer") newest = child;
        auto* text = newest ? dynamic_cast<engine::ui::Text*>(UIHelper::getChild(newest, "CopyText")) : nullptr;
        return text ? text->getString() : "";
    }
    // The follow pop-up's button: a follow is pending from now.
    void startFollow() {
        // Both halves are needed: the flag says that a follow is pending, and the time is what the
        // delay until leaving is measured from.
        store()->setBoolForKey("is_following", true);
        UIHelper::m_inFollowTime = now;
    }
    void leaveAt(int64_t at) {
        // The clock is moved first because the game reads the time while it handles the call.
        now = at;
        app.enterBackground();
    }
    void returnAt(int64_t at) {
        now = at;
        app.enterForeground();
    }

    int backgroundNotices = 0, followNotices = 0, refreshNotices = 0;
};

TEST_F(LifecycleTest, LeavingStopsTheFrameLoopAndComingBackRestartsItAndRefreshesThePromotion) {
    app.enterBackground();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_EQ(backgroundNotices, 1);
    app.enterForeground();
    EXPECT_TRUE(director()->isAnimating());
    // The refresh comes 0.2 s after the return, which is 12 frames at 60 a second: 11 must not be
    // enough, and the next one must do it.
    step(11);
    EXPECT_EQ(refreshNotices, 0);
    step();  // 0.2 s after the return
    EXPECT_EQ(refreshNotices, 1);
}

// SDL's dummy video driver (as in CI) opens the window without a display.
TEST_F(LifecycleTest, TheLaunchOpensTheWindowWhoseMinimisingSendsTheGameAway) {
    // The fixture's launch would set a headless view, so this test clears the view and calls the
    // application directly, which then opens its own window.
    director()->reset();
    director()->setView(nullptr);
    ASSERT_TRUE(app.launch());
    step();
    auto* window = dynamic_cast<engine::WindowView*>(director()->getView());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(director()->getView()->getDesignResolutionSize().height, 1380);  // the desktop view is tall
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    // The event is handed straight to the window, so the test does not depend on SDL's event queue
    // or on a real window manager.
    window->handleEvent(event);
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_EQ(backgroundNotices, 1);
    event.window.event = SDL_WINDOWEVENT_RESTORED;
    window->handleEvent(event);
    EXPECT_TRUE(director()->isAnimating());
    step(12);
    EXPECT_EQ(refreshNotices, 1);
}

// Two times decide: from the press to leaving, and from leaving to the return.
TEST_F(LifecycleTest, TheFollowGiftNeedsAQuickLeaveAndALongEnoughAbsence) {
    const int64_t t = now;
    struct Case {
        const char* what;
        Language language;
        int64_t leave, back;
        bool gift;
        bool pendingAfterLeave;
    };
    // Leaving 9 s after the press keeps the follow pending, while leaving after 10 s ends it,
    // however long the absence. The absence is `back` minus `leave`, and Chinese needs more of it:
    // 11 - 3 = 8 s is enough in English but not in Chinese, where 10 s is. In English 16 - 9 = 7 s
    // still earns the gift and 6 s does not.
    const Case cases[] = {
        {"away 10 s, Chinese", Language::Chinese, 3, 13, true, true},
        {"away 10 s, English", Language::English, 3, 13, true, true},
        {"away 6 s, Chinese", Language::Chinese, 3, 9, false, true},
        {"away 6 s, English", Language::English, 3, 9, false, true},
        {"away 8 s, English", Language::English, 3, 11, true, true},
        {"away 8 s, Chinese", Language::Chinese, 3, 11, false, true},
        {"left 12 s after the press", Language::Chinese, 12, 40, false, false},
        {"left exactly 10 s after the press", Language::English, 10, 40, false, false},
        {"left 9 s after the press", Language::English, 9, 16, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, because a gift from an earlier row would otherwise still show in
        // the rows that expect none.
        store()->setBoolForKey("is_promotion_follow_gift", false);
        engine::Device::setLanguage(c.language);
        now = t;
        startFollow();
        // All cases share one launch, so hints, notices and toasts pile up and only the
        // differences are compared.
        int before = tips(), notices = followNotices, shown = toasts();
        leaveAt(t + c.leave);
        EXPECT_EQ(store()->getBoolForKey("is_following"), c.pendingAfterLeave);
        returnAt(t + c.back);
        EXPECT_FALSE(store()->getBoolForKey("is_following"));  // over either way
        EXPECT_EQ(store()->getBoolForKey("is_promotion_follow_gift"), c.gift);
        EXPECT_EQ(tips() - before, c.gift ? 3 : 0);
        EXPECT_EQ(followNotices - notices, c.gift ? 1 : 0);
        EXPECT_EQ(toasts() - shown, c.gift ? 1 : 0);
    }
}

TEST_F(LifecycleTest, TheFollowGiftIsGrantedOnceAndFlushed) {
    engine::Device::setLanguage(Language::Chinese);
    startFollow();
    leaveAt(now + 1);
    returnAt(now + 20);
    // A player with nothing stored holds 3 hints, and the gift adds 3.
    EXPECT_EQ(tips(), 6);
    // An empty text would also match the empty string that newestToastText returns when there is
    // no toast.
    ASSERT_NE(TextMgr::VALUE("TID_FOLLOW_WX_GET_TIPS"), "");
    EXPECT_EQ(newestToastText(), TextMgr::VALUE("TID_FOLLOW_WX_GET_TIPS"));
    store()->reset();  // as read by the next start
    EXPECT_TRUE(store()->getBoolForKey("is_promotion_follow_gift"));

    // The same quick leave and 20 s absence as before, so only the gift already taken can hold
    // this one back.
    startFollow();
    leaveAt(now + 1);
    returnAt(now + 20);
    EXPECT_EQ(tips(), 6);
    // The pending follow outlives the return and ends at the next late leave.
    EXPECT_TRUE(store()->getBoolForKey("is_following"));
    // The clock has moved on with each call: 1 + 20 + 30 puts this leave 51 s after the second
    // press, well past the 10 s limit.
    leaveAt(now + 30);
    EXPECT_FALSE(store()->getBoolForKey("is_following"));
}

TEST_F(LifecycleTest, TheInstallGiftWaitsForTheAppAndIsGrantedOnce) {
    struct Step {
        const char* what;
        bool downloading;
        bool installed;
        int gained;
        bool downloadingAfter;
    };
    // The order matters, as the steps share one launch: the fourth takes the gift, and the fifth
    // shows that a further download brings no hints and leaves its flag set.
    const Step steps[] = {
        {"no download started", false, true, 0, false},
        {"started, not installed yet", true, false, 0, true},
        {"still not installed", true, false, 0, true},
        {"installed now", true, true, 6, false},
        {"started again after the gift", true, true, 0, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Set anew in each step, since a granted gift clears the flag.
        store()->setBoolForKey("KEY_IS_DOWNING_TAVIXAPP", s.downloading);
        java->answer(platform::java::app::isInstallApp, s.installed);
        int before = tips();
        app.enterBackground();
        app.enterForeground();
        EXPECT_EQ(tips() - before, s.gained);
        if (s.gained) {
            EXPECT_EQ(newestToastText(), TextMgr::VALUE("TID_APPDOWN_GET_TIPS"));
        }
        EXPECT_EQ(store()->getBoolForKey("KEY_IS_DOWNING_TAVIXAPP"), s.downloadingAfter);
    }
    EXPECT_TRUE(TipsDateMgr::getInstance()->isGetDownAppGift());
}

}  // namespace
