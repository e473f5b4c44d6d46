// With none of the app's Java classes present, every wrapper gives its
// failure default and nothing breaks (run in a VM of its own).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/AdsBridge.h"
#include "platform/NativeCalls.h"
#include "platform/PackageUtil.h"
#include "platform/TPlatform.h"
#include "tests/java/JvmHarness.h"

namespace {

class JniDefaults : public jvm_test::JvmTest {};

TEST_F(JniDefaults, QuestionsGiveTheirFailureDefaults) {
    ASSERT_FALSE(jvm_test::haveClasses());
    EXPECT_EQ(TPlatform::versionCode(), -1);
    EXPECT_EQ(PackageUtil::versionCode(), -1);
    // The API level falls back to 1, unlike the version codes, which fall back to -1. Callers
    // cannot use one failure value for both.
    EXPECT_EQ(TPlatform::getUserApiLevel(), 1);
    EXPECT_EQ(TPlatform::version(), "");
    EXPECT_EQ(TPlatform::packageName(), "");
    EXPECT_EQ(PackageUtil::version(), "");
    EXPECT_EQ(PackageUtil::packageName(), "");
    EXPECT_EQ(PackageUtil::getGamePackageName(), "");
    EXPECT_EQ(__AVOS::getAVOSConfig("ad_config"), "");
    EXPECT_EQ(TPlatform::getNativeAppPlatform(), nullptr);
    // Lambdas without captures turn into plain function pointers, so questions that take an
    // argument can share a table with the static wrappers that take none.
    const std::vector<std::pair<const char*, bool (*)()>> questions = {
        {"isInstalledApp", [] { return TPlatform::isInstalledApp("com.a.b"); }},
        {"openApp", [] { return TPlatform::openApp("com.a.b"); }},
        {"installed", [] { return PackageUtil::installed("com.a.b"); }},
        {"isExistApk", [] { return PackageUtil::isExistApk("com.a.b"); }},
        {"interstitialReady", [] { return AdsBridge::interstitialReady(""); }},
        {"isVideoReady", [] { return AdsBridge::isVideoReady(""); }},
        {"isSplashReady", [] { return AdsBridge::isSplashReady(""); }},
        {"GAD", TPlatform::isGADInterstitialReady},
        {"GDT", TPlatform::isGDTInterstitialReady},
        {"Baidu", TPlatform::isBaiduInterstitialReady},
        {"QH360", TPlatform::isQH360InterstitialReady},
        {"Oppo", TPlatform::isOppoInterstitialReady},
        {"Vungle", TPlatform::isVunglePlayable},
        {"Unity", TPlatform::isCanShow},
    };
    for (const auto& [what, question] : questions) EXPECT_FALSE(question()) << what;
}

TEST_F(JniDefaults, ActionsDoNothingAndLeaveTheNextCallWorking) {
    // The actions return nothing to check, so what counts is that each one comes back. A failed
    // class lookup leaves a Java exception pending, and each wrapper must clear it before the next
    // one runs.
    TPlatform::openUrl("http://a.b");
    TPlatform::systemShare("t", "x", "u", "i");
    TPlatform::shareToWeiXin("t", "x", "u", "i");
    TPlatform::copyMgr("c");
    TPlatform::onKeyReleased();
    TPlatform::moreGame();
    TPlatform::exitGame();
    TPlatform::umengEventsLogger("e", "v");
    TPlatform::downloadTavixGameApk("https://a.b/c.apk", "com.a.b", true);
    TPlatform::downloadApk("https://a.b/c.apk", 2);
    TPlatform::installApk("com.a.b");
    PackageUtil::openApp("com.a.b");
    PackageUtil::clearupDownloadCache("com.a.b");
    AdsBridge::showBanner(false, "");
    AdsBridge::hideBanner("");
    AdsBridge::showInterstitial("");
    AdsBridge::playVideo("");
    AdsBridge::showSplash("");
    // Takes a different call from each of three networks: init, banner and hide.
    TPlatform::initGAD(), TPlatform::showGDTBanner(1), TPlatform::hiddenOppoBanner();
    TPlatform::initVungle(), TPlatform::playVungleVideo(), TPlatform::playUnityVideo(true), TPlatform::showChartboost();
    // Getting the ordinary default shows that JNI still works after the whole run of failed
    // lookups.
    EXPECT_EQ(TPlatform::versionCode(), -1);
}

TEST_F(JniDefaults, TheConfigurationIsNotHandedOverButTheLineIsLogged) {
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so it has to be taken off before the test
    // returns.
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    NativeCalls::loadConfig();
    engine::setLogSink(nullptr);
    // The line must appear exactly once even though the configuration had no Java class to go to,
    // so it does not prove that Java received anything.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "config load end!"), 1);
}

}  // namespace
