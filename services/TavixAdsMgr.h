#pragma once

#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/core/Geometry.h"

namespace engine {
class HttpClient;
struct HttpResponse;
class Node;
}  // namespace engine

// The maker's other apps to promote: picks the next one that is not installed,
// keeps their icon and brand pictures as PNG files in the writable folder,
// gives names, messages and links in the device language, starts APK
// downloads and records their progress.
class TavixAdsMgr {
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
    // Pictures larger than this on a side are not kept.
    static constexpr int kMaxPictureSide = 2048;
    static constexpr const char* kGiftKeyPrefix = "TAVIX_GIFT_";

    static TavixAdsMgr* getInstance();

    void load() {}
    // Appends one app of the promotion list and asks for its pictures.
    void loadJsonConfig(const Json::Value& entry, bool flag);
    // Whether an app can be promoted now: makes it current and moves the rotation on.
    bool haveTavixAds();
    bool isCanTavixAds();
    bool showTavixAdsUI(engine::Node* parent, engine::Node* other, int number);
    bool loadNextIconFile();
    // The next app that is not installed, or the empty record.
    AppInfo getShowAppInfo();
    // Whether the current app, or one found by stepping on (one round at most), has its icon cached.
    bool haveLocalIconFile();
    void addCurVedioIndex();
    bool isHaveSameId() const;
    AppInfo getAppInfo(const std::string& tag) const;
    size_t getAppIndex(const AppInfo& app) const;
    AppInfo getLastAppInfo() const;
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
    void downloadGame(const AppInfo& app);
    void doDownload();
    void setDownloadInfo(int percent, int state, const std::string& package);
    void clearDownloadInfo();
    bool isCanGift() const;
    void setHaveGift();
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
    TavixAdsMgr();
    const AppInfo& orCurrent(const AppInfo& app) const { return app.isNull ? m_curAppInfo : app; }
    void savePicture(const engine::HttpResponse& response, const AppInfo& app, bool brand);
    // The key-value key of an app's install gift.
    static std::string giftKey(const AppInfo& app) { return kGiftKeyPrefix + app.name; }

    size_t m_curIndex = 0;
    size_t m_startIndex = 0;
    long m_nextIndex = -1;
    std::string m_ownPackage;
    std::function<engine::Node*(engine::Vec2)> _entranceMaker;
};
