/*
 * Checks how remote switches, served as a JSON text under a key that depends on the sales channel,
 * turn into decisions about ads, updates and an install offer. A test serves the parameters, sets
 * what Java reports and then asks the manager, which loads its settings on the first question. A
 * usable answer is kept until reset(), so a test that serves a second answer must reset first,
 * unless keeping or retrying is what it checks. Links are followed as far as the openUrl call that
 * Java receives.
 */
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "platform/JavaMethods.h"
#include "platform/MobClickCpp.h"
#include "services/UmengConfigMgr.h"
#include "storage/TipsDateMgr.h"
#include "tests/support/PlatformFixture.h"

namespace {

namespace java = platform::java;

// The manager is a singleton that remembers its settings, so it is reset on both sides of a test.
// Otherwise the answer served in one test would decide the next.
class Switches : public testing_support::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        TipsDateMgr::getInstance()->refreshRoot();
        switches()->reset();
    }
    void TearDown() override {
        switches()->reset();
        engine::Device::clearLanguage();
        PlatformTest::TearDown();
    }
    static UmengConfigMgr* switches() { return UmengConfigMgr::getInstance(); }
    // What the online parameter service answers; the channel's switches under "CFG_XIAOMI".
    void serve(std::map<std::string, std::string> params) { umeng::MobClickCpp::setConfigParams(std::move(params)); }
    // The text becomes the whole value of one parameter. Links such as UP_OFFICIAL_URL and
    // TAVIX_APP_URL are parameters of their own, so tests that need them call serve() directly.
    void serveSwitches(const std::string& text) { serve({{"CFG_XIAOMI", text}}); }
    void installed(int versionCode) { java->answer(java::app::versionCode, versionCode); }
};

TEST_F(Switches, EachChannelHasItsParameter) {
    const std::pair<const char*, const char*> cases[] = {
        {"android_official_pay", "CFG_OFFICIAL"}, {"android_taptap", "CFG_TAPTAP"}, {"android_meizu", "CFG_MEIZU"},
        {"android_vivo", "CFG_VIVO"},             {"iOS", "CFG_APP_STORE"},         {"android_gp", "CFG_GOOGLE_PLAY"},
        {"android_xiaomi", "CFG_XIAOMI"},         {"android_uc", "CFG_UC"},         {"android_4399", "CFG_4399"},
        {"android_oppo", "CFG_OPPO"},             {"android_huawei", "CFG_HUAWEI"}, {"android_other", "CFG_OFFICIAL"},
    };
    // A channel that is not known, here "android_other", shares the key of the official build.
    for (const auto& [channel, key] : cases) EXPECT_EQ(UmengConfigMgr::getUmengConfigKey(channel), key) << channel;
    // Without an argument the channel comes from the platform, which is Xiaomi in these tests.
    // That is why the switches are served under CFG_XIAOMI throughout.
    EXPECT_EQ(UmengConfigMgr::getUmengConfigKey(), "CFG_XIAOMI");
}

TEST_F(Switches, WithNoAnswerEverySwitchIsOffAndTheNextReaderAsksAgain) {
    // Both the empty text and "1" count as no answer yet, unlike the malformed texts two tests
    // further down, which end the loading.
    for (const char* answer : {"", "1"}) {
        serveSwitches(answer);
        EXPECT_FALSE(switches()->isADEnabled()) << answer;
        EXPECT_FALSE(switches()->isVideoEnabled());
        EXPECT_FALSE(switches()->isFollowEnabled());
        EXPECT_FALSE(switches()->isShowGift());
        EXPECT_FALSE(switches()->isMustUpOfficial());
        EXPECT_EQ(switches()->getVersionCode(), 0);
        EXPECT_EQ(switches()->getUpUrl(), "");
        EXPECT_FALSE(switches()->isCanShowOfficialDown());
        EXPECT_FALSE(switches()->isCanDownTavixApp());
        EXPECT_TRUE(switches()->config().needsLoad) << answer;
    }
    // There is no reset here: needsLoad is still set, so the next question fetches the new answer
    // by itself.
    serveSwitches(R"({"follow_enable":"1"})");
    EXPECT_TRUE(switches()->isFollowEnabled());
    EXPECT_FALSE(switches()->config().needsLoad);
}

