// The remote ad configuration walk, the ranking of the networks, and the ad
// manager's requests to the Java ad mediator.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/io/FileSystem.h"
#include "engine/io/JsonReader.h"
#include "platform/JavaMethods.h"
#include "platform/MobClickCpp.h"
#include "platform/RemoteValues.h"
#include "services/AVOSConfigMgr.h"
#include "services/AdsMgr.h"
#include "services/UmengConfigMgr.h"
#include "tests/support/PlatformFixture.h"

namespace {

namespace ads = platform::java::ads;
using Ads_Info = AVOSConfigMgr::Ads_Info;

// Answers getAVOSConfig from the remote map and counts the questions in asked. A test fills
// remote, calls manager() as often as the load needs, and then reads the rankings or the Java
// calls. Files are looked up in a temporary folder, so there is a fallback configuration only
// where a test writes one.
class Ads : public testing_support::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        auto* files = engine::FileSystem::getInstance();
        // The file system is shared by the whole test program, so its root and paths are kept here
        // for TearDown to put back.
        oldRoot = files->getResourceRoot();
        oldPaths = files->getSearchPaths();
        files->setResourceRoot(tempDir() + "res/");
        files->setSearchPaths({});
        files->purgeCachedEntries();
        config()->reset();
        AdsMgr::getInstance()->reset();
        UmengConfigMgr::getInstance()->reset();
        // Installed after the resets above, which themselves fetch the manager, so asked counts
        // only what comes later. An unknown key is counted too and answered with an empty string.
        java->answerWith(ads::getAVOSConfig, [this](const platform::JavaArgs& args) {
            std::string key = std::get<std::string>(args.at(0));
            ++asked[key];
            auto it = remote.find(key);
            return std::optional<platform::JavaValue>(it == remote.end() ? std::string() : it->second);
        });
    }
    // The managers are emptied while the temporary root is still set; then the old root and paths
    // return, and the purge drops entries cached under the temporary one.
    void TearDown() override {
        config()->reset();
        AdsMgr::getInstance()->reset();
        UmengConfigMgr::getInstance()->reset();
        auto* files = engine::FileSystem::getInstance();
        files->setResourceRoot(oldRoot);
        files->setSearchPaths(oldPaths);
        files->purgeCachedEntries();
        PlatformTest::TearDown();
    }
    static AVOSConfigMgr* config() { return AVOSConfigMgr::getInstance(); }
    // Fetching the manager is a step of the load in itself: it may ask for the red envelope, the
    // ad configuration or both. Hence the bare manager() calls in the tests, whose number matters.
    static AdsMgr* manager() { return AdsMgr::getInstance(); }
    void fallbackFile(const std::string& text) {
        engine::FileSystem::createDirectory(tempDir() + "res/json");
        engine::FileSystem::writeStringToFile(text, tempDir() + "res/json/ads_config.json");
        // Without the purge, an earlier lookup that found no file could still be remembered.
        engine::FileSystem::getInstance()->purgeCachedEntries();
    }
    static std::vector<std::string> names(const std::vector<Ads_Info>& list) {
        std::vector<std::string> all;
        for (const Ads_Info& info : list) all.push_back(info.name);
        return all;
    }
    size_t calls(const char* method) { return java->callsTo(method).size(); }

    std::map<std::string, std::string> remote;  // what getAVOSConfig answers, by key
    // Reading a key that was never asked for inserts it with 0, so comparing with 0 works.
    std::map<std::string, int> asked;
    std::string oldRoot;
    std::vector<std::string> oldPaths;
};

