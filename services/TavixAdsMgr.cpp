#include "services/TavixAdsMgr.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/network/HttpClient.h"
#include "engine/nodes/Node.h"
#include "engine/platform/Device.h"
#include "engine/render/Image.h"
#include "platform/PackageUtil.h"
#include "platform/PlatformSettings.h"
#include "platform/RemoteValues.h"
#include "platform/TPlatform.h"
#include "services/UmengConfigMgr.h"

namespace {

bool chinese() { return engine::Device::getLanguage() == engine::Language::Chinese; }

std::vector<std::string> messages(const Json::Value& entry, const char* name) {
    std::vector<std::string> list;
    const Json::Value& array = platform::member(entry, name);
    if (!array.isArray()) return list;
    for (const Json::Value& message : array) {
        if (message.isObject() || message.isArray()) continue;
        list.push_back(message.asString());
    }
    return list;
}

}  // namespace

TavixAdsMgr* TavixAdsMgr::getInstance() {
    static TavixAdsMgr* instance = new TavixAdsMgr();
    return instance;
}

TavixAdsMgr::TavixAdsMgr() { m_curAppInfo = getShowAppInfo(); }

void TavixAdsMgr::reset() {
    m_curAppInfo = AppInfo();
    m_allAppInfos.clear();
    clearDownloadInfo();
    m_curIndex = m_startIndex = 0;
    m_nextIndex = -1;
    _entranceMaker = nullptr;
}

void TavixAdsMgr::loadJsonConfig(const Json::Value& entry, bool flag) {
    using platform::memberText;
    std::string pkg = memberText(entry, "pkg", "");
    if (pkg == m_ownPackage || pkg == PlatformSettings::kPromotionExcluded[0] ||
        pkg == PlatformSettings::kPromotionExcluded[1])
        return;
    // The package names cache files and download records.
    if (!platform::isPackageName(pkg)) {
        engine::logWarning("promoted app with a package that is not a package name dropped: %s", pkg.c_str());
        return;
    }
    AppInfo app;
    app.id = memberText(entry, "id", "");
    app.name = memberText(entry, chinese() ? "nC" : "nE", "");
    app.iL = memberText(entry, "iL", "");
    app.gL = memberText(entry, "gL", "");
    app.cL = memberText(entry, "cL", "");
    app.sch = memberText(entry, "sch", "");
    app.pkg = pkg;
    app.icoC = memberText(entry, "icoC", "");
    app.icoE = memberText(entry, "icoE", "");
    app.imgC = memberText(entry, "imgC", "");
    app.imgE = memberText(entry, "imgE", "");
    app.msgC = messages(entry, "msgC");
    app.msgE = messages(entry, "msgE");
    app.isNull = false;
    app.flag = flag;
    m_allAppInfos.push_back(app);
    doHttpRequest(app, &TavixAdsMgr::onHttpRequestImageCompleted, false);
    doHttpRequest(app, &TavixAdsMgr::onHttpRequestImageCompletedByBrand, true);
}

void TavixAdsMgr::addCurVedioIndex() {
    m_curIndex = m_curIndex + 1 >= m_allAppInfos.size() ? 0 : m_curIndex + 1;
}

bool TavixAdsMgr::haveTavixAds() {
    if (!UmengConfigMgr::getInstance()->isADEnabled()) return false;
    m_curAppInfo = AppInfo();
    m_curAppInfo = getShowAppInfo();
    if (m_curAppInfo.isNull) return false;
    m_startIndex = m_curIndex;
    if (!haveLocalIconFile()) return false;
    addCurVedioIndex();
    return true;
}

bool TavixAdsMgr::isCanTavixAds() {
    if (!UmengConfigMgr::getInstance()->isADEnabled()) return false;
    m_curAppInfo = AppInfo();
    m_curAppInfo = getShowAppInfo();
    if (m_curAppInfo.isNull) return false;
    if (!haveLocalIconFile()) return false;
    engine::logDebug("-------curIndex: %ld,  appName: %s", long(m_curIndex), m_curAppInfo.name.c_str());
    addCurVedioIndex();
    return true;
}

