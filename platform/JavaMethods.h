/*
 * Names the Java methods the bridge can call, each as a constant of class path, method name and
 * JNI signature. A caller passes a constant to JavaBridge with arguments in the order of its
 * signature, and the backend finds the method by the three strings. Each Java class has its own
 * namespace, which keeps equal names such as versionCode apart, except for the ad networks with
 * identical methods, which are built by one constexpr function. The compiler cannot check the
 * strings against Java, so a change on either side must be made on both.
 */
#pragma once

#include "platform/JavaBridge.h"

// Every Java method the game calls, by class path, name and JNI signature.
namespace platform::java {

// Class paths use slashes, as JNI expects. Being inline, each constant is one object shared by all
// files that include the header.
inline constexpr const char* kAppPlatform = "com/tavix/platform/AppPlatform";
inline constexpr const char* kAppConfig = "com/tavix/platform/AppConfig";
// The spelling is part of the lookup: changing a letter here alone would name another class.
inline constexpr const char* kDownloadManager = "com/tavix/download/DownloadManger";
inline constexpr const char* kPackageUtil = "com/framework/common/PackageUtil";
inline constexpr const char* kAdsMgr = "com/framework/common/AdsMgr";

namespace app {
// Parameter types stand between the parentheses and the result type after them: this takes one
// string and returns nothing.
inline constexpr JavaMethod openUrl{kAppPlatform, "openUrl", "(Ljava/lang/String;)V"};
// A failed call gives callBool's default, false, so it looks the same as an app that is not
// installed.
inline constexpr JavaMethod isInstallApp{kAppPlatform, "isInstallApp", "(Ljava/lang/String;)Z"};
inline constexpr JavaMethod openApp{kAppPlatform, "openApp", "(Ljava/lang/String;)Z"};
// Needs exactly three strings; javaArgsMatch turns down two or four.
inline constexpr JavaMethod systemShare{kAppPlatform, "systemShare",
                                        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
// Returns an object, so it is asked through callObject, whose result can then be the target of
// callVoidOn.
inline constexpr JavaMethod getAppPlatform{kAppPlatform, "getAppPlatform", "()Lcom/tavix/platform/AppPlatform;"};
inline constexpr JavaMethod shareToWXWithWebpage{
    kAppPlatform, "shareToWXWithWebpage", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
// callInt has no default fallback, so the caller must choose the number that stands for a failed
// call.
inline constexpr JavaMethod versionCode{kAppPlatform, "versionCode", "()I"};
inline constexpr JavaMethod versionName{kAppPlatform, "versionName", "()Ljava/lang/String;"};
inline constexpr JavaMethod packageName{kAppPlatform, "packageName", "()Ljava/lang/String;"};
inline constexpr JavaMethod copyMgr{kAppPlatform, "copyMgr", "(Ljava/lang/String;)V"};
inline constexpr JavaMethod getUserApiLevel{kAppPlatform, "getUserApiLevel", "()I"};
inline constexpr JavaMethod onKeyReleased{kAppPlatform, "onKeyReleased", "()V"};
inline constexpr JavaMethod moreGame{kAppPlatform, "moreGame", "()V"};
inline constexpr JavaMethod exitGame{kAppPlatform, "exitGame", "()V"};
inline constexpr JavaMethod umengEventsLogger{kAppPlatform, "umengEventsLogger",
                                              "(Ljava/lang/String;Ljava/lang/String;)V"};
}  // namespace app

namespace config {
// The HashMap parameter takes a JavaDictionary argument; the other methods here take only strings,
// ints and bools, if anything.
inline constexpr JavaMethod initConfig{kAppConfig, "initConfig", "(Ljava/util/HashMap;)V"};
}

namespace download {
inline constexpr JavaMethod downloadTavixGameApk{kDownloadManager, "downloadTavixGameApk",
                                                 "(Ljava/lang/String;Ljava/lang/String;Z)V"};
inline constexpr JavaMethod downloadApk{kDownloadManager, "downloadApk", "(Ljava/lang/String;I)V"};
inline constexpr JavaMethod installApk{kDownloadManager, "installApk", "(Ljava/lang/String;)V"};
}  // namespace download

namespace package {
inline constexpr JavaMethod installed{kPackageUtil, "installed", "(Ljava/lang/String;)Z"};
inline constexpr JavaMethod isExistApk{kPackageUtil, "isExistApk", "(Ljava/lang/String;)Z"};
// Returns nothing, unlike openApp above, so the caller cannot learn from it whether the app
// opened.
inline constexpr JavaMethod openThirdApp{kPackageUtil, "openThirdApp", "(Ljava/lang/String;)V"};
inline constexpr JavaMethod clearupDownloadCache{kPackageUtil, "clearupDownloadCache", "(Ljava/lang/String;)V"};
inline constexpr JavaMethod getGamePackageName{kPackageUtil, "getGamePackageName", "()Ljava/lang/String;"};
inline constexpr JavaMethod versionName{kPackageUtil, "versionName", "()Ljava/lang/String;"};
inline constexpr JavaMethod packageName{kPackageUtil, "packageName", "()Ljava/lang/String;"};
inline constexpr JavaMethod versionCode{kPackageUtil, "versionCode", "()I"};
}  // namespace package

namespace ads {
// The flag comes before the string here but after it in showVideo; swapped arguments fail the
// signature check.
inline constexpr JavaMethod showBanner{kAdsMgr, "showBanner", "(ZLjava/lang/String;)V"};
inline constexpr JavaMethod hideBanner{kAdsMgr, "hideBanner", "(Ljava/lang/String;)V"};
inline constexpr JavaMethod interstitialReady{kAdsMgr, "interstitialReady", "(Ljava/lang/String;)Z"};
inline constexpr JavaMethod showInterstitial{kAdsMgr, "showInterstitial", "(Ljava/lang/String;)V"};
inline constexpr JavaMethod isVideoReady{kAdsMgr, "isVideoReady", "(Ljava/lang/String;)Z"};
inline constexpr JavaMethod showVideo{kAdsMgr, "showVideo", "(Ljava/lang/String;Z)V"};
inline constexpr JavaMethod showSplash{kAdsMgr, "showSplash", "(Ljava/lang/String;)V"};
inline constexpr JavaMethod isSplashReady{kAdsMgr, "isSplashReady", "(Ljava/lang/String;)Z"};
// Takes and returns a string; callString makes a failed lookup an empty one.
inline constexpr JavaMethod getAVOSConfig{kAdsMgr, "getAVOSConfig", "(Ljava/lang/String;)Ljava/lang/String;"};
}  // namespace ads

// The per-network ad classes: five classes share one set of methods.
struct AdNetwork {
    // adNetwork fills these by position, so their order must stay the same as in its initialiser
    // list. All five have the type JavaMethod, so a swap would compile and call the wrong method.
    JavaMethod init, isInterstitialReady, showInterstitial, showBanner, hiddenBanner;
};
// Only the pointer is stored, in all five entries, so the path must outlive the result, as a
// string literal does.
constexpr AdNetwork adNetwork(const char* classPath) {
    return {{classPath, "init", "()V"},
            {classPath, "isInterstitialReady", "()Z"},
            {classPath, "showInterstitial", "()V"},
            {classPath, "showBanner", "(I)V"},
            {classPath, "hiddenBanner", "()V"}};
}
// Built at compile time: gad.showBanner holds "com/framework/ads/GADMgr", "showBanner" and "(I)V".
// That method takes an int, where ads::showBanner takes a bool and a string.
inline constexpr AdNetwork gad = adNetwork("com/framework/ads/GADMgr");
inline constexpr AdNetwork gdt = adNetwork("com/framework/ads/GDTMgr");
inline constexpr AdNetwork baidu = adNetwork("com/framework/ads/BaiduMgr");
inline constexpr AdNetwork qh360 = adNetwork("com/framework/ads/QH360Mgr");
inline constexpr AdNetwork oppo = adNetwork("com/framework/ads/OppoMgr");

namespace vungle {
// None of the three takes a parameter, so they are called with an empty argument list.
inline constexpr JavaMethod initVungle{"com/framework/ads/Vungle", "initVungle", "()V"};
inline constexpr JavaMethod isVungleReady{"com/framework/ads/Vungle", "isVungleReady", "()Z"};
inline constexpr JavaMethod playVungleVideo{"com/framework/ads/Vungle", "playVungleVideo", "()V"};
}  // namespace vungle
namespace unity {
inline constexpr JavaMethod initUnity{"com/framework/ads/UnityAdsMgr", "initUnity", "()V"};
inline constexpr JavaMethod isCanShowUnity{"com/framework/ads/UnityAdsMgr", "isCanShowUnity", "()Z"};
// Needs a bool argument, while initUnity and isCanShowUnity take none.
inline constexpr JavaMethod showUnity{"com/framework/ads/UnityAdsMgr", "showUnity", "(Z)V"};
}  // namespace unity
namespace chartboost {
// Takes a bool, unlike the showInterstitial that adNetwork describes, so this class does not fit
// that struct.
inline constexpr JavaMethod showInterstitial{"com/framework/ads/ChartboostMgr", "showInterstitial", "(Z)V"};
}

}  // namespace platform::java
