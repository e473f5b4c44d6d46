#pragma once

#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/core/Geometry.h"
#include "services/PromotionList.h"

namespace engine {
class HttpClient;
struct HttpResponse;
class Node;
}  // namespace engine

// The maker's other apps to promote: picks the next one that is not installed,
// keeps their icon and brand pictures as PNG files in the writable folder,
// gives names, messages and links in the device language, starts APK
// downloads and records their progress.
class TavixAdsMgr : public PromotionList<TavixAdsMgr> {
public:
    // One promoted app, as its entry in the promotion list gave it.
    struct AppInfo {
        std::string id;
        std::string name;  // "nC" on a Chinese device, else "nE"
        std::string iL, gL, cL, sch, pkg;
        std::string icoC, icoE, imgC, imgE;
        std::vector<std::string> msgE, msgC;
        bool isNull = true;  // a default-built record: stands for the current app
        bool flag = false;
    };
    // One APK download as the Java download manager reports it.
    struct DownloadInfo {
        std::string package;
        int percent = 0;
        int state = 0;
    };
    using ImageHandler = void (TavixAdsMgr::*)(engine::HttpClient*, const engine::HttpResponse&);

    static constexpr int kEntranceTag = 1874;
    static constexpr int kMaxPictureSide = promotion_list::kMaxPictureSide;

    static TavixAdsMgr* getInstance();

    void load() {}
    // Appends one app of the promotion list and asks for its pictures; a list
    // already holding PlatformSettings::kPromotionMaxApps apps takes no more.
    void loadJsonConfig(const Json::Value& entry, bool flag);
    // Whether an app can be promoted now: makes it current and moves the rotation on.
    bool haveTavixAds();
    bool isCanTavixAds();
    bool showTavixAdsUI(engine::Node* parent, engine::Node* other, int number);
    AppInfo getAppInfo(const std::string& tag) const;
    bool isHadInstallApp(const AppInfo& app) const;
    std::string getAppName(const AppInfo& app) const;
    std::string getAdsMsg(const AppInfo& app) const;
    std::string getIconFile(const AppInfo& app, bool brand) const;
    std::string getResUrl(const AppInfo& app) const;
    std::string getResUrlbyBrand(const AppInfo& app) const;
    std::string getDownloadUrl(const AppInfo& app) const;
    bool isAppInfoHaveUrl(const AppInfo& app) const;
    void doHttpRequest(const AppInfo& app, ImageHandler handler, bool brand);
    void onHttpRequestImageCompleted(engine::HttpClient* client, const engine::HttpResponse& response);
    void onHttpRequestImageCompletedByBrand(engine::HttpClient* client, const engine::HttpResponse& response);
    // Starts the download of the app's APK; the flag is the Java download manager's.
    // An APK comes over https only: for any other link the app's store link opens
    // instead, so the press still does something. True when a download started.
    bool downloadGame(const AppInfo& app, bool flag = true);
    void doDownload();
    void setDownloadInfo(int percent, int state, const std::string& package);
    // The download record of a package; null when none was reported.
    DownloadInfo* findDownloadInfo(const std::string& package) const;
    void clearDownloadInfo();
    // Adds the entrance button to parent at z 100 when there is something to promote.
    void showTavixGameList(engine::Node* parent, engine::Vec2 position);
    // The entrance button's screen registers how it is made.
    void setEntranceMaker(std::function<engine::Node*(engine::Vec2)> maker) { _entranceMaker = std::move(maker); }
    // Forgets the list, the rotation and the downloads, as at launch (tests).
    void reset();

    AppInfo m_curAppInfo;
    std::vector<AppInfo> m_allAppInfos;
    std::vector<DownloadInfo*> m_downloadInfos;  // owned; one per package

private:
    friend class PromotionList<TavixAdsMgr>;
    TavixAdsMgr();
    const AppInfo& orCurrent(const AppInfo& app) const { return app.isNull ? m_curAppInfo : app; }
    void savePicture(const engine::HttpResponse& response, const AppInfo& app, bool brand);
    static const std::string& idOf(const AppInfo& app) { return app.id; }
    static const std::string& nameOf(const AppInfo& app) { return app.name; }
    bool hasIconFile(const AppInfo& app) const;
    void requestIcon(const AppInfo& app) { doHttpRequest(app, &TavixAdsMgr::onHttpRequestImageCompleted, false); }

    std::string m_ownPackage;
    bool m_isListFull = false;  // an entry was dropped for the cap (logged once)
    std::function<engine::Node*(engine::Vec2)> _entranceMaker;
};