bool TavixAdsMgr::showTavixAdsUI(engine::Node*, engine::Node*, int) { return haveTavixAds(); }

bool TavixAdsMgr::loadNextIconFile() {
    m_curAppInfo = AppInfo();
    m_curAppInfo = getShowAppInfo();
    return !m_curAppInfo.isNull;
}

TavixAdsMgr::AppInfo TavixAdsMgr::getShowAppInfo() {
    if (m_nextIndex >= 0) {
        m_curIndex = size_t(m_nextIndex);
        m_nextIndex = -1;
    }
    size_t count = m_allAppInfos.size();
    size_t start = m_curIndex;
    // From the start to the end, then from the top up to the start.
    for (size_t step = 0; step < count; ++step) {
        size_t i = (start + step) % count;
        const AppInfo& app = m_allAppInfos[i];
        if (!PackageUtil::installed(app.pkg.c_str())) {
            AppInfo found = app;
            m_curIndex = getAppIndex(found);
            return found;
        }
    }
    return AppInfo();
}

bool TavixAdsMgr::haveLocalIconFile() {
    auto* files = engine::FileSystem::getInstance();
    // One round of the list at most, whatever the installed answers do meanwhile.
    for (size_t steps = 1; !m_allAppInfos.empty(); ++steps) {
        bool usable = isAppInfoHaveUrl(m_curAppInfo);
        if (usable && files->isFileExist(getIconFile(m_curAppInfo, false))) return true;
        if (usable) doHttpRequest(m_curAppInfo, &TavixAdsMgr::onHttpRequestImageCompleted, false);
        addCurVedioIndex();
        m_curAppInfo = AppInfo();
        m_curAppInfo = getShowAppInfo();
        if (steps >= m_allAppInfos.size() || m_curIndex == m_startIndex || isHaveSameId()) break;
    }
    return false;
}

bool TavixAdsMgr::isHaveSameId() const {
    for (size_t i = 0; i < m_allAppInfos.size(); ++i)
        for (size_t j = i + 1; j < m_allAppInfos.size(); ++j)
            if (m_allAppInfos[i].id == m_allAppInfos[j].id) return true;
    return false;
}

TavixAdsMgr::AppInfo TavixAdsMgr::getAppInfo(const std::string& tag) const {
    for (const AppInfo& app : m_allAppInfos)
        if (app.id == tag || app.id + app.pkg == tag) return app;
    return AppInfo();
}

size_t TavixAdsMgr::getAppIndex(const AppInfo& app) const {
    for (size_t i = 0; i < m_allAppInfos.size(); ++i)
        if (m_allAppInfos[i].id == app.id) return i;
    return 0;
}

TavixAdsMgr::AppInfo TavixAdsMgr::getLastAppInfo() const {
    if (m_allAppInfos.empty()) return AppInfo();
    return m_curIndex == 0 ? m_allAppInfos.back() : m_allAppInfos[m_curIndex - 1];
}

bool TavixAdsMgr::isHadInstallApp(const AppInfo& app) const { return PackageUtil::installed(app.pkg.c_str()); }

std::string TavixAdsMgr::getAppName(const AppInfo& app) const { return orCurrent(app).name; }

std::string TavixAdsMgr::getAdsMsg(const AppInfo& app) const {
    const std::vector<std::string>& list = chinese() ? orCurrent(app).msgC : orCurrent(app).msgE;
    if (list.empty()) return "";
    int r = int(float(std::rand()) * (1.0f / 2147483648.0f) * 10.0f);
    return list[size_t(r) % list.size()];
}

std::string TavixAdsMgr::getIconFile(const AppInfo& app, bool brand) const {
    return engine::FileSystem::getInstance()->getWritablePath() + orCurrent(app).pkg + (brand ? "_brand" : "_icon") +
           ".png";
}

std::string TavixAdsMgr::getResUrl(const AppInfo& app) const {
    return chinese() ? orCurrent(app).icoE : orCurrent(app).icoC;
}

std::string TavixAdsMgr::getResUrlbyBrand(const AppInfo& app) const {
    return chinese() ? orCurrent(app).imgE : orCurrent(app).imgC;
}

