#include "services/TavixAdsMgr.h"

#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/FileSystem.h"
#include "engine/network/HttpClient.h"
#include "engine/nodes/Node.h"
#include "engine/platform/Device.h"
#include "platform/NativeCalls.h"
#include "platform/PackageUtil.h"
#include "platform/RemoteValues.h"
#include "platform/TPlatform.h"
#include "platform/settings/PlatformSettings.h"
#include "services/UmengConfigMgr.h"

namespace {

bool chinese() { return engine::Device::getLanguage() == engine::Language::Chinese; }

}  // namespace

TavixAdsMgr* TavixAdsMgr::getInstance() {
    static TavixAdsMgr* instance = new TavixAdsMgr();
    return instance;
}

TavixAdsMgr::TavixAdsMgr() {
    m_curAppInfo = getShowAppInfo();
    // The Java part's download reports come to the list from now on.
    NativeCalls::setDownloadListener(
        [this](int percent, int state, const std::string& package) { setDownloadInfo(percent, state, package); });
}

void TavixAdsMgr::reset() {
    m_curAppInfo = AppInfo();
    m_allAppInfos.clear();
    clearDownloadInfo();
    resetRotation();
    m_isListFull = false;
    _entranceMaker = nullptr;
}

void TavixAdsMgr::loadJsonConfig(const Json::Value& entry, bool flag) {
    if (m_allAppInfos.size() >= size_t(PlatformSettings::kPromotionMaxApps)) {
        if (!m_isListFull)
            engine::logWarning("promotion list: %d apps kept, the rest of the list dropped",
                               PlatformSettings::kPromotionMaxApps);
        m_isListFull = true;
        return;
    }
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
    app.msgC = promotion_list::messages(entry, "msgC");
    app.msgE = promotion_list::messages(entry, "msgE");
    app.isNull = false;
    app.flag = flag;
    m_allAppInfos.push_back(app);
    doHttpRequest(app, &TavixAdsMgr::onHttpRequestImageCompleted, false);
    doHttpRequest(app, &TavixAdsMgr::onHttpRequestImageCompletedByBrand, true);
}

// With ads unwanted, promoteNext() is not reached and the rotation stays where it is.
bool TavixAdsMgr::haveTavixAds() { return UmengConfigMgr::getInstance()->isADEnabled() && promoteNext(); }

bool TavixAdsMgr::isCanTavixAds() {
    if (!UmengConfigMgr::getInstance()->isADEnabled()) return false;
    // The pick has to come first, since the icon search starts by judging m_curAppInfo.
    if (!loadNextIconFile() || !haveLocalIconFile()) return false;
    engine::logDebug("-------curIndex: %ld,  appName: %s", long(m_curIndex), m_curAppInfo.name.c_str());
    // A true answer changes state: the rotation moves past the chosen app, so the next call may
    // choose another.
    addCurVedioIndex();
    return true;
}

bool TavixAdsMgr::showTavixAdsUI(engine::Node*, engine::Node*, int) { return haveTavixAds(); }

bool TavixAdsMgr::hasIconFile(const AppInfo& app) const {
    return engine::FileSystem::getInstance()->isFileExist(getIconFile(app, false));
}

// Accepts both tags that doHttpRequest() makes: for id "7" and package "com.a.b", "7" is the
// icon's and "7com.a.b" the brand picture's. The first match wins; without one the record is null
// and its package empty.
TavixAdsMgr::AppInfo TavixAdsMgr::getAppInfo(const std::string& tag) const {
    for (const AppInfo& app : m_allAppInfos)
        if (app.id == tag || app.id + app.pkg == tag) return app;
    return AppInfo();
}

bool TavixAdsMgr::isHadInstallApp(const AppInfo& app) const { return PackageUtil::installed(app.pkg.c_str()); }

std::string TavixAdsMgr::getAppName(const AppInfo& app) const { return orCurrent(app).name; }

std::string TavixAdsMgr::getAdsMsg(const AppInfo& app) const {
    return promotion_list::pickMessage(chinese() ? orCurrent(app).msgC : orCurrent(app).msgE);
}

// Package "com.a.b" gives "com.a.b_icon.png" or "com.a.b_brand.png" in the writable folder.
// hasIconFile() and savePicture() both build the path here, so a cached icon is found under the
// name it was saved with.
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

