// The rotating rewarded-video manager: which network plays, and how many plays
// a window allows, on a clock the test moves.
#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "platform/JavaMethods.h"
#include "promotion/managers/VedioAdsMgr.h"
#include "tests/support/PlatformFixture.h"
#include "ui/UIHelper.h"

namespace {

namespace java = platform::java;

class RewardedVideos : public testing_support::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        videos()->reset();
        UIHelper::setClock([this] { return now; });
    }
    void TearDown() override {
        UIHelper::setClock(nullptr);
        PlatformTest::TearDown();
    }
    static VedioAdsMgr* videos() { return VedioAdsMgr::getInstance(); }
    void ready(bool vungle, bool unity) {
        java->answer(java::vungle::isVungleReady, vungle);
        java->answer(java::unity::isCanShowUnity, unity);
    }
    // Which networks played, in order: V for Vungle, U for Unity Ads.
    std::string played() const {
        std::string order;
        for (const platform::DesktopJava::Call& call : java->calls()) {
            if (call.name == "playVungleVideo") order += 'V';
            if (call.name == "showUnity") order += 'U';
        }
        return order;
    }

    int64_t now = 1'700'000'000;
};

TEST_F(RewardedVideos, TheNetworksTakeTurnsAndAReadyOneIsFound) {
    struct Case {
        const char* what;
        bool vungle, unity;
        int plays;
        const char* played;
        VedioAdsMgr::VideoType after;
    };
    const Case cases[] = {
        {"both ready: they alternate", true, true, 3, "VUV", VedioAdsMgr::UnityAds},
        {"only Unity Ads: it plays, and the turn is Vungle's again", false, true, 2, "UU", VedioAdsMgr::Vungle},
        {"none ready: nothing, and the turn is where it was", false, false, 2, "", VedioAdsMgr::Vungle},
    };
    for (const Case& c : cases) {
        videos()->reset();
        java->clearCalls();
        ready(c.vungle, c.unity);
        int count = 0;
        for (int i = 0; i < c.plays; ++i) EXPECT_EQ(videos()->playVedioGetStage(count), c.vungle || c.unity) << c.what;
        EXPECT_EQ(played(), c.played) << c.what;
        EXPECT_EQ(videos()->currentType(), c.after) << c.what;
    }
}

TEST_F(RewardedVideos, AHintsWindowAllowsFivePlaysAndStartsAgainAfterEightHours) {
    ready(true, true);
    int count = 0;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(videos()->playVedioGetTips(count)) << i;
    EXPECT_EQ(count, 5);
    EXPECT_FALSE(videos()->playVedioGetTips(count));
    now += 28800;  // exactly eight hours after the window's first check: still the same window
    EXPECT_FALSE(videos()->playVedioGetTips(count));
    now += 1;
    EXPECT_TRUE(videos()->playVedioGetTips(count));
    EXPECT_EQ(count, 0);  // the play that starts a window is not counted...
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(videos()->playVedioGetTips(count)) << i;
    EXPECT_FALSE(videos()->playVedioGetTips(count));  // ...so that window held six
    EXPECT_EQ(played().size(), 11u);
    // Unity Ads is asked to show with its flag on.
    EXPECT_EQ(platform::describeJavaArg(java->callsTo("showUnity").at(0).args[0]), "true");
}

TEST_F(RewardedVideos, TheKindsHaveCapsOfTheirOwn) {
    ready(true, false);
    int hints = 5, stages = 0;
    auto* store = engine::KeyValueStore::getInstance();
    EXPECT_FALSE(videos()->playVedioGetTips(hints));
    now += 100;
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(videos()->playVedioGetStage(stages)) << i;
    EXPECT_FALSE(videos()->playVedioGetStage(stages));
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("Last_Get_Max_Tips_Time"), double(now - 100));
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("Last_Get_Max_Stage_Time"), double(now));
    now += 43201;
    EXPECT_TRUE(videos()->playVedioGetStage(stages));
    EXPECT_EQ(stages, 0);
}

TEST_F(RewardedVideos, AStoredWindowStartThatIsNoTimeStartsTheWindowNow) {
    auto* store = engine::KeyValueStore::getInstance();
    store->setDoubleForKey("Last_Get_Max_Tips_Time", 1e300);
    int count = 3;
    VideoWithTypeProperty hints{5, 28800, "Last_Get_Max_Tips_Time"};
    EXPECT_TRUE(videos()->isCanPlayTime(count, hints));
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(logged("is not a time"));
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("Last_Get_Max_Tips_Time"), double(now));
}

}  // namespace
