#include "promotion/managers/OurDownloadAdsMgr.h"

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/JsonReader.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Device.h"
#include "platform/RemoteValues.h"
#include "platform/TPlatform.h"
#include "services/UmengConfigMgr.h"
#include "ui/Formatter.h"

namespace {

bool chinese() { return engine::Device::getLanguage() == engine::Language::Chinese; }

}  // namespace

OurDownloadAdsMgr* OurDownloadAdsMgr::getInstance() {
    static OurDownloadAdsMgr* instance = new OurDownloadAdsMgr();
    return instance;
}

OurDownloadAdsMgr::OurDownloadAdsMgr() {
    load();
    m_curAppInfo = getShowAppInfo();
}

void OurDownloadAdsMgr::reset() {
    m_curAppInfo = AppInfo();
    m_allAppInfos.clear();
    resetRotation();
}

OurDownloadAdsMgr::AppInfo OurDownloadAdsMgr::parseEntry(const std::string& text) {
    AppInfo app;
    app.isNull = false;
    const Json::Value entry = engine::readJson(text, "the promotion parameter").value_or(Json::Value());
    if (!entry.isObject()) {
        engine::logWarning("promotion parameter is not a JSON object; kept as an empty entry");
        return app;
    }
    using platform::memberText;
    app.appId = memberText(entry, "app_id", "");
    app.appName = memberText(entry, "app_name", "");
    app.iosUrl = memberText(entry, "app_ios_url", "");
    app.androidUrlEn = memberText(entry, "app_android_url_en", "");
    app.androidUrlCn = memberText(entry, "app_android_url_cn", "");
    app.schemeUrl = memberText(entry, "app_scheme_url", "");
    app.packageName = memberText(entry, "app_package_name", "");
    app.resUrlEn = memberText(entry, "app_res_url_en", "");
    app.resUrlCn = memberText(entry, "app_res_url_cn", "");
    app.msgEn = promotion_list::messages(entry, "app_msg_en");
    app.msgCn = promotion_list::messages(entry, "app_msg_cn");
    return app;
}

void OurDownloadAdsMgr::load() {
    int found = 0;
    for (int n = 1; n <= kMaxParameters; ++n) {
        std::string answer = TPlatform::getUmengConfig(formatToString("UM_CFG_DOWNLOAD_TAVIX_ADS_%d", n).c_str());
        // Only nothing ends the scan; the placeholder "1" is an empty entry.
        if (answer.empty()) break;
        ++found;
        AppInfo app = parseEntry(answer);
        // The package names the icon's cache file.
        if (!app.packageName.empty() && !platform::checkPackageName(app.packageName, "promoted app")) continue;
        m_allAppInfos.push_back(app);
        requestIcon(app);
    }
    if (found > 0) engine::logDebug("--------------------m_allAppInfos-size: %ld", long(m_allAppInfos.size()));
}

bool OurDownloadAdsMgr::haveTavixAds() {
    if (m_allAppInfos.empty()) load();
    return UmengConfigMgr::getInstance()->isADEnabled() && promoteNext();
}

bool OurDownloadAdsMgr::showTavixAdsUI(engine::Node*, engine::Node*, int) { return haveTavixAds(); }

bool OurDownloadAdsMgr::hasIconFile(const AppInfo& app) const {
    return engine::FileSystem::getInstance()->isFileExist(getIconFile(app));
}

void OurDownloadAdsMgr::requestIcon(const AppInfo& app) {
    doHttpRequest(app, [this](engine::HttpClient* client, const engine::HttpResponse& response) {
        onHttpRequestImageCompleted(client, response);
    });
}

OurDownloadAdsMgr::AppInfo OurDownloadAdsMgr::getAppInfo(const std::string& tag) const {
    for (const AppInfo& app : m_allAppInfos)
        if (app.appId == tag) return app;
    return AppInfo();
}

bool OurDownloadAdsMgr::isHadInstallApp(const AppInfo& app) const {
    return TPlatform::isInstalledApp(app.packageName.c_str());
}

std::string OurDownloadAdsMgr::getIconFile(const AppInfo& app) const {
    return engine::FileSystem::getInstance()->getWritablePath() + orCurrent(app).packageName + ".png";
}

std::string OurDownloadAdsMgr::getResUrl(const AppInfo& app) const {
    return chinese() ? orCurrent(app).resUrlCn : orCurrent(app).resUrlEn;
}

std::string OurDownloadAdsMgr::getDownloadUrl(const AppInfo& app) const {
    return chinese() ? orCurrent(app).androidUrlCn : orCurrent(app).androidUrlEn;
}

bool OurDownloadAdsMgr::isAppInfoHaveUrl(const AppInfo& app) const {
    return !orCurrent(app).packageName.empty() && platform::isWebLink(getResUrl(app)) &&
           platform::isStoreLink(getDownloadUrl(app));
}

void OurDownloadAdsMgr::doHttpRequest(const AppInfo& app, ImageHandler handler) {
    const AppInfo& target = orCurrent(app);
    if (target.packageName.empty() || engine::FileSystem::getInstance()->isFileExist(getIconFile(target))) return;
    std::string link = getResUrl(target);
    if (!platform::isWebLink(link)) {
        engine::logWarning("icon link of %s is not a web link; not fetched", target.packageName.c_str());
        return;
    }
    engine::HttpClient::Request request;
    request.url = link;
    request.tag = target.appId;
    request.callback = [handler](const engine::HttpResponse& response) {
        handler(engine::HttpClient::getInstance(), response);
    };
    engine::HttpClient::getInstance()->send(std::move(request));
}

void OurDownloadAdsMgr::onHttpRequestImageCompleted(engine::HttpClient*, const engine::HttpResponse& response) {
    AppInfo app = getAppInfo(response.tag);
    if (app.packageName.empty()) return;
    if (promotion_list::savePicture(response, getIconFile(app), app.packageName)) pictureArrived(app);
}

void OurDownloadAdsMgr::doDownload() {
    TPlatform::umengEvent(m_curAppInfo.appName.c_str());
    promotion_list::openStoreLink(getDownloadUrl(m_curAppInfo), m_curAppInfo.packageName);
}

std::string OurDownloadAdsMgr::getAdsMsg() const {
    if (m_allAppInfos.empty()) return "";
    return promotion_list::pickMessage(chinese() ? m_curAppInfo.msgCn : m_curAppInfo.msgEn);
}