TEST_F(Switches, WithoutTheJavaVersionCodeAdsAreWanted) {
    java->makeMissing(java::app::versionCode);
    EXPECT_TRUE(switches()->isADEnabled());  // -1 is older than version 0
}

TEST_F(Switches, AnAnswerThatIsNoObjectKeepsTheDefaultsAndEndsTheRetries) {
    // Brackets nested 2000 deep must not bring down the parser. The switch has to stay at its
    // default, as with any other broken text.
    const std::string deep = "{\"show_gift\":" + std::string(2000, '[') + std::string(2000, ']') + "}";
    // The length is given because the third byte is zero and would otherwise cut the text short.
    const std::string bytes("\xff\xfe\x00{\"", 5);
    for (const std::string& answer : {std::string("0"), std::string("not json"), std::string("[1,2]"),
                                      std::string("\"text\""), deep, bytes}) {
        switches()->reset();
        serveSwitches(answer);
        EXPECT_FALSE(switches()->isShowGift()) << answer;
        EXPECT_FALSE(switches()->config().needsLoad) << answer;
        // A good answer arrives too late: the broken one has ended the loading, so this text is
        // not read until the next reset.
        serveSwitches(R"({"show_gift":"1"})");
        EXPECT_FALSE(switches()->isShowGift()) << answer;
    }
}

TEST_F(Switches, AdsAreWantedByAnOlderBuildOrByTheSwitch) {
    struct Case {
        const char* config;
        int installed;
        bool wanted;
    };
    // Ads are wanted when the installed build is older than version_code or when ad_enable is "1".
    // With the switch at "0" and version 120, build 119 gets ads because 119 < 120, while build
    // 130 does not. A version that is missing or unreadable counts as 0, and no build used here is
    // older than that.
    const Case cases[] = {
        {R"({"ad_enable":"1","version_code":"120"})", 130, true},
        {R"({"ad_enable":"1","version_code":"120"})", 110, true},
        {R"({"ad_enable":"0","version_code":"120"})", 130, false},
        {R"({"ad_enable":"0","version_code":"120"})", 119, true},
        {R"({"ad_enable":1,"version_code":120})", 130, true},  // numbers through their text
        {R"({"ad_enable":{"on":1},"version_code":["999"]})", 130, false},  // wrong types are missing
        {R"({"ad_enable":"yes"})", 130, false},
        {R"({"ad_enable":"0","version_code":"99999999999999999999"})", 130, false},  // out of range: 0
        {R"({"ad_enable":1e400})", 130, false},                                     // no JSON at all
    };
    for (const Case& c : cases) {
        switches()->reset();
        serveSwitches(c.config);
        installed(c.installed);
        EXPECT_EQ(switches()->isADEnabled(), c.wanted) << c.config << " installed " << c.installed;
    }
}

