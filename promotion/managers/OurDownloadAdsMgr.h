#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/PromotionList.h"

namespace engine {
class HttpClient;
struct HttpResponse;
class Node;
}  // namespace engine

// The older cross-promotion manager: the same rotation over the apps that are
// not installed as TavixAdsMgr, but its apps come from numbered online
// parameters, it keeps only an icon per app, and it promotes an app by opening
// its store page.
class OurDownloadAdsMgr : public PromotionList<OurDownloadAdsMgr> {
public:
    // One promoted app, as its online parameter gave it.
    struct AppInfo {
        std::string appId;
        std::string appName;  // on every device; also the analytics event of doDownload
        std::string iosUrl;
        std::string androidUrlEn, androidUrlCn;  // store links
        std::string schemeUrl;
        std::string packageName;
        std::string resUrlEn, resUrlCn;  // icon links
        std::vector<std::string> msgEn, msgCn;
        bool isNull = true;  // a default-built record: stands for the current app
    };
    using ImageHandler = std::function<void(engine::HttpClient*, const engine::HttpResponse&)>;

    // The online parameters "UM_CFG_DOWNLOAD_TAVIX_ADS_1", "..._2", ... hold the
    // apps; the scan reads no more of them than this.
    static constexpr int kMaxParameters = 50;

    static OurDownloadAdsMgr* getInstance();

    // Appends the apps of the numbered parameters, up to the first empty one.
    void load();
    bool haveTavixAds();
    bool showTavixAdsUI(engine::Node* parent, engine::Node* other, int number);
    AppInfo getAppInfo(const std::string& tag) const;
    bool isHadInstallApp(const AppInfo& app) const;
    std::string getIconFile(const AppInfo& app) const;
    std::string getResUrl(const AppInfo& app) const;
    std::string getDownloadUrl(const AppInfo& app) const;
    bool isAppInfoHaveUrl(const AppInfo& app) const;
    // Asks for the icon unless it is cached already.
    void doHttpRequest(const AppInfo& app, ImageHandler handler);
    void onHttpRequestImageCompleted(engine::HttpClient* client, const engine::HttpResponse& response);
    // Counts the event and opens the current app's store page.
    void doDownload();
    // A message of the current app; "" while the list is empty.
    std::string getAdsMsg() const;
    // Forgets the list and the rotation, as at launch (tests).
    void reset();

    AppInfo m_curAppInfo;
    std::vector<AppInfo> m_allAppInfos;

private:
    friend class PromotionList<OurDownloadAdsMgr>;
    OurDownloadAdsMgr();
    const AppInfo& orCurrent(const AppInfo& app) const { return app.isNull ? m_curAppInfo : app; }
    // Reads one parameter's text; a text that is not a JSON object gives an empty entry.
    static AppInfo parseEntry(const std::string& text);
    static const std::string& idOf(const AppInfo& app) { return app.appId; }
    static const std::string& nameOf(const AppInfo& app) { return app.appName; }
    bool hasIconFile(const AppInfo& app) const;
    void requestIcon(const AppInfo& app);
};
