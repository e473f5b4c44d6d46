#pragma once

#include <string>
#include <vector>

#include "services/AVOSConfigMgr.h"

// The game's one door to advertising. The game's own requests pass an empty
// network key and leave the choice to the Java ad mediator; the ranked lists,
// built from the remote configuration, serve the splash request and the
// list-walking requests.
class AdsMgr {
public:
    using Ads_Info = AVOSConfigMgr::Ads_Info;
    enum Ads_Type { ADS_INTERSTITIAL = 0, ADS_BANNER = 1, ADS_VIDEO = 2, ADS_SPLASH = 3 };

    // The manager; every call also fetches what the remote configuration still lacks.
    static AdsMgr* getInstance();

    // Ranks the configured networks again and asks for the splash.
    void initAds();
    // The ad key of the build's channel ("XiaoMi" for "android_xiaomi").
    std::string getChannelAdsKey();
    static std::string getChannelAdsKey(const std::string& channel);

    void showSplash();
    void showInterstitial();
    // The flag is not passed on: Java is always asked with false.
    void showBannner(bool flag);
    void hiddenBanner();
    // True when a video started; its reward comes later as "NOTIFICATION_VIDEO_COMPLETED".
    bool showVideo();
    void loadAds();
    // Videos are wanted and a ranked network has one ready.
    bool isVideoReady();
    bool isInterstitialReady(const std::string& key);
    bool isVideoReady(const std::string& key);
    bool isSplashReady(const std::string& key);

    // Walk the ranked list; the first ready network shows. None: the substitute.
    int loopShowInterstitial();
    bool loopShowVideo();
    void loopShowSplash();
    bool playSubstituteAds(Ads_Type type, bool flag);
    // The first substitute for the kind, or an empty record.
    Ads_Info getSubstituteAdsInfo(Ads_Type type);

    std::string getShowType() { return ""; }
    bool isInitKTPlay() { return true; }
    bool playVedioGetGifts() { return true; }
    bool showVideo(const std::string&) { return false; }
    bool priorityShowVideo() { return false; }
    void setCurTypeIndex(int) {}
    void initVedio() {}
    void addCurVedioIndex() {}

    const std::vector<Ads_Info>& bannerList() const { return _banners; }
    const std::vector<Ads_Info>& interstitialList() const { return _interstitials; }
    const std::vector<Ads_Info>& splashList() const { return _splashes; }
    const std::vector<Ads_Info>& videoList() const { return _videos; }
    const std::vector<Ads_Info>& substituteList() const { return _substitutes; }
    // Empties every list, as at launch (tests).
    void reset();

private:
    AdsMgr();

    std::vector<Ads_Info> _banners;
    std::vector<Ads_Info> _interstitials;
    std::vector<Ads_Info> _splashes;
    std::vector<Ads_Info> _videos;
    std::vector<Ads_Info> _substitutes;  // only grows
};
