#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/ui/Widget.h"
#include "services/TavixAdsMgr.h"
#include "ui/BaseLayer.h"

namespace engine::ui {
class Button;
class Layout;
class ListView;
class LoadingBar;
}  // namespace engine::ui

// The full-screen layer that promotes the maker's other apps. As a popup it
// presents one app (brand picture, name, message; not now, download or
// install, more games); as a list it shows every promoted app in a row with
// its icon, an action button and the progress of its APK download. The popup's
// more button opens the list over it. Callers add it at z 100 over their screen.
class TavixAdsUI : public BaseLayer {
public:
    using AppInfo = TavixAdsMgr::AppInfo;
    using TouchType = engine::ui::Widget::TouchEventType;

    static constexpr int kZOrder = 100;
    static constexpr int kNotNowTag = 10;
    static constexpr int kCloseListTag = 11;
    static constexpr int kDownloadTag = 12;
    static constexpr int kMoreTag = 13;
    static constexpr int kRowBackgroundTag = 255;
    static constexpr int kRowProgressTag = 256;
    static constexpr const char* kRowButtonName = "itemBtn";
    // Posted with a boolean: true when the layer opens, false when it closes.
    static constexpr const char* kOpenNotification = "NOTIFICATION_IS_OPEN_TAVIXGAMEUI";
    static constexpr const char* kDownloadInfoNotification = "NOTIFICATION_UPDATE_DOWNLOADINFO";
    // Posted 0.2 s after the app comes back to the foreground: the promoted app may have changed.
    static constexpr const char* kAppInfoNotification = "NOTIFICATION_UPDATE_TAVIXAPPINFO";
    // How long title and handler changes wait after a notice.
    static constexpr float kUpdateDelay = 0.01f;

    // The popup for a copy of app, or (isList) the list; null when it cannot be made.
    static TavixAdsUI* create(const AppInfo& app, bool isList);
    // Opens the layer over parent at z 100: the main menu and the result dialogs call this.
    static TavixAdsUI* showOver(engine::Node* parent, const AppInfo& app, bool isList);

    bool init() override;
    ~TavixAdsUI() override;

    void showTavixAds();
    void showTavixGameList();
    engine::ui::Widget* createListItem(const AppInfo& app, int index);
    // Every listed app with a package, installed or not, in list order.
    void getNotInstalledGame();
    void initTavixGameListView();
    // Asks Java to drop the half-downloaded APKs of the listed apps that are not installed.
    void clearupDownloadCache();
    // The manager's download record of the app, or an empty one.
    TavixAdsMgr::DownloadInfo getDownLoadAppInfo(const AppInfo& app) const;
    bool isDownloadFinish(const AppInfo& app) const;
    // A row started the download of the popup's app: its button shows it too.
    void setDownloadBtnText(const AppInfo& app);

    // Touch handlers: each acts when a touch ends.
    void btnCallBack(engine::Ref* sender, TouchType type);
    void setupOneGameCallBack(engine::Ref* sender, TouchType type);
    void openOneGameCallBack(engine::Ref* sender, TouchType type);
    void openAppCallBack(engine::Ref* sender, TouchType type);
    void setupAppCallBack(engine::Ref* sender, TouchType type);
    void downloadCallBack(engine::Ref* sender, TouchType type);
    void moreGameCallBack(engine::Ref* sender, TouchType type);

    // Notification observers; the posted object is not read.
    void updateDownloadInfo(engine::Ref* object);
    void updateItem(engine::Ref* object);

    // What the player sees, for the screens that open the layer and for tests.
    bool isList() const { return m_isList; }
    engine::ui::Layout* popupLayout() const { return m_adsLayout; }
    engine::ui::Layout* listLayout() const { return m_listLayout; }
    engine::ui::ListView* listView() const { return m_listView; }
    // A popup button by its tag; null when the popup does not hold it.
    engine::ui::Button* popupButton(int tag) const;
    // A row's action button and progress bar; null when the list has no such row.
    engine::ui::Button* rowButton(int index) const;
    engine::ui::LoadingBar* rowProgress(int index) const;
    const std::vector<AppInfo>& listApps() const { return m_listApps; }

private:
    using Handler = void (TavixAdsUI::*)(engine::Ref*, TouchType);
    // What a row, or the popup, offers for its app.
    enum class AppState { Installed, ApkPresent, NotThere };

    TavixAdsUI(const AppInfo& app, bool isList) : m_appInfo(app), m_isList(isList) {}
    static AppState stateOf(const AppInfo& app);
    engine::ui::Layout* makeShade();
    engine::ui::Button* makeButton(const std::string& picture, int tag, engine::Vec2 at, Handler handler);
    void setHandler(engine::ui::Widget* widget, Handler handler);
    void postOpen(bool open);
    void close();
    void closeList();
    engine::ui::Widget* rowBackground(int index) const;
    // The indices of the rows that list the package.
    std::vector<int> rowsOf(const std::string& package) const;
    // The app of the row whose button sent a touch; null (logged) for a tag that names no row.
    const AppInfo* rowApp(engine::Ref* sender) const;
    void applyRowState(engine::ui::Button* button, AppState state);
    // The deferred halves of the notices: each finds its rows again, and does
    // nothing once the list has closed.
    void showRowProgress(const std::string& package);
    void showRowState(const std::string& package, AppState state);
    void showPopupState(AppState state);

    engine::Size m_visibleSize;
    engine::Size m_listSize;
    engine::ui::ListView* m_listView = nullptr;
    engine::ui::Layout* m_adsLayout = nullptr;
    engine::ui::Layout* m_listLayout = nullptr;
    std::vector<AppInfo> m_listApps;
    // Packages whose download a row started since the player was last back in the game.
    std::set<std::string> m_startedDownloads;
    AppInfo m_appInfo;
    bool m_isList = false;
};
