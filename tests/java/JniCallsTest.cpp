// Each wrapper against the stand-in Java classes, through a real JVM.
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/AdsBridge.h"
#include "platform/NativeCalls.h"
#include "platform/PackageUtil.h"
#include "platform/TPlatform.h"
#include "tests/java/JvmHarness.h"

namespace {

using jvm_test::takeCalls;

// Adds nothing to the shared fixture but gives these tests a suite name of their own.
class JniCalls : public jvm_test::JvmTest {};

// One wrapper call and the exact log it must leave on the Java side. Arguments are separated by
// "|" and calls by a newline. An empty string prints as nothing, so hideBanner("") reads
// "hideBanner()" and playVideo("") reads "showVideo(|true)".
struct ActionCase {
    const char* what;
    std::function<void()> call;
    const char* javaSees;
};

TEST_F(JniCalls, ActionsReachTheirJavaMethodsWithTheirArguments) {
    const std::vector<ActionCase> cases = {
        {"openUrl", [] { TPlatform::openUrl("https://example.com/a?b=c"); }, "openUrl(https://example.com/a?b=c)"},
        {"systemShare", [] { TPlatform::systemShare("Title", "Look ", "http://x.y/z", "/tmp/s.jpg"); },
         "systemShare(Title|Look http://x.y/z|/tmp/s.jpg)"},
        {"shareToFacebook", [] { TPlatform::shareToFacebook("T", "t ", "u", "i"); }, "systemShare(T|t u|i)"},
        {"shareToWeiXin", [] { TPlatform::shareToWeiXin("T", "t", "u", "i"); },
         "getAppPlatform()\nshareToWXWithWebpage(T|t|u|i)"},
        {"copyMgr", [] { TPlatform::copyMgr("CODE42"); }, "copyMgr(CODE42)"},
        {"onKeyReleased", [] { TPlatform::onKeyReleased(); }, "onKeyReleased()"},
        {"moreGame", [] { TPlatform::moreGame(); }, "moreGame()"},
        {"exitGame", [] { TPlatform::exitGame(); }, "exitGame()"},
        {"umengEventsLogger", [] { TPlatform::umengEventsLogger("tips", "video"); }, "umengEventsLogger(tips|video)"},
        {"downloadTavixGameApk", [] { TPlatform::downloadTavixGameApk("https://d.example/a.apk", "com.maker.game", true); },
         "downloadTavixGameApk(https://d.example/a.apk|com.maker.game|true)"},
        {"downloadApk", [] { TPlatform::downloadApk("https://d.example/new.apk", 151); },
         "downloadApk(https://d.example/new.apk|151)"},
        {"installApk", [] { TPlatform::installApk("com.maker.game"); }, "installApk(com.maker.game.apk)"},
        {"openThirdApp", [] { PackageUtil::openApp("com.maker.game"); }, "openThirdApp(com.maker.game)"},
        {"clearupDownloadCache", [] { PackageUtil::clearupDownloadCache("com.maker.game"); },
         "clearupDownloadCache(com.maker.game)"},
        {"showBanner", [] { AdsBridge::showBanner(true, "XiaoMi"); }, "showBanner(true|XiaoMi)"},
        {"hideBanner", [] { AdsBridge::hideBanner(""); }, "hideBanner()"},
        {"showInterstitial", [] { AdsBridge::showInterstitial("GDT"); }, "showInterstitial(GDT)"},
        {"playVideo", [] { AdsBridge::playVideo(""); }, "showVideo(|true)"},
        {"showSplash", [] { AdsBridge::showSplash("XiaoMi"); }, "showSplash(XiaoMi)"},
        {"Vungle", [] { TPlatform::initVungle(), TPlatform::playVungleVideo(); }, "initVungle()\nplayVungleVideo()"},
        {"Unity", [] { TPlatform::initUnity(), TPlatform::playUnityVideo(false); }, "initUnity()\nshowUnity(false)"},
        {"Chartboost", [] { TPlatform::showChartboost(); }, "ChartboostMgr.showInterstitial(true)"},
    };
    for (const ActionCase& c : cases) {
        c.call();
        // takeCalls() hands over the log and empties it, so each case is compared with its own
        // calls only. The match is exact, so an extra Java call fails too.
        EXPECT_EQ(takeCalls(), c.javaSees) << c.what;
    }
}

TEST_F(JniCalls, EveryAdNetworkClassGetsItsFiveCalls) {
    // Plain function pointers let one sequence run over the static wrappers of every network. A
    // network added here needs all five.
    struct Network {
        const char* javaClass;
        void (*init)();
        bool (*ready)();
        void (*show)();
        void (*banner)(int);
        void (*hide)();
    };
    const Network networks[] = {
        {"GADMgr", TPlatform::initGAD, TPlatform::isGADInterstitialReady, TPlatform::showGADInterstitial,
         TPlatform::showGADBanner, TPlatform::hiddenGADBanner},
        {"GDTMgr", TPlatform::initGDT, TPlatform::isGDTInterstitialReady, TPlatform::showGDTInterstitial,
         TPlatform::showGDTBanner, TPlatform::hiddenGDTBanner},
        {"BaiduMgr", TPlatform::initBaidu, TPlatform::isBaiduInterstitialReady, TPlatform::showBaiduInterstitial,
         TPlatform::showBaiduBanner, TPlatform::hiddenBaiduBanner},
        {"QH360Mgr", TPlatform::initQH360, TPlatform::isQH360InterstitialReady, TPlatform::showQH360Interstitial,
         TPlatform::showQH360Banner, TPlatform::hiddenQH360Banner},
        {"OppoMgr", TPlatform::initOppo, TPlatform::isOppoInterstitialReady, TPlatform::showOppoInterstitial,
         TPlatform::showOppoBanner, TPlatform::hiddenOppoBanner},
    };
    for (const Network& n : networks) {
        std::string name = n.javaClass;
        // The answer is set under the class name as well as the method name, because the networks
        // share the method name isInterstitialReady.
        jvm_test::answerBool((name + ".isInterstitialReady").c_str(), true);
        n.init();
        EXPECT_TRUE(n.ready()) << name;
        n.show();
        n.banner(2);
        n.hide();
        // The log must show the five calls in the order made above, each on this network's class.
        // The 2 given to banner() must arrive unchanged.
        EXPECT_EQ(takeCalls(), name + ".init()\n" + name + ".isInterstitialReady()\n" + name + ".showInterstitial()\n" +
                                   name + ".showBanner(2)\n" + name + ".hiddenBanner()");
    }
}

TEST_F(JniCalls, AnswersComeBack) {
    // Two C++ methods are called versionCode but ask different Java methods, versionCode and
    // pkgVersionCode. The answers 130 and 131 differ so that a mix-up would show.
    jvm_test::answerInt("versionCode", 130);
    jvm_test::answerInt("getUserApiLevel", 29);
    jvm_test::answerText("versionName", "2.0.1");
    jvm_test::answerText("packageName", "com.tavix.flippath");
    jvm_test::answerInt("pkgVersionCode", 131);
    jvm_test::answerText("getGamePackageName", "com.tavix.flippath");
    jvm_test::answerText("getAVOSConfig", "{\"android_channel\":{}}");
    // An unanswered boolean comes back false, so each one is set to true to prove that the answer
    // itself crosses. These are the Java names, which can differ from the C++ ones: isInstalledApp
    // asks isInstallApp, and isCanShow asks isCanShowUnity.
    for (const char* method : {"isInstallApp", "openApp", "installed", "isExistApk", "interstitialReady", "isVideoReady",
                               "isSplashReady", "isVungleReady", "isCanShowUnity"})
        jvm_test::answerBool(method, true);

    EXPECT_EQ(TPlatform::versionCode(), 130);
    EXPECT_EQ(TPlatform::getUserApiLevel(), 29);
    EXPECT_EQ(TPlatform::version(), "2.0.1");
    EXPECT_EQ(TPlatform::packageName(), "com.tavix.flippath");
    EXPECT_EQ(PackageUtil::versionCode(), 131);
    EXPECT_EQ(PackageUtil::getGamePackageName(), "com.tavix.flippath");
    EXPECT_EQ(__AVOS::getAVOSConfig("ad_config"), "{\"android_channel\":{}}");
    EXPECT_TRUE(TPlatform::isInstalledApp("com.a.b"));
    EXPECT_TRUE(TPlatform::openApp("com.tencent.mm"));
    EXPECT_TRUE(PackageUtil::installed("com.a.b"));
    EXPECT_TRUE(PackageUtil::isExistApk("com.a.b"));
    EXPECT_TRUE(AdsBridge::interstitialReady(""));
    EXPECT_TRUE(AdsBridge::isVideoReady("GDT"));
    EXPECT_TRUE(AdsBridge::isSplashReady("XiaoMi"));
    EXPECT_TRUE(TPlatform::isVunglePlayable());
    EXPECT_TRUE(TPlatform::isCanShow());
    // The lines follow the order of the calls above, so moving one of those means moving its line
    // here. isExistApk is given a package name and passes on a file name, "com.a.b.apk".
    EXPECT_EQ(takeCalls(),
              "versionCode()\ngetUserApiLevel()\nversionName()\npackageName()\npkgVersionCode()\n"
              "getGamePackageName()\ngetAVOSConfig(ad_config)\nisInstallApp(com.a.b)\nopenApp(com.tencent.mm)\n"
              "installed(com.a.b)\nisExistApk(com.a.b.apk)\ninterstitialReady()\nisVideoReady(GDT)\n"
              "isSplashReady(XiaoMi)\nisVungleReady()\nisCanShowUnity()");
}

// The Java methods exist here and return normally, unlike in JniDefaults, where the classes are
// absent.
TEST_F(JniCalls, UnansweredQuestionsGiveWhatJavaReturns) {
    // A null Java string is "", a false boolean false.
    EXPECT_EQ(TPlatform::version(), "");
    EXPECT_FALSE(TPlatform::isInstalledApp("com.a.b"));
    EXPECT_EQ(__AVOS::getAVOSConfig("zfb_redpack"), "");
}

TEST_F(JniCalls, AThrowingMethodGivesItsDefaultAndTheNextCallWorks) {
    // Covers an int, a void and a text method, because each return type has its own default: -1,
    // nothing and "".
    jvm_test::throwIn("versionCode");
    jvm_test::throwIn("openUrl");
    jvm_test::throwIn("getAVOSConfig");
    jvm_test::answerBool("isInstallApp", true);
    EXPECT_EQ(TPlatform::versionCode(), -1);
    TPlatform::openUrl("http://a.b");
    EXPECT_EQ(__AVOS::getAVOSConfig("ad_config"), "");
    // JNI allows hardly any calls while an exception is pending, so a true answer here shows that
    // the earlier exceptions were cleared.
    EXPECT_TRUE(TPlatform::isInstalledApp("com.a.b"));
    TPlatform::copyMgr("still works");
    // The calls that threw are in the log as well, so they did reach Java with their arguments.
    EXPECT_EQ(takeCalls(), "versionCode()\nopenUrl(http://a.b)\ngetAVOSConfig(ad_config)\nisInstallApp(com.a.b)\n"
                           "copyMgr(still works)");
}

TEST_F(JniCalls, ChineseAndEmojiCrossIntact) {
    // The emoji lies outside the 16-bit range. JNI's own modified UTF-8 writes such a character as
    // two surrogates, not as the four bytes of standard UTF-8, so passing the bytes straight
    // through would damage it.
    TPlatform::copyMgr("红包码 😀 é");
    // Checked from the Java side, so an error that cancels itself out on the way back cannot hide.
    // The emoji must be the single code point 1f600, not a pair of surrogates.
    EXPECT_EQ(jvm_test::lastTextCodePoints(), "7ea2 5305 7801 20 1f600 20 e9");
    // The other direction, from a Java string to UTF-8, again with characters beyond 16 bits.
    jvm_test::answerText("versionName", "版本二 🎉");
    EXPECT_EQ(TPlatform::version(), "版本二 🎉");
    jvm_test::answerText("getAVOSConfig", "{\"accounts\":[\"口令𝄞\"]}");
    EXPECT_EQ(__AVOS::getAVOSConfig("zfb_redpack"), "{\"accounts\":[\"口令𝄞\"]}");
    // Drops the logged calls, which this test does not compare.
    takeCalls();
}

TEST_F(JniCalls, CallsFromOtherThreadsWork) {
    jvm_test::answerInt("versionCode", 77);
    // Sized before the threads start, so each thread writes its own element, the vector never
    // reallocates and no lock is needed.
    std::vector<int> answers(4, 0);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop changes it while the threads run. These
    // threads start outside the JVM and must be attached before they can call Java, which the
    // wrappers have to manage by themselves.
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([i, &answers] {
            for (int k = 0; k < 25; ++k) TPlatform::copyMgr("thread " + std::to_string(i));
            answers[size_t(i)] = TPlatform::versionCode();
        });
    // All threads must finish before the answers and the log are read.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(answers, std::vector<int>(4, 77));
    std::string calls = takeCalls();
    // The threads' lines may interleave in any order, so they are counted instead of compared as
    // one text. Each thread must have left 25.
    for (int i = 0; i < 4; ++i) {
        std::string line = "copyMgr(thread " + std::to_string(i) + ")";
        size_t count = 0;
        for (size_t at = calls.find(line); at != std::string::npos; at = calls.find(line, at + 1)) ++count;
        EXPECT_EQ(count, 25u) << line;
    }
}

TEST_F(JniCalls, NoPlatformObjectMeansNoWeChatShare) {
    jvm_test::answerBool("platformIsNull", true);
    TPlatform::shareToWeiXin("T", "t", "u", "i");
    // The same call in the table of actions leaves two lines. With a null platform object it stops
    // after the first and never reaches shareToWXWithWebpage.
    EXPECT_EQ(takeCalls(), "getAppPlatform()");
}

TEST_F(JniCalls, TheConfigurationReachesJavaAsAHashMapOfFifteenStrings) {
    NativeCalls::loadConfig();
    std::string calls = takeCalls();
    // rfind() from position 0 can match only at the start, so this asks whether the log begins
    // with the text. The 15 is the number of entries; the values after the equals signs are not
    // compared.
    EXPECT_EQ(calls.rfind("initConfig(15:{ADGDT_APP_ID=", 0), 0u) << calls;
    EXPECT_NE(calls.find("QIHU_BANNNER_ID="), std::string::npos);
    EXPECT_NE(calls.find("BAIDU_INTERSTITIAL_ID="), std::string::npos);
}

}  // namespace