TEST_F(Switches, TheUpdateLinkMustBeAWebOrStoreLinkAndOnlySuchALinkOpens) {
    struct Case {
        const char* upUrl;
        const char* official;
        const char* link;
    };
    const Case cases[] = {
        {"https://example.com/new.apk", "", "https://example.com/new.apk"},
        {"www.http.example.com", "http://official.example/", "http://official.example/"},  // contains "http", no scheme
        {"javascript:alert('http')", "", ""},
        {"market://details?id=a.b", "", "market://details?id=a.b"},
        {"", "market://details?id=a.b", "market://details?id=a.b"},
        {"", "intent://details", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        switches()->reset();
        // The JSON is put together by hand, which works as long as no link in the table contains a
        // double quote or a backslash.
        serve({{"CFG_XIAOMI", std::string(R"({"up_url":")") + c.upUrl + "\"}"}, {"UP_OFFICIAL_URL", c.official}});
        EXPECT_EQ(switches()->getUpUrl(), c.link) << c.upUrl;
        // Drops the calls of the rows before, so that the count below belongs to this link.
        java->clearCalls();
        switches()->downOfficialVersion();
        auto opened = java->callsTo("openUrl");
        ASSERT_EQ(opened.size(), *c.link ? 1u : 0u) << c.upUrl;
        if (*c.link) {
            EXPECT_EQ(platform::describeJavaArg(opened[0].args.at(0)), std::string("\"") + c.link + "\"");
        }
    }
    EXPECT_TRUE(logged("the link for the update is not a web or store link; not opened"));
}

TEST_F(Switches, TheUpdatePromptNeedsANewerBuildTheSwitchAndALink) {
    struct Case {
        const char* config;
        int installed;
        bool shown;
    };
    // The first row meets all the conditions: 150 is older than 151, the switch is on and there is
    // a link. Each later row breaks one of them; the second shows that an equal version is not
    // newer.
    const Case cases[] = {
        {R"({"version_code":"151","can_update":"1","up_url":"https://a.b/c"})", 150, true},
        {R"({"version_code":"150","can_update":"1","up_url":"https://a.b/c"})", 150, false},
        {R"({"version_code":"151","up_url":"https://a.b/c"})", 150, false},
        {R"({"version_code":"151","can_update":"1"})", 150, false},
        {R"({"version_code":"151","can_update":"1","up_url":" "})", 150, false},
        {R"({"version_code":"151","can_update":"1","up_url":"0"})", 150, false},
    };
    for (const Case& c : cases) {
        switches()->reset();
        // The official link is a blank, which is not a link either. Otherwise the fallback would
        // rescue the rows whose up_url is missing or unusable.
        serve({{"CFG_XIAOMI", c.config}, {"UP_OFFICIAL_URL", " "}});
        installed(c.installed);
        EXPECT_EQ(switches()->isCanShowOfficialDown(), c.shown) << c.config;
    }
}

TEST_F(Switches, TheUpdateTextFollowsTheDeviceLanguage) {
    serveSwitches(R"({"up_des_cn":"新版本","up_des_en":"New version","must_up":"1"})");
    engine::Device::setLanguage(engine::Language::Chinese);
    EXPECT_EQ(switches()->getUpdes(), "新版本");
    // The same loaded settings now give the other text, so the language is looked at on each
    // question and not when the settings are loaded.
    engine::Device::setLanguage(engine::Language::English);
    EXPECT_EQ(switches()->getUpdes(), "New version");
    EXPECT_TRUE(switches()->isMustUpOfficial());
}

TEST_F(Switches, TheInstallOfferNeedsAdsAWebLinkAndNoGiftYet) {
    serve({{"CFG_XIAOMI", R"({"ad_enable":"1"})"}, {"TAVIX_APP_URL", "https://maker.example/app"}});
    EXPECT_TRUE(switches()->isCanDownTavixApp());
    java->clearCalls();
    switches()->toDownloadTavixApp();
    EXPECT_EQ(platform::describeJavaArg(java->callsTo("openUrl").at(0).args.at(0)), "\"https://maker.example/app\"");

    java->answer(java::app::isInstallApp, true);
    EXPECT_FALSE(switches()->isCanDownTavixApp());
    // The app is taken away again, so that the refusal after the next line can come only from the
    // gift that was already collected.
    java->answer(java::app::isInstallApp, false);
    TipsDateMgr::getInstance()->getDownAppGift();
    EXPECT_FALSE(switches()->isCanDownTavixApp());
}

TEST_F(Switches, TheInstallOfferIgnoresLinksThatAreNotWebOrStoreLinks) {
    serve({{"CFG_XIAOMI", R"({"ad_enable":"1"})"}, {"TAVIX_APP_URL", "intent://http"}});
    EXPECT_FALSE(switches()->isCanDownTavixApp());
    java->clearCalls();
    switches()->toDownloadTavixApp();
    EXPECT_TRUE(java->callsTo("openUrl").empty());
    // The new link works without a reset, so it is read afresh on each question, unlike the
    // switches from the channel's JSON.
    serve({{"CFG_XIAOMI", R"({"ad_enable":"1"})"}, {"TAVIX_APP_URL", "market://details?id=com.maker.app"}});
    EXPECT_TRUE(switches()->isCanDownTavixApp());
    serve({{"CFG_XIAOMI", R"({"ad_enable":"0"})"}, {"TAVIX_APP_URL", "https://maker.example/app"}});
    // ad_enable was "1" until now and has been remembered, so the "0" counts only after a reset.
    // The link itself is a good one, which leaves the ads as the reason for the refusal.
    switches()->reset();
    installed(150);
    EXPECT_FALSE(switches()->isCanDownTavixApp());  // ads not wanted
}

}  // namespace
