#pragma once

#include <string>

// The Java ad mediator. An empty key leaves the choice of network to Java.
class AdsBridge {
public:
    static void init(const std::string&) {}
    static void initVideo() {}
    static void showBanner(bool flag, const std::string& key);
    static void hideBanner(const std::string& key);
    static bool interstitialReady(const std::string& key);
    static void showInterstitial(const std::string& key);
    static bool isVideoReady(const std::string& key);
    // Asks Java to show the video with its reward on.
    static void playVideo(const std::string& key);
    static void showSplash(const std::string& key);
    static bool isSplashReady(const std::string& key);
};

// The remote configuration the ad mediator looks up.
namespace __AVOS {
void init();
// The value for the key; "" when there is none or the lookup is missing.
std::string getAVOSConfig(const std::string& key);
}  // namespace __AVOS
