#include "services/AdsMgr.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "engine/core/Log.h"
#include "platform/AdsBridge.h"
#include "platform/settings/BuildSettings.h"
#include "services/UmengConfigMgr.h"

namespace {

using Ads_Info = AdsMgr::Ads_Info;

int priorityOf(const Ads_Info& info, AdsMgr::Ads_Type type) {
    switch (type) {
        case AdsMgr::ADS_INTERSTITIAL: return info.i_s;
        case AdsMgr::ADS_BANNER: return info.b_s;
        case AdsMgr::ADS_VIDEO: return info.v_s;
        case AdsMgr::ADS_SPLASH: return info.s_s;
    }
    return 0;
}

// Ranked: 2 or more, tested unsigned as the configuration always was.
bool ranks(int priority) { return uint32_t(priority) >= 2; }

// Compares signed values, highest first. std::sort does not keep the order of equals, so two
// networks with priority 3 may come out either way round. A priority of -1 passes ranks() as a
// huge unsigned number but lands at the end here.
void sortByPriority(std::vector<Ads_Info>& list, AdsMgr::Ads_Type type) {
    std::sort(list.begin(), list.end(),
              [type](const Ads_Info& a, const Ads_Info& b) { return priorityOf(a, type) > priorityOf(b, type); });
}

}  // namespace

AdsMgr* AdsMgr::getInstance() {
    static AdsMgr* instance = new AdsMgr();
    AVOSConfigMgr::getInstance()->loadAdsConfig();
    return instance;
}

AdsMgr::AdsMgr() {
    AVOSConfigMgr* config = AVOSConfigMgr::getInstance();
    config->setAdsParsedListener([this] { initAds(); });
    // A configuration parsed before the manager was made is ranked now.
    if (!config->getAdsInfos().empty()) initAds();
}

void AdsMgr::reset() {
    _banners.clear();
    _interstitials.clear();
    _splashes.clear();
    _videos.clear();
    _substitutes.clear();
}

void AdsMgr::initAds() {
    _banners.clear();
    _interstitials.clear();
    _splashes.clear();
    _videos.clear();
    const std::vector<Ads_Info> networks = AVOSConfigMgr::getInstance()->getAdsInfos();
    for (const Ads_Info& info : networks) {
        // An empty name would reach the bridge as the empty key, which names no particular
        // network.
        if (info.name.empty()) continue;
        if (ranks(info.b_s)) _banners.push_back(info);
        if (ranks(info.i_s)) _interstitials.push_back(info);
        if (ranks(info.s_s)) _splashes.push_back(info);
        if (ranks(info.v_s)) _videos.push_back(info);
        // Exactly 1 for some kind makes a substitute. The tests are independent: a network with
        // b_s 3 and i_s 1 goes into both _banners and _substitutes.
        if (info.b_s == 1 || info.i_s == 1 || info.s_s == 1 || info.v_s == 1) _substitutes.push_back(info);
    }
    sortByPriority(_banners, ADS_BANNER);
    sortByPriority(_interstitials, ADS_INTERSTITIAL);
    sortByPriority(_splashes, ADS_SPLASH);
    sortByPriority(_videos, ADS_VIDEO);
    showSplash();
}

std::string AdsMgr::getChannelAdsKey() {
    engine::logDebug(" ----------------------channel:%s", BuildSettings::kChannel);
    return getChannelAdsKey(BuildSettings::kChannel);
}

std::string AdsMgr::getChannelAdsKey(const std::string& channel) {
    static const std::map<std::string, std::string> keys = {
        {"android_official_pay", ""}, {"android_taptap", ""},   {"iOS", ""},          {"android_gp", ""},
        {"android_meizu", "MeiZu"},   {"android_vivo", "vivo"}, {"android_xiaomi", "XiaoMi"},
        {"android_uc", "UC"},         {"android_4399", "4399"}, {"android_oppo", "OPPO"},
        {"android_huawei", "huawei"},
    };
    auto it = keys.find(channel);
    return it == keys.end() ? "CFG_OFFICIAL" : it->second;
}