// A priority of 0 leaves a network out of that kind, 1 makes it a substitute, and other values are
// ranked from high to low. For banners, 5, 3 and -3 give B, A, E.
TEST_F(Ads, NetworksAreRankedPerKindAndSubstitutesListedOnce) {
    remote = {{"zfb_redpack", "0"},
              {"ad_config", R"({"android_channel":{
                  "A":{"b_s":"3","i_s":"0","s_s":"0","v_s":"2"},
                  "B":{"b_s":"5","i_s":"0","s_s":"0","v_s":"0"},
                  "C":{"b_s":"1","i_s":"0","s_s":"0","v_s":"0"},
                  "D":{"b_s":"1","i_s":"1","s_s":"1","v_s":"1"},
                  "E":{"b_s":"-3","i_s":"0","s_s":"0","v_s":"0"},
                  "":{"b_s":"9","i_s":"9","s_s":"9","v_s":"9"},
                  "F":null, "G":"not a network"}})"}};
    // The "0" answer for the red envelope ends the first call; the second fetches ad_config.
    manager();
    manager();
    EXPECT_EQ(names(manager()->bannerList()), (std::vector<std::string>{"B", "A", "E"}));  // negative: ranked last
    EXPECT_EQ(names(manager()->videoList()), std::vector<std::string>{"A"});
    EXPECT_TRUE(manager()->interstitialList().empty());
    EXPECT_TRUE(manager()->splashList().empty());
    // D has 1 for all four kinds and is still listed once.
    EXPECT_EQ(names(manager()->substituteList()), (std::vector<std::string>{"C", "D"}));
    // C comes first for banners, but its video priority is 0, so the video substitute is D.
    EXPECT_EQ(manager()->getSubstituteAdsInfo(AdsMgr::ADS_BANNER).name, "C");
    EXPECT_EQ(manager()->getSubstituteAdsInfo(AdsMgr::ADS_VIDEO).name, "D");
    // Ordered by name. F and G are dropped because their values are not objects; the empty name is
    // kept here, though no ranking lists it.
    EXPECT_EQ(names(config()->getAdsInfos()), (std::vector<std::string>{"", "A", "B", "C", "D", "E"}));
}

// Text and plain numbers are both read, and 3.7 is cut to 3. The entries come in name order, so M
// is at 0 and N at 1. A missing value becomes 1, the value that marks a substitute.
TEST_F(Ads, AMissingPriorityCountsAsOne) {
    remote = {{"zfb_redpack", "0"}, {"ad_config", R"({"android_channel":{"N":{"i_s":"3"},"M":{"i_s":3.7}}})"}};
    manager();
    manager();
    const auto& infos = config()->getAdsInfos();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[1].name, "N");
    EXPECT_EQ(std::vector<int>({infos[1].b_s, infos[1].i_s, infos[1].s_s, infos[1].v_s}), std::vector<int>({1, 3, 1, 1}));
    EXPECT_EQ(infos[0].i_s, 3);
}

// The remote map has no red envelope entry, so the answer is empty. It is asked for again on each
// of the three calls, and neither the remote ad configuration nor the fallback file is taken up.
TEST_F(Ads, WithoutARedEnvelopeAnswerTheAdHalfNeverRuns) {
    fallbackFile(R"({"android_channel":{"A":{"b_s":"3"}}})");
    remote = {{"ad_config", R"({"android_channel":{"B":{"b_s":"3"}}})"}};
    for (int i = 0; i < 3; ++i) manager();
    EXPECT_EQ(asked["zfb_redpack"], 3);
    EXPECT_EQ(asked["ad_config"], 0);
    EXPECT_TRUE(config()->getAdsInfos().empty());
    EXPECT_EQ(calls("isSplashReady"), 0u);
}

// The first call asks only for the red envelope, the second only for the ads, and the third for
// nothing.
TEST_F(Ads, ARedEnvelopeAnswerOfZeroStopsItsHalfAndLetsTheAdsLoadNextTime) {
    remote = {{"zfb_redpack", "0"}, {"ad_config", R"({"android_channel":{"B":{"b_s":"3"}}})"}};
    manager();
    EXPECT_EQ(asked["ad_config"], 0);
    manager();
    manager();
    EXPECT_EQ(asked["zfb_redpack"], 1);
    EXPECT_EQ(asked["ad_config"], 1);  // applied once, never asked again
    EXPECT_FALSE(config()->needsAdConfig());
    EXPECT_FALSE(config()->getIsShowRedpack());
    EXPECT_EQ(names(manager()->bannerList()), std::vector<std::string>{"B"});
}

