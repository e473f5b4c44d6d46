#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <json/value.h>

// The remote ad configuration ("ad_config", with the resource file
// "json/ads_config.json" as a fallback) and the red-envelope offer
// ("zfb_redpack"), both fetched through the Java ad mediator. Each half stops
// fetching once it has what it needs.
class AVOSConfigMgr {
public:
    static constexpr const char* kFallbackFile = "json/ads_config.json";

    // One ad network and its priority for each kind of ad: 0 unused, 1 substitute, 2 or more ranked.
    struct Ads_Info {
        std::string name;
        int b_s = 0;  // banner
        int i_s = 0;  // interstitial
        int s_s = 0;  // splash
        int v_s = 0;  // video
    };
    struct RedPack_Info {
        int time = 0;         // stored, never read
        std::string pkgName;  // the app to open after a code was copied
        std::vector<std::string> accounts;  // the codes, in random order
    };

    static AVOSConfigMgr* getInstance();

    // Fetches what is still missing. A call made while one runs does nothing.
    void loadAdsConfig();
    void loadRedpackJson(const Json::Value& accounts);
    // Fills the network list from a configuration root (once between clearings)
    // and has the listener rank it.
    void loadAdsJson(const Json::Value& root);
    // Who ranks the networks once they are parsed: the ad manager, from when it is made.
    void setAdsParsedListener(std::function<void()> listener) { _onAdsParsed = std::move(listener); }
    void loadTavixAds() {}

    bool getIsShowRedpack() const;
    std::string getRedPackPkgeName() const;
    // One code at random; "" when there is none.
    std::string getRedpackStr() const;

    const std::vector<Ads_Info>& getAdsInfos() const { return _ads; }
    const RedPack_Info& getRedPackInfo() const { return _redPack; }
    bool needsAdConfig() const { return _needsAdConfig; }
    // Back to nothing fetched, as at launch (tests).
    void reset();

private:
    AVOSConfigMgr() = default;
    // False when this call must stop here (the ad half waits for a later call).
    bool loadRedPackHalf();
    void loadAdHalf();

    bool _needsAdConfig = true;
    std::vector<Ads_Info> _ads;
    RedPack_Info _redPack;
    std::string _rawRedPack;
    bool _loading = false;
    std::function<void()> _onAdsParsed;
};