void AdsMgr::showSplash() {
    if (AdsBridge::isSplashReady(getChannelAdsKey())) AdsBridge::showSplash(getChannelAdsKey());
}

void AdsMgr::showInterstitial() { AdsBridge::showInterstitial(""); }
void AdsMgr::showBannner(bool) { AdsBridge::showBanner(false, ""); }
void AdsMgr::hiddenBanner() { AdsBridge::hideBanner(""); }

bool AdsMgr::showVideo() {
    if (!AdsBridge::isVideoReady("")) return false;
    AdsBridge::playVideo("");
    return true;
}

// Only has the configuration fetched; the lists here stay as they are until initAds() runs.
void AdsMgr::loadAds() { AVOSConfigMgr::getInstance()->loadAdsConfig(); }

bool AdsMgr::isVideoReady() {
    // With videos switched off online, no network is asked at all.
    if (!UmengConfigMgr::getInstance()->isVideoEnabled()) return false;
    for (const Ads_Info& info : _videos)
        if (AdsBridge::isVideoReady(info.name)) return true;
    return false;
}

bool AdsMgr::isInterstitialReady(const std::string& key) { return AdsBridge::interstitialReady(key); }
bool AdsMgr::isVideoReady(const std::string& key) { return AdsBridge::isVideoReady(key); }
bool AdsMgr::isSplashReady(const std::string& key) { return AdsBridge::isSplashReady(key); }

int AdsMgr::loopShowInterstitial() {
    for (size_t i = 0; i < _interstitials.size(); ++i) {
        // The list is sorted, so the first ready network is the best one: with priorities 5, 3 and
        // 2 and the first not ready, the network with 3 shows and 1 is returned.
        if (AdsBridge::interstitialReady(_interstitials[i].name)) {
            AdsBridge::showInterstitial(_interstitials[i].name);
            return int(i);
        }
    }
    playSubstituteAds(ADS_INTERSTITIAL, false);
    return 0;
}

bool AdsMgr::loopShowVideo() {
    for (const Ads_Info& info : _videos) {
        if (AdsBridge::isVideoReady(info.name)) {
            AdsBridge::playVideo(info.name);
            return true;
        }
    }
    return playSubstituteAds(ADS_VIDEO, false);
}

void AdsMgr::loopShowSplash() {
    for (const Ads_Info& info : _splashes) {
        if (AdsBridge::isSplashReady(info.name)) {
            AdsBridge::showSplash(info.name);
            return;
        }
    }
    playSubstituteAds(ADS_SPLASH, false);
}

Ads_Info AdsMgr::getSubstituteAdsInfo(Ads_Type type) {
    for (const Ads_Info& info : _substitutes)
        if (priorityOf(info, type) == 1) return info;
    return Ads_Info();
}

bool AdsMgr::playSubstituteAds(Ads_Type type, bool flag) {
    Ads_Info info = getSubstituteAdsInfo(type);
    // When no substitute serves this kind, the lookup gives a default record, which this second
    // test turns away. Only the first match is tried: if its ad is not ready, later substitutes
    // are not asked.
    if (priorityOf(info, type) != 1) return false;
    switch (type) {
        case ADS_INTERSTITIAL:
            if (!AdsBridge::interstitialReady(info.name)) return false;
            AdsBridge::showInterstitial(info.name);
            return true;
        case ADS_BANNER:
            // Banners go out without a readiness test, and flag matters only for them.
            AdsBridge::showBanner(flag, info.name);
            return true;
        case ADS_VIDEO:
            if (!AdsBridge::isVideoReady(info.name)) return false;
            AdsBridge::playVideo(info.name);
            return true;
        case ADS_SPLASH:
            if (!AdsBridge::isSplashReady(info.name)) return false;
            AdsBridge::showSplash(info.name);
            return true;
    }
    return false;
}
