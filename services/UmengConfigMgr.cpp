#include "services/UmengConfigMgr.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/io/JsonReader.h"
#include "engine/platform/Device.h"
#include "platform/RemoteValues.h"
#include "platform/TPlatform.h"
#include "platform/settings/BuildSettings.h"
#include "platform/settings/PlatformSettings.h"
#include "storage/TipsDateMgr.h"

namespace {

// Links that stand for "no link" in the online parameters.
bool isNoLink(const std::string& link) { return link == "0" || link == "1" || link.empty() || link == " "; }

// A web or store link from the online parameters, or "" (with a log line) for anything else.
std::string linkOrNothing(const std::string& link, const char* what) {
    // Empty is tested first, so an absent parameter passes without a log line.
    if (link.empty() || platform::isStoreLink(link)) return link;
    engine::logWarning("%s is not a web or store link; ignored", what);
    return "";
}

}  // namespace

UmengConfigMgr* UmengConfigMgr::getInstance() {
    static UmengConfigMgr* instance = new UmengConfigMgr();
    return instance;
}

UmengConfigMgr::UmengConfigMgr() { load(); }

std::string UmengConfigMgr::getUmengConfigKey() { return getUmengConfigKey(BuildSettings::kChannel); }

std::string UmengConfigMgr::getUmengConfigKey(const std::string& channel) {
    static const std::map<std::string, std::string> keys = {
        {"android_official_pay", "CFG_OFFICIAL"}, {"android_taptap", "CFG_TAPTAP"},
        {"android_meizu", "CFG_MEIZU"},           {"android_vivo", "CFG_VIVO"},
        {"iOS", "CFG_APP_STORE"},                 {"android_gp", "CFG_GOOGLE_PLAY"},
        {"android_xiaomi", "CFG_XIAOMI"},         {"android_uc", "CFG_UC"},
        {"android_4399", "CFG_4399"},             {"android_oppo", "CFG_OPPO"},
        {"android_huawei", "CFG_HUAWEI"},
    };
    auto it = keys.find(channel);
    // An unlisted channel reads the same switches as "android_official_pay".
    return it == keys.end() ? "CFG_OFFICIAL" : it->second;
}

void UmengConfigMgr::load() {
    std::string text = TPlatform::getUmengConfig(getUmengConfigKey().c_str());
    // Returning here leaves _config untouched, needsLoad included.
    if (text.empty() || text == "1") return;  // nothing online yet: ask again next time
    Json::Value root = engine::readJson(text, "the online switches").value_or(Json::Value());
    // Unreadable text also ends up here, as a null value. The load still completes and clears
    // needsLoad, so loadIfNeeded() does not fetch the broken text again and again.
    if (!root.isObject()) {
        engine::logWarning("online switches are not a JSON object; defaults kept");
        root = Json::Value();
    }
    using platform::memberText;
    using platform::parseInt;
    // Filled apart and assigned whole at the end, so a key missing from the new text does not keep
    // its value from an earlier load.
    Config fresh;
    fresh.adEnable = parseInt(memberText(root, "ad_enable", ""));
    fresh.versionCode = parseInt(memberText(root, "version_code", ""));
    fresh.canUpdate = parseInt(memberText(root, "can_update", "0"));
    fresh.videoEnable = parseInt(memberText(root, "video_enable", ""));
    fresh.followEnable = parseInt(memberText(root, "follow_enable", ""));
    std::string showGift = memberText(root, "show_gift", "");
    engine::logDebug(" ------------------- showGift:%s", showGift.c_str());
    fresh.showGift = parseInt(showGift);
    fresh.mustUp = parseInt(memberText(root, "must_up", ""));
    fresh.upDesCn = memberText(root, "up_des_cn", "");
    fresh.upDesEn = memberText(root, "up_des_en", "");
    fresh.upUrl = linkOrNothing(memberText(root, "up_url", ""), "up_url");
    fresh.needsLoad = false;
    _config = fresh;
}

