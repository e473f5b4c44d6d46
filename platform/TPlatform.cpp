#include "platform/TPlatform.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Scene.h"
#include "platform/EngineThread.h"
#include "platform/JavaMethods.h"
#include "platform/KTPlayMgr.h"
#include "platform/MobClickCpp.h"
#include "platform/RemoteValues.h"
#include "platform/settings/BuildSettings.h"
#include "platform/settings/PlatformSettings.h"

using platform::JavaBridge;
namespace java = platform::java;

namespace {

// Held in a function-local static, so a maker can be registered even while other static objects
// are still being constructed. The reference lets the same function serve for reading and for
// replacing it.
std::function<engine::Node*()>& leaderboardMaker() {
    static std::function<engine::Node*()> maker;
    return maker;
}

// Turns a null C string into an empty one, since building a std::string from null is undefined.
std::string text(const char* s) { return s ? s : ""; }

// Code to install comes over https only.
bool httpsApkLink(const std::string& url) {
    // The log line is written here, so callers just return on false.
    if (platform::isHttpsLink(url)) return true;
    engine::logWarning("APK link is not https, download dropped: %s", url.c_str());
    return false;
}

}  // namespace

// Marks whichever thread runs the constructor, so the first getInstance call must come from the
// engine thread. Later calls construct nothing and mark nothing.
TPlatform::TPlatform() { platform::markEngineThread(); }

TPlatform* TPlatform::getInstance() {
    // Allocated once and never deleted, so the pointer stays valid through static destruction at
    // exit.
    static TPlatform* instance = new TPlatform();
    return instance;
}

void TPlatform::openUrl(const std::string& url) { JavaBridge::callVoid(java::app::openUrl, {url}); }

bool TPlatform::openOutsideLink(const std::string& link, const char* what) {
    // The check comes before openUrl, which passes its argument on as it is. The log names the
    // purpose and leaves the link itself out.
    if (!platform::isStoreLink(link)) {
        engine::logWarning("the link for %s is not a web or store link; not opened", what);
        return false;
    }
    openUrl(link);
    return true;
}

bool TPlatform::isInstalledApp(const char* package) {
    return JavaBridge::callBool(java::app::isInstallApp, {text(package)});
}

bool TPlatform::openApp(const char* package) {
    // A null package becomes "", which has no parts and is refused here, so Java is asked only
    // about well-formed names.
    if (!platform::checkPackageName(text(package), "open")) return false;
    return JavaBridge::callBool(java::app::openApp, {text(package)});
}

void TPlatform::systemShare(std::string title, std::string text, std::string url, std::string image) {
    JavaBridge::callVoid(java::app::systemShare, {title, text + url, image});
}

void TPlatform::shareToWeiXin(std::string title, std::string text, std::string url, std::string image) {
    // This share is a method of the Java platform object, not a static one, so the object is
    // fetched for each call. Without it the share is silently skipped.
    platform::JavaObjectPtr appPlatform = getNativeAppPlatform();
    if (!appPlatform) return;
    JavaBridge::callVoidOn(*appPlatform, java::app::shareToWXWithWebpage, {title, text, url, image});
}

void TPlatform::shareToFacebook(std::string title, std::string text, std::string url, std::string image) {
    // Goes through the system share, so it follows that method's joining of text and link.
    systemShare(std::move(title), std::move(text), std::move(url), std::move(image));
}

// The last argument is the default when Java gives no answer; -1 cannot be mistaken for a real
// version code.
int TPlatform::versionCode() { return JavaBridge::callInt(java::app::versionCode, {}, -1); }
std::string TPlatform::version() { return JavaBridge::callString(java::app::versionName); }
std::string TPlatform::packageName() { return JavaBridge::callString(java::app::packageName); }
void TPlatform::copyMgr(const std::string& text) { JavaBridge::callVoid(java::app::copyMgr, {text}); }
int TPlatform::getUserApiLevel() { return JavaBridge::callInt(java::app::getUserApiLevel, {}, 1); }
void TPlatform::onKeyReleased() { JavaBridge::callVoid(java::app::onKeyReleased); }
void TPlatform::moreGame() { JavaBridge::callVoid(java::app::moreGame); }
void TPlatform::exitGame() { JavaBridge::callVoid(java::app::exitGame); }

void TPlatform::umengEventsLogger(std::string event, std::string value) {
    JavaBridge::callVoid(java::app::umengEventsLogger, {event, value});
}

platform::JavaObjectPtr TPlatform::getNativeAppPlatform() { return JavaBridge::callObject(java::app::getAppPlatform); }

void TPlatform::downloadTavixGameApk(const std::string& url, const std::string& package, bool flag) {
    // The APK comes over https only, and Java is told which package it must hold.
    if (!httpsApkLink(url) || !platform::checkPackageName(package, "download")) return;
    JavaBridge::callVoid(java::download::downloadTavixGameApk, {url, package, flag});
}

void TPlatform::downloadApk(const std::string& url, int versionCode) {
    // No package name is passed on this path, only the version code, so the link check is the sole
    // condition.
    if (!httpsApkLink(url)) return;
    JavaBridge::callVoid(java::download::downloadApk, {url, versionCode});
}

void TPlatform::installApk(const std::string& name) {
    // The name becomes a file name: "com.example.app" turns into "com.example.app.apk". The check
    // admits only letters, digits, underscores and single dots between parts, so no path separator
    // can get in.
    if (!platform::checkPackageName(name, "install")) return;
    JavaBridge::callVoid(java::download::installApk, {name + ".apk"});
}

