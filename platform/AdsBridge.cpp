/*
 * Turns each ad request into one static Java call by handing the matching method constant and its
 * arguments to JavaBridge. The queries give false, and the configuration lookup an empty string,
 * when the call fails or answers with another type. Arguments must keep the order of the
 * constant's JNI signature.
 */
#include "platform/AdsBridge.h"

#include "platform/JavaMethods.h"

using platform::JavaBridge;
namespace ads = platform::java::ads;

void AdsBridge::showBanner(bool flag, const std::string& key) { JavaBridge::callVoid(ads::showBanner, {flag, key}); }
void AdsBridge::hideBanner(const std::string& key) { JavaBridge::callVoid(ads::hideBanner, {key}); }
bool AdsBridge::interstitialReady(const std::string& key) { return JavaBridge::callBool(ads::interstitialReady, {key}); }
void AdsBridge::showInterstitial(const std::string& key) { JavaBridge::callVoid(ads::showInterstitial, {key}); }
bool AdsBridge::isVideoReady(const std::string& key) { return JavaBridge::callBool(ads::isVideoReady, {key}); }
// The true fills the Z that follows the string in showVideo's signature.
void AdsBridge::playVideo(const std::string& key) { JavaBridge::callVoid(ads::showVideo, {key, true}); }
void AdsBridge::showSplash(const std::string& key) { JavaBridge::callVoid(ads::showSplash, {key}); }
bool AdsBridge::isSplashReady(const std::string& key) { return JavaBridge::callBool(ads::isSplashReady, {key}); }

namespace __AVOS {
void init() {}
std::string getAVOSConfig(const std::string& key) { return JavaBridge::callString(ads::getAVOSConfig, {key}); }
}  // namespace __AVOS