void UmengConfigMgr::loadIfNeeded() {
    if (_config.needsLoad) load();
}

// An outdated install wants ads whatever the switch says: with versionCode 130 online, version 120
// gets true even when adEnable is 0, while for version 130 adEnable alone decides.
bool UmengConfigMgr::adsWanted(int installedVersion) const {
    return installedVersion < _config.versionCode || _config.adEnable != 0;
}

bool UmengConfigMgr::isADEnabled() {
    loadIfNeeded();
    return adsWanted(TPlatform::versionCode());
}

int UmengConfigMgr::getVersionCode() {
    loadIfNeeded();
    return _config.versionCode;
}

bool UmengConfigMgr::isVideoEnabled() {
    loadIfNeeded();
    return _config.videoEnable != 0;
}

bool UmengConfigMgr::isFollowEnabled() {
    loadIfNeeded();
    return _config.followEnable != 0;
}

bool UmengConfigMgr::isShowGift() {
    loadIfNeeded();
    return _config.showGift != 0;
}

bool UmengConfigMgr::isMustUpOfficial() {
    loadIfNeeded();
    return _config.mustUp != 0;
}

std::string UmengConfigMgr::getUpUrl() {
    loadIfNeeded();
    // Still unset after loadIfNeeded() means nothing is online yet, so the separate parameter is
    // not asked for either.
    if (_config.needsLoad) return _config.upUrl;
    if (!_config.upUrl.empty()) return _config.upUrl;
    // Reached when the switches carry no usable up_url. The answer is not stored, so each call
    // asks the platform again.
    return linkOrNothing(TPlatform::getUmengConfig("UP_OFFICIAL_URL"), "UP_OFFICIAL_URL");
}

std::string UmengConfigMgr::getUpdes() {
    loadIfNeeded();
    // Both texts are kept, so a change of device language takes effect without another load.
    return engine::Device::getLanguage() == engine::Language::Chinese ? _config.upDesCn : _config.upDesEn;
}

bool UmengConfigMgr::isCanShowOfficialDown() {
    loadIfNeeded();
    int installed = TPlatform::versionCode();
    engine::logDebug("--------------officialVersionCode: %d, curVesionCode: %d", _config.versionCode, installed);
    // An update needs a strictly newer version online: with 130 there, version 129 goes on to the
    // link test if canUpdate is set, and version 130 stops here.
    if (installed >= _config.versionCode || _config.canUpdate == 0) return false;
    return !isNoLink(getUpUrl());
}

void UmengConfigMgr::downOfficialVersion() { TPlatform::openOutsideLink(getUpUrl(), "the update"); }

bool UmengConfigMgr::isCanDownTavixApp() {
    // A gift already taken or an app already installed settles the answer before the online
    // parameters are consulted.
    if (TipsDateMgr::getInstance()->isGetDownAppGift() || isInstllTavixApp()) return false;
    loadIfNeeded();
    if (!adsWanted(TPlatform::versionCode())) return false;
    std::string link = TPlatform::getUmengConfig("TAVIX_APP_URL");
    // Only a valid link replaces the stored one. After an empty or rejected answer, a link from an
    // earlier call stays and can still make the result true.
    if (platform::isStoreLink(link)) _tavixAppUrl = link;
    else if (!link.empty()) engine::logWarning("TAVIX_APP_URL is not a web or store link; ignored");
    return !isNoLink(_tavixAppUrl);
}

bool UmengConfigMgr::isInstllTavixApp() { return TPlatform::isInstalledApp(PlatformSettings::kPromotedAppPackage); }

// Opens what isCanDownTavixApp() stored; before that call, or after reset(), the link is empty.
void UmengConfigMgr::toDownloadTavixApp() { TPlatform::openOutsideLink(_tavixAppUrl, "the promoted app"); }

void UmengConfigMgr::reset() {
    _config = Config();
    _tavixAppUrl.clear();
}