TEST_F(Ads, AWellFormedRedEnvelopeIsTakenAndTheAdsLoadInTheSameCall) {
    remote = {{"zfb_redpack", R"({"config":{"pkg_name":"com.eg.AlipayGphone"},"accounts":["K1", "", "K2"]})"},
              {"ad_config", R"({"android_channel":{"B":{"b_s":"3"}}})"}};
    manager();
    const auto& redPack = config()->getRedPackInfo();
    std::vector<std::string> codes = redPack.accounts;
    // Sorted before comparing, so the test does not depend on the order the codes are kept in. The
    // empty code has been dropped.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"K1", "K2"}));
    // The answer names no time, so this is the default.
    EXPECT_EQ(redPack.time, 60);
    EXPECT_EQ(config()->getRedPackPkgeName(), "com.eg.AlipayGphone");
    EXPECT_TRUE(config()->getIsShowRedpack());
    std::string code = config()->getRedpackStr();
    // Either code is accepted, since the test does not fix which one is picked.
    EXPECT_TRUE(code == "K1" || code == "K2");
    EXPECT_EQ(asked["ad_config"], 1);
}

// Where the root or its config part is not an object, the call ends there and the ads wait for the
// next one. Where only single values are bad, those are dropped and the ads load in the same call.
TEST_F(Ads, BadRedEnvelopeAnswersAreLoggedAndLeaveNothingToShow) {
    // Has to outlive the table below, which keeps only a pointer to its text.
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    struct Case {
        const char* answer;
        const char* logLine;
        bool adsLoadInTheSameCall;
    };
    const Case cases[] = {
        {"{broken", "root 转换json格式失败", false},
        {deep.c_str(), "zfb_redpack is not JSON", false},
        {"[\"K1\"]", "root 转换json格式失败", false},
        {R"({"config":"x","accounts":{"a":"K1"}})", "config 转换json格式失败", false},
        {R"({"config":{"pkg_name":"../../x"},"accounts":["K1"]})", "not a package name", true},
        {R"({"config":{"pkg_name":{"a":1},"time":"7"},"accounts":[{"k":1},"K1"]})", "wrong type", true},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty configuration, counter and log, so a log line from the
        // case before cannot satisfy this one.
        config()->reset();
        asked.clear();
        logLines.clear();
        remote = {{"zfb_redpack", c.answer}};
        manager();
        EXPECT_TRUE(logged(c.logLine)) << c.answer;
        // The remote map has no ad_config here, but the question is counted before the lookup, so
        // it still shows whether the ad half ran.
        EXPECT_EQ(asked["ad_config"], c.adsLoadInTheSameCall ? 1 : 0) << c.answer;
        EXPECT_EQ(config()->getRedPackPkgeName(), "") << c.answer;
        manager();
        EXPECT_EQ(asked["zfb_redpack"], 1) << c.answer;  // never fetched again
    }
    // What is left from the last case: the object among the accounts is dropped and "K1" kept, and
    // the time given as the text "7" is read as 7.
    EXPECT_EQ(config()->getRedPackInfo().accounts, std::vector<std::string>{"K1"});
    EXPECT_EQ(config()->getRedPackInfo().time, 7);
}