// The five ad networks that share one set of methods.
#define AD_NETWORK_WRAPPERS(Name, network)                                                                   \
    void TPlatform::init##Name() { JavaBridge::callVoid(java::network.init); }                               \
    bool TPlatform::is##Name##InterstitialReady() { return JavaBridge::callBool(java::network.isInterstitialReady); } \
    void TPlatform::show##Name##Interstitial() { JavaBridge::callVoid(java::network.showInterstitial); }      \
    void TPlatform::show##Name##Banner(int position) { JavaBridge::callVoid(java::network.showBanner, {position}); } \
    void TPlatform::hidden##Name##Banner() { JavaBridge::callVoid(java::network.hiddenBanner); }
// The first argument forms the method names and the second picks the Java method table: this line
// defines initGAD, isGADInterstitialReady and the rest over java::gad. A new network needs a table
// with the same five members, and its declarations in the class.
AD_NETWORK_WRAPPERS(GAD, gad)
AD_NETWORK_WRAPPERS(GDT, gdt)
AD_NETWORK_WRAPPERS(Baidu, baidu)
AD_NETWORK_WRAPPERS(QH360, qh360)
AD_NETWORK_WRAPPERS(Oppo, oppo)
#undef AD_NETWORK_WRAPPERS

void TPlatform::initVungle() { JavaBridge::callVoid(java::vungle::initVungle); }
bool TPlatform::isVunglePlayable() { return JavaBridge::callBool(java::vungle::isVungleReady); }
void TPlatform::playVungleVideo() { JavaBridge::callVoid(java::vungle::playVungleVideo); }
void TPlatform::initUnity() { JavaBridge::callVoid(java::unity::initUnity); }
bool TPlatform::isCanShow() { return JavaBridge::callBool(java::unity::isCanShowUnity); }
void TPlatform::playUnityVideo(bool flag) { JavaBridge::callVoid(java::unity::showUnity, {flag}); }
void TPlatform::showChartboost() { JavaBridge::callVoid(java::chartboost::showInterstitial, {true}); }

void TPlatform::startUmeng() { umeng::MobClickCpp::doNotCallItFromYourCode(PlatformSettings::kUmengAppKey, BuildSettings::kChannel); }
void TPlatform::umengEvent(const char* id) { umeng::MobClickCpp::event(id, nullptr); }
void TPlatform::umengStartLevel(const char* level) { umeng::MobClickCpp::startLevel(level); }
void TPlatform::umengFinishLevel(const char* level) { umeng::MobClickCpp::finishLevel(level); }
void TPlatform::umengFailLevel(const char* level) { umeng::MobClickCpp::failLevel(level); }
void TPlatform::umengEnd() {}

std::string TPlatform::getUmengConfig(const char* key) { return umeng::MobClickCpp::getConfigParams(key); }

void TPlatform::applicationDidEnterBackground() {}
void TPlatform::applicationWillEnterForeground() {}
void TPlatform::localNotification(const std::string&, std::string) {}
void TPlatform::registerUserNotificationSettings() {}

void TPlatform::startKTPlay() {}
void TPlatform::loginGameCenter() {}
void TPlatform::reportScore(long score, const char* id) {
    // The id goes through the helper because a null pointer must not reach %s.
    engine::logDebug("social kit not on this platform: score %ld for %s not reported", score, text(id).c_str());
}

// The order matters: the login state is asked for only once the kit is known to be usable, and
// otherwise the answer is false.
bool TPlatform::isLoggedInKTPlay() { return KTPlayMgr::isCanUseKT() && KTPlayMgr::isLoggedInKTPlay(); }
void TPlatform::loginKTPlay() {
    if (KTPlayMgr::isCanUseKT()) KTPlayMgr::loginKTPlay();
}
void TPlatform::showKTPlay() {
    engine::logDebug("social kit not on this platform: no inbox to show");
    // The log line above is written in either case; only this call depends on the kit.
    if (KTPlayMgr::isCanUseKT()) KTPlayMgr::showKTPlay();
}
void TPlatform::reportScoreToKT(long score, const char* id) {
    if (KTPlayMgr::isCanUseKT()) KTPlayMgr::reportScoreToKT(score, id);
}
void TPlatform::getGlobalLeaderboard(const char* id) {
    if (KTPlayMgr::isCanUseKT()) KTPlayMgr::getGlobalLeaderboard(id);
}
void TPlatform::setActivityStatusChangedCallback() {
    if (KTPlayMgr::isCanUseKT()) KTPlayMgr::setActivityStatusChangedCallback();
}
void TPlatform::showInterstitialNotification() {
    if (KTPlayMgr::isCanUseKT()) KTPlayMgr::getInstance()->showInterstitialNotification();
}

void TPlatform::showLeaderboard() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // An empty std::function throws when called, so an unregistered maker ends the call here, as
    // does having no running scene.
    if (!running || !leaderboardMaker()) return;
    // The maker may return null, in which case nothing is added. It runs again on each call, and
    // nothing here looks for a leaderboard already on the scene.
    if (engine::Node* root = leaderboardMaker()()) running->addChild(root, 10);
}

// Replaces the earlier maker; an empty function switches showLeaderboard off again.
void TPlatform::setLeaderboardMaker(std::function<engine::Node*()> maker) { leaderboardMaker() = std::move(maker); }