// The icon search neither accepts nor requests an icon for an app that fails this test; it steps
// on to the next.
bool TavixAdsMgr::isAppInfoHaveUrl(const AppInfo& app) const {
    return !orCurrent(app).pkg.empty() && platform::isWebLink(getResUrl(app)) &&
           platform::isStoreLink(getDownloadUrl(app));
}

void TavixAdsMgr::doHttpRequest(const AppInfo& app, ImageHandler handler, bool brand) {
    engine::HttpClient::Request request;
    request.url = brand ? getResUrlbyBrand(app) : getResUrl(app);
    // The tag is the only link from the answer back to the app. It is read from app itself, so
    // pass a real record, not a null one standing for the current app.
    request.tag = brand ? app.id + app.pkg : app.id;
    // Capturing this relies on the manager outliving each request; getInstance() creates it once
    // and it is not deleted.
    request.callback = [this, handler](const engine::HttpResponse& response) {
        (this->*handler)(engine::HttpClient::getInstance(), response);
    };
    engine::HttpClient::getInstance()->send(std::move(request));
}

void TavixAdsMgr::onHttpRequestImageCompleted(engine::HttpClient*, const engine::HttpResponse& response) {
    AppInfo app = getAppInfo(response.tag);
    // An icon's tag is the bare id, so the comparison gives false and the picture is saved as the
    // icon.
    savePicture(response, app, response.tag == app.id + app.pkg);
}

void TavixAdsMgr::onHttpRequestImageCompletedByBrand(engine::HttpClient*, const engine::HttpResponse& response) {
    savePicture(response, getAppInfo(response.tag), true);
}

void TavixAdsMgr::savePicture(const engine::HttpResponse& response, const AppInfo& app, bool brand) {
    // An empty package means no app matched the tag, so there is no file name to save under.
    if (app.pkg.empty()) return;
    // Only a saved picture moves the next pick; a failed request or a rejected picture leaves the
    // rotation alone.
    if (promotion_list::savePicture(response, getIconFile(app, brand), app.pkg)) pictureArrived(app);
}

bool TavixAdsMgr::downloadGame(const AppInfo& app, bool flag) {
    const AppInfo& target = orCurrent(app);
    if (platform::isHttpsLink(target.cL)) {
        TPlatform::downloadTavixGameApk(target.cL, target.pkg, flag);
        return true;
    }
    engine::logWarning("APK link of %s is not https; its store link opens instead", target.pkg.c_str());
    promotion_list::openStoreLink(getDownloadUrl(target), target.pkg);
    // False means no APK download started, even when the store link was opened.
    return false;
}

void TavixAdsMgr::doDownload() { promotion_list::openStoreLink(getDownloadUrl(m_curAppInfo), m_curAppInfo.pkg); }

void TavixAdsMgr::setDownloadInfo(int percent, int state, const std::string& package) {
    // A known package's record is changed in place, so there is one per package and pointers from
    // findDownloadInfo() stay valid. The notification follows the change, so listeners read the
    // new numbers.
    if (DownloadInfo* record = findDownloadInfo(package)) {
        record->percent = percent;
        record->state = state;
    } else {
        m_downloadInfos.push_back(new DownloadInfo{package, percent, state});
    }
    engine::NotificationCenter::getInstance()->postNotification("NOTIFICATION_UPDATE_DOWNLOADINFO");
}

TavixAdsMgr::DownloadInfo* TavixAdsMgr::findDownloadInfo(const std::string& package) const {
    for (DownloadInfo* info : m_downloadInfos)
        if (info->package == package) return info;
    return nullptr;
}

// Pointers obtained from findDownloadInfo() dangle after this.
void TavixAdsMgr::clearDownloadInfo() {
    for (DownloadInfo* info : m_downloadInfos) delete info;
    m_downloadInfos.clear();
}

void TavixAdsMgr::showTavixGameList(engine::Node* parent, engine::Vec2 position) {
    if (!parent || !UmengConfigMgr::getInstance()->isADEnabled() || m_allAppInfos.empty() || !_entranceMaker) return;
    // The maker may return null, in which case nothing is added.
    if (engine::Node* entrance = _entranceMaker(position)) {
        entrance->setTag(kEntranceTag);
        parent->addChild(entrance, 100);
    }
}
