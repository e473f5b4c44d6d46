#pragma once

#include <string>

// The online switches that gate the promotional features, the update prompt
// and the ad choices. One online parameter, named after the build's channel,
// carries them all as a JSON object; until one parses, every switch keeps its
// default (off) and every reader asks again.
class UmengConfigMgr {
public:
    struct Config {
        int adEnable = 0;     // "ad_enable"
        int versionCode = 0;  // "version_code": the newest published build
        int canUpdate = 0;    // "can_update"
        int videoEnable = 0;  // "video_enable"
        int followEnable = 0; // "follow_enable"
        int showGift = 0;     // "show_gift"
        int mustUp = 0;       // "must_up"
        std::string upUrl;    // "up_url", kept only when it is a web or store link
        std::string upDesCn;  // "up_des_cn"
        std::string upDesEn;  // "up_des_en"
        bool needsLoad = true;
    };

    static UmengConfigMgr* getInstance();

    // The online parameter of the build's channel ("CFG_XIAOMI" for "android_xiaomi").
    static std::string getUmengConfigKey();
    static std::string getUmengConfigKey(const std::string& channel);

    // Fetches and parses the switches; one successful parse per process.
    void load();

    // Ads are wanted: by a build older than the published one, or by "ad_enable".
    bool isADEnabled();
    int getVersionCode();
    bool isVideoEnabled();
    bool isFollowEnabled();
    bool isShowGift();
    bool isMustUpOfficial();
    // The update link: "up_url", else the parameter "UP_OFFICIAL_URL" (web or store links only).
    std::string getUpUrl();
    // The update text in the device language.
    std::string getUpdes();
    // The update prompt may be shown.
    bool isCanShowOfficialDown();
    // Opens the update link in the browser or the store.
    void downOfficialVersion();
    // The install-the-maker's-app offer may be shown.
    bool isCanDownTavixApp();
    bool isInstllTavixApp();
    // Opens the promoted app's link kept by isCanDownTavixApp.
    void toDownloadTavixApp();

    const Config& config() const { return _config; }
    // Back to the defaults with nothing loaded, as at launch (tests).
    void reset();

private:
    UmengConfigMgr();
    void loadIfNeeded();
    bool adsWanted(int installedVersion) const;

    Config _config;
    std::string _tavixAppUrl;
};
