// The bridge on the desktop: the Java stand-in answers as the app would with
// no device services, and remote names are checked before they are used.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "platform/AdsBridge.h"
#include "platform/JavaMethods.h"
#include "platform/MobClickCpp.h"
#include "platform/NativeCalls.h"
#include "platform/PackageUtil.h"
#include "platform/TPlatform.h"
#include "platform/settings/BuildSettings.h"
#include "platform/settings/PlatformSettings.h"
#include "tests/support/PlatformFixture.h"

namespace {

namespace java = platform::java;
using platform::DesktopJava;
using platform::JavaArgs;

// Adds one helper to the platform fixture, which turns recorded Java calls into text. Many tests
// also rely on the list of calls being empty, which shows that a refusal happened before Java was
// reached.
class StandIn : public testing_support::PlatformTest {
protected:
    // Gives one line for each call, so comparing the result checks the number of calls along with
    // their arguments.
    std::vector<std::string> argsOf(const std::string& method) {
        std::vector<std::string> all;
        for (const DesktopJava::Call& call : java->callsTo(method)) {
            std::string line;
            // Texts come out in quotes, so even an empty first argument makes the line non-empty
            // and the space before the next one is kept: an empty text and true become "" true.
            for (const auto& arg : call.args) line += (line.empty() ? "" : " ") + platform::describeJavaArg(arg);
            all.push_back(line);
        }
        return all;
    }
};

TEST_F(StandIn, AnswersLikeTheAppWithoutDeviceServices) {
    EXPECT_EQ(TPlatform::versionCode(), PlatformSettings::kVersionCode);
    EXPECT_EQ(TPlatform::version(), BuildSettings::kVersionName);
    EXPECT_EQ(TPlatform::packageName(), PlatformSettings::kPackageName);
    EXPECT_EQ(PackageUtil::versionCode(), PlatformSettings::kVersionCode);
    EXPECT_EQ(PackageUtil::getGamePackageName(), PlatformSettings::kPackageName);
    EXPECT_EQ(TPlatform::getUserApiLevel(), 1);
    EXPECT_FALSE(TPlatform::isInstalledApp("com.tencent.mm"));
    EXPECT_FALSE(TPlatform::openApp("com.tencent.mm"));
    EXPECT_FALSE(PackageUtil::installed("com.a.b"));
    EXPECT_FALSE(AdsBridge::isVideoReady(""));
    EXPECT_FALSE(TPlatform::isGADInterstitialReady());
    EXPECT_EQ(__AVOS::getAVOSConfig("ad_config"), "");
    // There is no platform object by default, which is why the share test below has to supply one.
    EXPECT_EQ(TPlatform::getNativeAppPlatform(), nullptr);
    EXPECT_EQ(TPlatform::getUmengConfig("CFG_XIAOMI"), "");
}

TEST_F(StandIn, ActionsAreRecordedAndLogged) {
    TPlatform::openUrl("https://example.com");
    // Four values become three arguments: the link is joined to the end of the text, whose own
    // trailing space separates them.
    TPlatform::systemShare("Title", "Text ", "http://u.v", "/s.jpg");
    AdsBridge::playVideo("");
    AdsBridge::showBanner(false, "");
    EXPECT_EQ(argsOf("openUrl"), std::vector<std::string>{"\"https://example.com\""});
    EXPECT_EQ(argsOf("systemShare"), std::vector<std::string>{"\"Title\" \"Text http://u.v\" \"/s.jpg\""});
    EXPECT_EQ(argsOf("showVideo"), std::vector<std::string>{"\"\" true"});
    EXPECT_TRUE(logged("java stand-in: com/tavix/platform/AppPlatform.openUrl(\"https://example.com\")"));
}

// The program's own stand-in answers the same but records nothing, however long it runs.
TEST_F(StandIn, TheProgramsStandInKeepsNoRecord) {
    // Passing null takes the fixture's recording object away, and the bridge falls back to the
    // program's own.
    platform::JavaBridge::setBackend(nullptr);
    auto standIn = std::dynamic_pointer_cast<DesktopJava>(platform::JavaBridge::backend());
    ASSERT_NE(standIn, nullptr);
    TPlatform::openUrl("https://example.com");
    EXPECT_EQ(TPlatform::versionCode(), PlatformSettings::kVersionCode);
    EXPECT_TRUE(standIn->calls().empty());
}

TEST_F(StandIn, ScriptedAnswersAndMissingMethods) {
    java->answer(java::app::versionCode, 42);
    java->answer(java::app::isInstallApp, true);
    // The method should give a text, so the number is not converted and the caller gets an empty
    // one.
    java->answer(java::app::versionName, 7);  // the wrong type: the default
    // A call to a missing method is dropped without being recorded, and the caller goes on.
    java->makeMissing(java::app::openUrl);
    EXPECT_EQ(TPlatform::versionCode(), 42);
    EXPECT_TRUE(TPlatform::isInstalledApp("com.a.b"));
    EXPECT_EQ(TPlatform::version(), "");
    TPlatform::openUrl("http://a.b");
    EXPECT_TRUE(java->callsTo("openUrl").empty());
}

TEST_F(StandIn, WeChatShareGoesToThePlatformObject) {
    // The share is a call on an object, so one must be there to receive it; its label shows up as
    // the target below.
    java->answer(java::app::getAppPlatform, DesktopJava::makeObject("platform"));
    TPlatform::shareToWeiXin("T", "t", "u", "i");
    auto calls = java->callsTo("shareToWXWithWebpage");
    // Stops the test here if the call was not made, as the next line reads the first entry.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, "platform");
    EXPECT_EQ(argsOf("shareToWXWithWebpage"), std::vector<std::string>{"\"T\" \"t\" \"u\" \"i\""});
}

TEST_F(StandIn, PackagesThatAreNotPackageNamesNeverReachJava) {
    TPlatform::installApk("../x");
    // The link is a good one, so the package name alone can be the reason for the refusal.
    TPlatform::downloadTavixGameApk("https://a.b/c.apk", "../../data", true);
    PackageUtil::openApp("com.a.b; rm -rf /");
    PackageUtil::clearupDownloadCache("");
    // Java would say yes, so the false below can only come from the check of the name.
    java->answer(java::package::isExistApk, true);
    EXPECT_FALSE(PackageUtil::isExistApk("../x"));
    EXPECT_FALSE(TPlatform::openApp("x"));
    // Has to stand before the valid query further down, which does reach Java and is recorded.
    EXPECT_TRUE(java->calls().empty());
    EXPECT_TRUE(logged("not a package name"));
    EXPECT_TRUE(PackageUtil::isExistApk("com.a.b"));
    // The ending is added after the check, so callers pass the bare package name.
    EXPECT_EQ(argsOf("isExistApk"), std::vector<std::string>{"\"com.a.b.apk\""});
}

TEST_F(StandIn, ApksComeOverHttpsOnly) {
    // The package name is valid in these three, which leaves the link as the reason. The third has
    // https in it but not at the start.
    TPlatform::downloadTavixGameApk("http://a.b/c.apk", "com.a.b", true);
    TPlatform::downloadTavixGameApk("ftp://a.b/c.apk", "com.a.b", true);
    TPlatform::downloadTavixGameApk("xhttps://a.b/c.apk", "com.a.b", true);
    TPlatform::downloadApk("http://a.b/new.apk", 151);
    // Four refused downloads leave no trace; the same call with https then goes through.
    EXPECT_TRUE(java->calls().empty());
    TPlatform::downloadApk("https://a.b/new.apk", 151);
    EXPECT_EQ(argsOf("downloadApk"), std::vector<std::string>{"\"https://a.b/new.apk\" 151"});
    TPlatform::downloadTavixGameApk("https://a.b/c.apk", "com.a.b", false);
    EXPECT_EQ(argsOf("downloadTavixGameApk"), std::vector<std::string>{"\"https://a.b/c.apk\" \"com.a.b\" false"});
}

TEST_F(StandIn, ArgumentsThatDoNotFitTheSignatureAreRefused) {
    // The first call passes a number where a text belongs, the second passes nothing. Both are
    // stopped in the bridge itself, before the Java side sees them.
    platform::JavaBridge::callVoid(java::app::openUrl, {3});
    platform::JavaBridge::callVoid(java::app::openUrl, {});
    EXPECT_TRUE(java->calls().empty());
    EXPECT_TRUE(logged("do not fit"));
}

TEST_F(StandIn, AnalyticsGoToTheLogAndTheSink) {
    std::vector<umeng::AnalyticsEvent> events;
    // The sink receives events in the order they are sent, which lets the checks below go by
    // position.
    umeng::MobClickCpp::setSink([&](const umeng::AnalyticsEvent& e) { events.push_back(e); });
    TPlatform::startUmeng();
    TPlatform::umengEvent("redpack");
    TPlatform::umengStartLevel("gameModle1_1_2");
    TPlatform::umengFinishLevel("gameModle1_1_2");
    TPlatform::umengFailLevel("gameModle2_3_4");
    // The entries are read by index next, so a wrong count must end the test here.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, "start");
    EXPECT_EQ(events[0].id, "android_xiaomi");
    EXPECT_EQ(events[1].kind + ":" + events[1].id, "event:redpack");
    EXPECT_EQ(events[2].kind + ":" + events[2].id, "startLevel:gameModle1_1_2");
    EXPECT_EQ(events[3].kind + ":" + events[3].id, "finishLevel:gameModle1_1_2");
    EXPECT_EQ(events[4].kind + ":" + events[4].id, "failLevel:gameModle2_3_4");
    EXPECT_TRUE(logged("analytics startLevel: gameModle1_1_2"));
}

TEST_F(StandIn, OnlineParametersAreEmptyUnlessServed) {
    EXPECT_EQ(TPlatform::getUmengConfig("KT_INTERSTITIAL_LIST"), "");
    // The text is handed on as it was served, without being parsed.
    umeng::MobClickCpp::setConfigParams({{"CFG_XIAOMI", "{}"}});
    EXPECT_EQ(TPlatform::getUmengConfig("CFG_XIAOMI"), "{}");
}

TEST_F(StandIn, TheConfigurationHasItsFifteenKeysInOrder) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : NativeCalls::platformConfig()) keys.push_back(key);
    // The whole list is compared, so a key that is added, renamed or moved fails the test. The
    // names must stay letter for letter as they are, odd spellings included. The outer parentheses
    // keep the macro from splitting at the commas.
    EXPECT_EQ(keys, (std::vector<std::string>{"ADGDT_APP_ID", "ADGDT_BANNER_ID", "ADGDT_INTERSTITIAL_ID",
                                              "ADMOB_BANNER_ID", "ADMOB_INTERSTITIAL_ID", "CHARTBOOST_ID",
                                              "CHARTBOOST_SIGNATURE", "QIHU_BANNNER_ID", "QIHU_INTERSTITIAL_ID",
                                              "KTPLAY_KEY", "KTPLAY_SECRET", "WEIXIN_APP_ID", "BAIDU_APP_ID",
                                              "BAIDU_BANNER_ID", "BAIDU_INTERSTITIAL_ID"}));
    NativeCalls::loadConfig();
    // A dictionary argument is described by its size, so the comparison shows how many entries
    // went over but not their values.
    EXPECT_EQ(argsOf("initConfig"), std::vector<std::string>{"{15 entries}"});
    EXPECT_TRUE(logged("config load end!"));
}

TEST_F(StandIn, TheLeaderboardJoinsTheRunningSceneAtZTen) {
    TPlatform::showLeaderboard();  // no maker registered: nothing
    EXPECT_TRUE(scene()->getChildren().empty());
    // The platform code doesn't build the leaderboard itself but calls a registered maker, so a
    // plain node is enough here.
    TPlatform::setLeaderboardMaker([] { return engine::Node::create(); });
    TPlatform::showLeaderboard();
    ASSERT_EQ(scene()->getChildren().size(), 1u);
    EXPECT_EQ(scene()->getChildren()[0]->getLocalZOrder(), 10);
    // The maker is registered through a static call and would outlast this test, so it is taken
    // away again.
    TPlatform::setLeaderboardMaker(nullptr);
}

}  // namespace