TEST_F(Ads, TheFallbackFileServesUntilARemoteConfigurationArrives) {
    fallbackFile(R"({"android_channel":{"A":{"b_s":"3","s_s":"2"}}})");
    java->answer(ads::isSplashReady, true);
    // With "1" as the ad answer, the fallback file is used.
    remote = {{"zfb_redpack", "0"}, {"ad_config", "1"}};
    manager();
    manager();
    EXPECT_EQ(names(config()->getAdsInfos()), std::vector<std::string>{"A"});
    // The fallback does not settle the matter: the configuration is still wanted, so the next call
    // asks again.
    EXPECT_TRUE(config()->needsAdConfig());
    EXPECT_EQ(calls("showSplash"), 1u);
    // The ranking asks for the manager, which must not start a second load meanwhile.
    EXPECT_EQ(asked["ad_config"], 1);

    // B replaces A altogether. C has no splash priority and so counts as 1 there, which leaves B,
    // with 3, as the ranked splash network.
    remote["ad_config"] = R"({"android_channel":{"B":{"b_s":"4","s_s":"3"},"C":{"b_s":"2"}}})";
    manager();
    EXPECT_EQ(names(config()->getAdsInfos()), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(names(manager()->bannerList()), (std::vector<std::string>{"B", "C"}));
    // The new ranking shows a splash again: one for the fallback, one for the remote
    // configuration.
    EXPECT_EQ(calls("showSplash"), 2u);
    EXPECT_FALSE(config()->needsAdConfig());
    EXPECT_EQ(asked["ad_config"], 2);
}

// A list stands where an object of networks is expected. The answer is refused, but it also ends
// the asking: the questions are one for "1" and one for the bad answer, and the fourth call adds
// none.
TEST_F(Ads, ABadRemoteConfigurationEndsTheFetchingAndKeepsTheRanking) {
    fallbackFile(R"({"android_channel":{"A":{"b_s":"3"}}})");
    remote = {{"zfb_redpack", "0"}, {"ad_config", "1"}};
    manager();
    manager();
    remote["ad_config"] = R"({"android_channel":["A"]})";
    manager();
    manager();
    EXPECT_EQ(asked["ad_config"], 2);
    EXPECT_EQ(names(manager()->bannerList()), std::vector<std::string>{"A"});

    // Nested past the reader's limit: no JSON, the same way.
    config()->reset();
    asked.clear();
    remote["ad_config"] = "{\"android_channel\":" + std::string(2000, '{');
    // The red envelope answer is still "0" and the reset made it wanted again, so the first call
    // is spent on it and the second meets the bad configuration.
    manager();
    manager();
    EXPECT_EQ(asked["ad_config"], 1);
    EXPECT_TRUE(logged("ad_config is not JSON"));
}

TEST_F(Ads, TheSplashIsAskedForWithTheChannelKey) {
    java->answer(ads::isSplashReady, true);
    // No configuration is loaded in this test, so the one splash question comes from initAds
    // itself.
    manager()->initAds();
    auto asks = java->callsTo("isSplashReady");
    auto shows = java->callsTo("showSplash");
    ASSERT_EQ(asks.size(), 1u);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(shows[0].args[0]), "XiaoMi");
    // Channels with an empty key sit beside those with a key of their own, and android_other gets
    // the general one.
    const std::pair<const char*, const char*> keys[] = {
        {"android_official_pay", ""}, {"android_taptap", ""},   {"iOS", ""},           {"android_gp", ""},
        {"android_meizu", "MeiZu"},   {"android_vivo", "vivo"}, {"android_xiaomi", "XiaoMi"},
        {"android_uc", "UC"},         {"android_4399", "4399"}, {"android_oppo", "OPPO"},
        {"android_huawei", "huawei"}, {"android_other", "CFG_OFFICIAL"},
    };
    for (const auto& [channel, key] : keys) EXPECT_EQ(AdsMgr::getChannelAdsKey(channel), key) << channel;
}

// An empty network name in the Java call is what leaves the choice to the mediator; the ranked
// requests in the tests below pass a name.
TEST_F(Ads, TheGamesRequestsLeaveTheChoiceToJava) {
    manager()->showBannner(true);
    manager()->hiddenBanner();
    manager()->showInterstitial();
    EXPECT_FALSE(manager()->showVideo());
    java->answer(ads::isVideoReady, true);
    EXPECT_TRUE(manager()->showVideo());
    // Joins the arguments of all calls to one method, so the number of calls is not visible:
    // isVideoReady shows two calls of one argument, showVideo one call of two.
    auto describe = [this](const char* method) {
        std::string all;
        for (const auto& call : java->callsTo(method))
            for (const auto& arg : call.args) all += platform::describeJavaArg(arg) + ";";
        return all;
    };
    EXPECT_EQ(describe("showBanner"), "false;\"\";");
    EXPECT_EQ(describe("hideBanner"), "\"\";");
    EXPECT_EQ(describe("showInterstitial"), "\"\";");
    EXPECT_EQ(describe("isVideoReady"), "\"\";\"\";");
    EXPECT_EQ(describe("showVideo"), "\"\";true;");
}

