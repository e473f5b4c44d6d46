#include "services/AVOSConfigMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/JsonReader.h"
#include "platform/AdsBridge.h"
#include "platform/RemoteValues.h"
#include "storage/EncryptUtil.h"

using platform::member;
using platform::memberText;
using platform::parseInt;

AVOSConfigMgr* AVOSConfigMgr::getInstance() {
    static AVOSConfigMgr* instance = new AVOSConfigMgr();
    return instance;
}

void AVOSConfigMgr::reset() {
    _needsAdConfig = true;
    _ads.clear();
    _redPack = RedPack_Info();
    _rawRedPack.clear();
}

void AVOSConfigMgr::loadAdsConfig() {
    // Ranking the networks asks for the ad manager, whose every access loads
    // the configuration: the nested call must not start a second load.
    if (_loading) return;
    _loading = true;
    // An empty answer is asked for again on the next call, and the ad half waits with it. An
    // answer of "0" stops this call too, but it stays stored, so the next call skips this half and
    // reaches the ads.
    if (_rawRedPack.empty() && !loadRedPackHalf()) {
        _loading = false;
        return;
    }
    if (_needsAdConfig) loadAdHalf();
    _loading = false;
}

bool AVOSConfigMgr::loadRedPackHalf() {
    _rawRedPack = __AVOS::getAVOSConfig("zfb_redpack");
    if (_rawRedPack.empty() || _rawRedPack == "0") {
        engine::logDebug(" -------------------------- 没拉到红包数据");
        return false;
    }
    // Codes can be here already only through a direct loadRedpackJson call. They are kept, and the
    // fetched text is stored without being parsed.
    if (!_redPack.accounts.empty()) {
        engine::logDebug(" -------------------------- 拉到了红包数据");
        return false;
    }
    const Json::Value root = engine::readJson(_rawRedPack, "zfb_redpack").value_or(Json::Value());
    if (!root.isObject()) {
        engine::logDebug(" -------------------------- root 转换json格式失败");
        return false;
    }
    const Json::Value& config = member(root, "config");
    const Json::Value& accounts = member(root, "accounts");
    // Anything but an array is passed on as null, which leaves the current codes alone. The codes
    // are loaded before config is checked, so they remain even if that check fails.
    loadRedpackJson(accounts.isArray() ? accounts : Json::Value());
    if (!config.isObject()) {
        engine::logDebug(" -------------------------- config 转换json格式失败");
        return false;
    }
    _redPack.time = parseInt(memberText(config, "time", "60"));
    std::string package = memberText(config, "pkg_name", "");
    // A missing name is accepted quietly; a malformed one is logged and emptied.
    if (!package.empty() && !platform::isPackageName(package)) {
        engine::logWarning("red envelope app is not a package name; none will be opened");
        package.clear();
    }
    _redPack.pkgName = package;
    return true;
}

void AVOSConfigMgr::loadAdHalf() {
    std::string text = __AVOS::getAVOSConfig("ad_config");
    // An empty text or "1" counts as no data. _needsAdConfig stays true, so a later call asks
    // again.
    if (text.empty() || text == "1") {
        // The fallback fills an empty list only: once applied it is not read again.
        if (_ads.empty()) loadAdsJson(EncryptUtil::loadJsonFile(kFallbackFile, false));
        engine::logDebug(" -------------------------- 没拉到广告数据");
        return;
    }
    _needsAdConfig = false;
    engine::logDebug(" -------------------------- 拉倒了数据:%s", text.c_str());
    // loadAdsJson refuses to fill a list that has entries, so fallback networks must be cleared
    // before the remote ones can replace them.
    _ads.clear();
    loadAdsJson(engine::readJson(text, "ad_config").value_or(Json::Value()));
}

void AVOSConfigMgr::loadRedpackJson(const Json::Value& accounts) {
    if (accounts.isNull()) {
        engine::logDebug(" -------------------------- 没有读到key");
        return;
    }
    _redPack.accounts.clear();
    engine::logDebug(" -------------------------- 开始转数据");
    std::vector<std::string> codes;
    if (accounts.isArray())
        for (const Json::Value& code : accounts) {
            std::string text = platform::jsonText(code, "", "red envelope code");
            // Blank codes are dropped here, so getRedpackStr cannot draw one.
            if (!text.empty()) codes.push_back(text);
        }
    // Shuffles by drawing without replacement, so each entry is used once and the loop ends when
    // none are left. With A, B, C and a random 4, 4 % 3 = 1 takes B and leaves A, C.
    while (!codes.empty()) {
        size_t pick = engine::Random::instance().next() % codes.size();
        _redPack.accounts.push_back(codes[pick]);
        codes.erase(codes.begin() + long(pick));
    }
}

void AVOSConfigMgr::loadAdsJson(const Json::Value& root) {
    if (!_ads.empty()) return;
    const Json::Value& channel = member(root, "android_channel");
    if (!channel.isObject()) return;
    for (const std::string& name : channel.getMemberNames()) {
        const Json::Value& network = channel[name];
        if (!network.isObject()) continue;  // null, or not a network's object
        Ads_Info info;
        info.name = name;
        info.b_s = parseInt(memberText(network, "b_s", "1"));
        info.i_s = parseInt(memberText(network, "i_s", "1"));
        info.s_s = parseInt(memberText(network, "s_s", "1"));
        info.v_s = parseInt(memberText(network, "v_s", "1"));
        _ads.push_back(info);
    }
    engine::logDebug(" -------------------------- 解析完数据开始初始化广告");
    if (_onAdsParsed) _onAdsParsed();
}

// A raw text of "0" hides the offer even when codes are held.
bool AVOSConfigMgr::getIsShowRedpack() const { return !_redPack.accounts.empty() && _rawRedPack != "0"; }

std::string AVOSConfigMgr::getRedPackPkgeName() const {
    engine::logDebug(" -------------------------- 包名：%s", _redPack.pkgName.c_str());
    return _redPack.pkgName;
}

std::string AVOSConfigMgr::getRedpackStr() const {
    // The empty check also keeps the remainder below from dividing by zero.
    if (_redPack.accounts.empty()) return "";
    return _redPack.accounts[engine::Random::instance().next() % _redPack.accounts.size()];
}