std::string TavixAdsMgr::getDownloadUrl(const AppInfo& app) const {
    return chinese() ? orCurrent(app).cL : orCurrent(app).gL;
}

bool TavixAdsMgr::isAppInfoHaveUrl(const AppInfo& app) const {
    return !orCurrent(app).pkg.empty() && platform::isWebLink(getResUrl(app)) &&
           platform::isStoreLink(getDownloadUrl(app));
}

void TavixAdsMgr::doHttpRequest(const AppInfo& app, ImageHandler handler, bool brand) {
    engine::HttpClient::Request request;
    request.url = brand ? getResUrlbyBrand(app) : getResUrl(app);
    request.tag = brand ? app.id + app.pkg : app.id;
    request.callback = [this, handler](const engine::HttpResponse& response) {
        (this->*handler)(engine::HttpClient::getInstance(), response);
    };
    engine::HttpClient::getInstance()->send(std::move(request));
}

void TavixAdsMgr::onHttpRequestImageCompleted(engine::HttpClient*, const engine::HttpResponse& response) {
    AppInfo app = getAppInfo(response.tag);
    savePicture(response, app, response.tag == app.id + app.pkg);
}

void TavixAdsMgr::onHttpRequestImageCompletedByBrand(engine::HttpClient*, const engine::HttpResponse& response) {
    savePicture(response, getAppInfo(response.tag), true);
}

void TavixAdsMgr::savePicture(const engine::HttpResponse& response, const AppInfo& app, bool brand) {
    if (app.pkg.empty()) return;
    if (!response.succeeded) {
        engine::logWarning("error buffer: %s", response.errorBuffer.c_str());
        return;
    }
    engine::Image image;
    // Its size is checked from the header, before a pixel is decoded.
    if (!image.initWithImageData(response.data.data(), response.data.size(), kMaxPictureSide)) {
        engine::logWarning("picture of %s dropped", app.pkg.c_str());
        return;
    }
    image.saveToFile(getIconFile(app, brand), true);
    m_nextIndex = long(getAppIndex(app));
}

void TavixAdsMgr::downloadGame(const AppInfo& app) {
    const AppInfo& target = orCurrent(app);
    TPlatform::downloadTavixGameApk(target.cL, target.pkg, true);
}

void TavixAdsMgr::doDownload() {
    std::string link = getDownloadUrl(m_curAppInfo);
    if (!platform::isStoreLink(link)) {
        engine::logWarning("store link of %s is not one; not opened", m_curAppInfo.pkg.c_str());
        return;
    }
    TPlatform::openUrl(link);
}

void TavixAdsMgr::setDownloadInfo(int percent, int state, const std::string& package) {
    DownloadInfo* record = nullptr;
    for (DownloadInfo* info : m_downloadInfos)
        if (info->package == package) record = info;
    if (record) {
        record->percent = percent;
        record->state = state;
    } else {
        m_downloadInfos.push_back(new DownloadInfo{package, percent, state});
    }
    engine::NotificationCenter::getInstance()->postNotification("NOTIFICATION_UPDATE_DOWNLOADINFO");
}

void TavixAdsMgr::clearDownloadInfo() {
    for (DownloadInfo* info : m_downloadInfos) delete info;
    m_downloadInfos.clear();
}

bool TavixAdsMgr::isCanGift() const {
    if (m_allAppInfos.empty()) return false;
    AppInfo last = getLastAppInfo();
    return PackageUtil::installed(last.pkg.c_str()) &&
           !engine::KeyValueStore::getInstance()->getBoolForKey(giftKey(last), false);
}

void TavixAdsMgr::setHaveGift() {
    if (m_allAppInfos.empty()) return;
    engine::KeyValueStore::getInstance()->setBoolForKey(giftKey(getLastAppInfo()), true);
}

void TavixAdsMgr::showTavixGameList(engine::Node* parent, engine::Vec2 position) {
    if (!parent || !UmengConfigMgr::getInstance()->isADEnabled() || m_allAppInfos.empty() || !_entranceMaker) return;
    if (engine::Node* entrance = _entranceMaker(position)) {
        entrance->setTag(kEntranceTag);
        parent->addChild(entrance, 100);
    }
}
