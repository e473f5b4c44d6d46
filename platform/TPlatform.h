#pragma once

#include <functional>
#include <string>

#include "platform/JavaBridge.h"

namespace engine {
class Node;
}

// Every outward call of the game to the device: the app's Java part (links,
// installed apps, sharing, clipboard, version, downloads, the per-network ad
// classes), the analytics kit and the social kit. Each Java call gives a fixed
// default when the method is missing: false, -1 for version codes, 1 for the
// API level, "" for strings, nothing for actions.
class TPlatform {
public:
    // The bridge object; made at launch on the engine thread, which it remembers.
    static TPlatform* getInstance();

    static void openUrl(const std::string& url);
    // Opens a link that came from outside only when it is a web or store link;
    // anything else is dropped with a log line naming `what` it was for.
    static bool openOutsideLink(const std::string& link, const char* what);
    static bool isInstalledApp(const char* package);
    // True when the app was launched.
    static bool openApp(const char* package);
    // Java gets the title, the text followed directly by the url, and the image path.
    static void systemShare(std::string title, std::string text, std::string url, std::string image);
    static void shareToWeiXin(std::string title, std::string text, std::string url, std::string image);
    static void shareToFacebook(std::string title, std::string text, std::string url, std::string image);
    static int versionCode();
    static std::string version();
    static std::string packageName();
    static void copyMgr(const std::string& text);
    static int getUserApiLevel();
    static void onKeyReleased();
    static void moreGame();
    static void exitGame();
    static void umengEventsLogger(std::string event, std::string value);
    // The Java platform object, or null.
    static platform::JavaObjectPtr getNativeAppPlatform();

    // APK downloads; progress comes back through the download-progress native.
    static void downloadTavixGameApk(const std::string& url, const std::string& package, bool flag);
    static void downloadApk(const std::string& url, int versionCode);
    static void installApk(const std::string& name);

    // The per-network ad classes (developer test scene, rotating video manager).
    static void initGAD();
    static bool isGADInterstitialReady();
    static void showGADInterstitial();
    static void showGADBanner(int position);
    static void hiddenGADBanner();
    static void initGDT();
    static bool isGDTInterstitialReady();
    static void showGDTInterstitial();
    static void showGDTBanner(int position);
    static void hiddenGDTBanner();
    static void initBaidu();
    static bool isBaiduInterstitialReady();
    static void showBaiduInterstitial();
    static void showBaiduBanner(int position);
    static void hiddenBaiduBanner();
    static void initQH360();
    static bool isQH360InterstitialReady();
    static void showQH360Interstitial();
    static void showQH360Banner(int position);
    static void hiddenQH360Banner();
    static void initOppo();
    static bool isOppoInterstitialReady();
    static void showOppoInterstitial();
    static void showOppoBanner(int position);
    static void hiddenOppoBanner();
    static void initVungle();
    static bool isVunglePlayable();
    static void playVungleVideo();
    static void initUnity();
    static bool isCanShow();
    static void playUnityVideo(bool flag);
    static void showChartboost();

    // Analytics.
    static void startUmeng();
    static void umengEvent(const char* id);
    static void umengStartLevel(const char* level);
    static void umengFinishLevel(const char* level);
    static void umengFailLevel(const char* level);
    static void umengEnd();
    // An online parameter; none are served here, so every caller keeps its default.
    static std::string getUmengConfig(const char* key);

    // Hooks the lifecycle calls; nothing to do on this platform.
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();
    static void localNotification(const std::string& text, std::string extra);
    static void registerUserNotificationSettings();

    // The social kit: placeholders here.
    static void startKTPlay();
    static void loginGameCenter();
    static void reportScore(long score, const char* id);
    static bool isLoggedInKTPlay();
    static void loginKTPlay();
    static void showKTPlay();
    static void reportScoreToKT(long score, const char* id);
    static void getGlobalLeaderboard(const char* id);
    static void setActivityStatusChangedCallback();
    static void showInterstitialNotification();
    // Adds the leaderboard screen to the running scene at z 10.
    static void showLeaderboard();
    // The leaderboard screens register how their root is made.
    static void setLeaderboardMaker(std::function<engine::Node*()> maker);

private:
    TPlatform();
};