// B ranks above A with 3 against 2, but only A is ready, so A is the one played.
TEST_F(Ads, RankedVideosNeedTheSwitchAndAReadyNetwork) {
    remote = {{"zfb_redpack", "0"}, {"ad_config", R"({"android_channel":{"A":{"v_s":"2"},"B":{"v_s":"3"}}})"}};
    manager();
    manager();
    java->answerWith(ads::isVideoReady, [](const platform::JavaArgs& args) {
        return std::optional<platform::JavaValue>(std::get<std::string>(args[0]) == "A");
    });
    // With the switch missing, the answer is no before Java is asked at all, as the count of 0
    // shows.
    EXPECT_FALSE(manager()->isVideoReady());
    EXPECT_EQ(calls("isVideoReady"), 0u);
    umeng::MobClickCpp::setConfigParams({{"CFG_XIAOMI", R"({"video_enable":"1"})"}});
    EXPECT_TRUE(manager()->isVideoReady());
    EXPECT_TRUE(manager()->loopShowVideo());
    EXPECT_EQ(std::get<std::string>(java->callsTo("showVideo").at(0).args[0]), "A");
}

// For interstitials B has 4, A has 2, and S with 1 is only a substitute. S is also the one network
// with a banner priority other than 0.
TEST_F(Ads, RankedRequestsFallBackOnTheSubstitute) {
    remote = {{"zfb_redpack", "0"},
              {"ad_config", R"({"android_channel":{"A":{"b_s":"0","i_s":"2","s_s":"0","v_s":"0"},
                                                   "B":{"b_s":"0","i_s":"4","s_s":"0","v_s":"0"},
                                                   "S":{"b_s":"1","i_s":"1","s_s":"0","v_s":"0"}}})"}};
    manager();
    manager();
    java->answerWith(ads::interstitialReady, [](const platform::JavaArgs& args) {
        return std::optional<platform::JavaValue>(std::get<std::string>(args[0]) == "A");
    });
    EXPECT_EQ(manager()->loopShowInterstitial(), 1);  // B first, not ready; A next
    java->answer(ads::interstitialReady, false);
    // With no ranked network ready the result is 0 and nothing is shown; S is not tried here,
    // since substitutes are a separate request.
    EXPECT_EQ(manager()->loopShowInterstitial(), 0);
    EXPECT_TRUE(manager()->playSubstituteAds(AdsMgr::ADS_BANNER, true));
    // S has 0 for splash, so there is no substitute of that kind to play.
    EXPECT_FALSE(manager()->playSubstituteAds(AdsMgr::ADS_SPLASH, false));
    EXPECT_FALSE(manager()->loopShowVideo());
    // A record with an empty name is how the absence of a substitute is reported.
    EXPECT_EQ(manager()->getSubstituteAdsInfo(AdsMgr::ADS_VIDEO).name, "");
    auto shown = java->callsTo("showInterstitial");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::get<std::string>(shown[0].args[0]), "A");
    auto banner = java->callsTo("showBanner");
    ASSERT_EQ(banner.size(), 1u);
    // The flag given to playSubstituteAds reaches Java as the first argument, the substitute's
    // name as the second.
    EXPECT_EQ(platform::describeJavaArg(banner[0].args[0]) + platform::describeJavaArg(banner[0].args[1]),
              "true\"S\"");
}

}  // namespace

namespace {

// The fallback the app ships must rank something for every kind it serves.
TEST(AdsFallbackFile, TheShippedConfigurationParses) {
    // Read by its full path from the asset folder, since this test does not use the fixture that
    // redirects the resource root.
    std::string text = engine::FileSystem::getInstance()->getStringFromFile(std::string(GAME_TEST_ASSET_ROOT) +
                                                                            "/json/ads_config.json");
    // Text that does not parse becomes a null value, so the check below fails cleanly instead of
    // reading an empty optional.
    const Json::Value root = engine::readJson(text, "ads_config.json").value_or(Json::Value());
    // ASSERT, because the size is read only once android_channel is known to be an object.
    ASSERT_TRUE(platform::member(root, "android_channel").isObject());
    EXPECT_GE(root["android_channel"].size(), 1u);
}

}  // namespace
