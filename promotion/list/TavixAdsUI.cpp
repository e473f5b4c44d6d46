#include "promotion/list/TavixAdsUI.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Boxed.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "platform/PackageUtil.h"
#include "platform/RemoteValues.h"
#include "platform/TPlatform.h"
#include "promotion/list/PromotionLook.h"
#include "ui/UIHelper.h"

using engine::ui::Button;
using engine::ui::Layout;
using engine::Vec2;
using namespace promotion_look;

namespace {

TavixAdsMgr* manager() { return TavixAdsMgr::getInstance(); }

// The popup's texts, Chinese on every device.
constexpr const char* kSlogan = "来自泰维克的官方原创独立游戏，创意十足！";
constexpr const char* kNotNow = "暂不下载";
constexpr const char* kDownloadNow = "立即下载";
constexpr const char* kInstallNow = "马上安装";
constexpr const char* kPlayNow = "马上试玩";

constexpr float kNotNowTitleSize = 30;
constexpr float kDownloadTitleSize = 60;

}  // namespace

TavixAdsUI* TavixAdsUI::create(const AppInfo& app, bool isList) {
    auto* layer = new TavixAdsUI(app, isList);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

TavixAdsUI* TavixAdsUI::showOver(engine::Node* parent, const AppInfo& app, bool isList) {
    if (!parent) return nullptr;
    TavixAdsUI* layer = create(app, isList);
    if (layer) parent->addChild(layer, kZOrder);
    return layer;
}

bool TavixAdsUI::init() {
    if (!BaseLayer::init()) return false;
    m_visibleSize = engine::Director::getInstance()->getVisibleSize();
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, [this](engine::Ref* object) { updateDownloadInfo(object); }, kDownloadInfoNotification);
    center->addObserver(this, [this](engine::Ref* object) { updateItem(object); }, kAppInfoNotification);
    if (m_isList) {
        m_listApps.clear();
        showTavixGameList();
    } else {
        showTavixAds();
    }
    postOpen(true);
    clearupDownloadCache();
    return true;
}

TavixAdsUI::~TavixAdsUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

Layout* TavixAdsUI::makeShade() {
    // Dark, and touch-enabled so that nothing under it can be pressed.
    Layout* shade = Layout::create();
    shade->setContentSize(m_visibleSize);
    shade->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    shade->setBackGroundColor({0, 0, 0});
    shade->setBackGroundColorOpacity(225);
    shade->setTouchEnabled(true);
    addChild(shade);
    return shade;
}

Button* TavixAdsUI::makeButton(const std::string& picture, int tag, Vec2 at, Handler handler) {
    Button* button = Button::create(picture);
    button->setTag(tag);
    button->setPosition(at);
    button->setTitleColor({255, 255, 255});
    setHandler(button, handler);
    return button;
}

void TavixAdsUI::setHandler(engine::ui::Widget* widget, Handler handler) {
    widget->addTouchEventListener([this, handler](engine::Ref* sender, TouchType type) { (this->*handler)(sender, type); });
}

void TavixAdsUI::showTavixAds() {
    if (!manager()->haveTavixAds()) return;
    // The package names the brand file and the APK.
    if (!platform::checkPackageName(m_appInfo.pkg, "promotion popup")) return;
    engine::Sprite* brand = engine::Sprite::create(manager()->getIconFile(m_appInfo, true));
    if (!brand) return;
    float w = m_visibleSize.width, h = m_visibleSize.height;
    m_adsLayout = makeShade();

    if (engine::Sprite* banner = engine::Sprite::create(kBannerPicture)) {
        engine::Size b = banner->getContentSize();
        banner->setPosition({w / 2, h - b.height / 2 - 10});
        engine::Label* slogan = label(kSlogan, 25);
        slogan->setPosition({b.width / 2 + 15, b.height / 2});
        banner->addChild(slogan);
        m_adsLayout->addChild(banner);
    }

    engine::Size b = brand->getContentSize();
    brand->setPosition({w / 2, h / 2 + 50});
    m_adsLayout->addChild(brand);
    engine::Label* name = label(manager()->getAppName(m_appInfo), 50, w - 2 * kSideMargin);
    name->setPosition({w / 2, brand->getPositionY() + b.height / 2 + 30});
    m_adsLayout->addChild(name);
    engine::Label* message = label(manager()->getAdsMsg(m_appInfo), 30, w - 2 * kSideMargin);
    message->setPosition({w / 2, brand->getPositionY() - b.height / 2 - 30});
    m_adsLayout->addChild(message);

    float buttonsY = message->getPositionY() - 100;
    Button* notNow = makeButton(kNotNowPicture, kNotNowTag, {w / 4, buttonsY}, &TavixAdsUI::btnCallBack);
    setTitle(notNow, kNotNow, kNotNowTitleSize);
    m_adsLayout->addChild(notNow);

    Button* download = makeButton(kDownloadPicture, kDownloadTag, {3 * w / 4, buttonsY}, &TavixAdsUI::btnCallBack);
    bool apkPresent = PackageUtil::isExistApk(m_appInfo.pkg);
    if (apkPresent) {
        setTitle(download, kInstallNow, kDownloadTitleSize);
        setHandler(download, &TavixAdsUI::setupOneGameCallBack);
    } else {
        setTitle(download, kDownloadNow, kDownloadTitleSize);
    }
    // A download at 100 % whose APK is gone is over: the button offers it again.
    const TavixAdsMgr::DownloadInfo* record = manager()->findDownloadInfo(m_appInfo.pkg);
    if (!apkPresent && record && record->percent < 100) {
        setTitle(download, kDownloading, kDownloadTitleSize);
        download->setTouchEnabled(false);
    }
    m_adsLayout->addChild(download);

    Button* more = makeButton(kMakerPicture, kMoreTag, {w / 2, 0}, &TavixAdsUI::btnCallBack);
    more->setScale(0.5f);
    more->setAnchorPoint({0.5f, 0});
    m_adsLayout->addChild(more);
}

Button* TavixAdsUI::popupButton(int tag) const {
    return m_adsLayout ? dynamic_cast<Button*>(m_adsLayout->getChildByTag(tag)) : nullptr;
}

void TavixAdsUI::setDownloadBtnText(const AppInfo& app) {
    Button* download = popupButton(kDownloadTag);
    if (app.pkg != m_appInfo.pkg || !download) return;
    setTitle(download, kDownloading, kDownloadTitleSize);
    download->setTouchEnabled(false);
}

void TavixAdsUI::postOpen(bool open) {
    engine::NotificationCenter::getInstance()->postNotification(kOpenNotification, engine::Boxed<bool>::create(open));
}

void TavixAdsUI::close() {
    postOpen(false);
    removeFromParent();
}

void TavixAdsUI::closeList() {
    m_listApps.clear();
    if (m_adsLayout) m_adsLayout->setVisible(true);
    if (!m_listLayout) return;
    m_listView->removeAllItems();
    m_listView->removeFromParent();
    m_listLayout->removeFromParent();
    m_listView = nullptr;
    m_listLayout = nullptr;
}

void TavixAdsUI::btnCallBack(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    auto* widget = dynamic_cast<engine::Node*>(sender);
    int tag = widget ? widget->getTag() : -1;
    engine::logDebug(" ---------------------Tag:%d", tag);
    UIHelper::playKeyEffect();
    switch (tag) {
    case kNotNowTag:
        close();
        break;
    case kCloseListTag:
        closeList();
        // A list opened from the popup gives the popup back.
        if (m_isList) close();
        break;
    case kDownloadTag:
        if (auto* button = dynamic_cast<Button*>(sender)) setTitle(button, kDownloading, kDownloadTitleSize);
        manager()->downloadGame(m_appInfo);
        close();
        break;
    case kMoreTag:
        m_listApps.clear();
        if (m_adsLayout) m_adsLayout->setVisible(false);
        showTavixGameList();
        break;
    default:
        break;
    }
}

void TavixAdsUI::setupOneGameCallBack(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED) return;
    UIHelper::playKeyEffect();
    TPlatform::installApk(m_appInfo.pkg);
}

void TavixAdsUI::openOneGameCallBack(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED) return;
    UIHelper::playKeyEffect();
    PackageUtil::openApp(m_appInfo.pkg);
}

void TavixAdsUI::updateItem(engine::Ref*) {
    // Back in the game, a row without its APK may start its download again.
    m_startedDownloads.clear();
    if (popupButton(kDownloadTag)) {
        AppState state = stateOf(m_appInfo);
        if (state != AppState::NotThere)
            runAction(engine::Sequence::create(engine::DelayTime::create(kUpdateDelay),
                                               engine::CallFunc::create([this, state] { showPopupState(state); })));
    }
    if (!m_listView) return;
    for (size_t i = 0; i < m_listApps.size(); ++i) {
        Button* button = rowButton(int(i));
        if (!button) continue;
        AppState state = stateOf(m_listApps[i]);
        if (state == AppState::Installed) {
            if (engine::ui::LoadingBar* bar = rowProgress(int(i))) bar->setPercent(0);
            setHandler(button, &TavixAdsUI::openAppCallBack);
        } else if (state == AppState::ApkPresent) {
            setHandler(button, &TavixAdsUI::setupAppCallBack);
        } else {
            setHandler(button, &TavixAdsUI::downloadCallBack);
        }
        std::string package = m_listApps[i].pkg;
        runAction(engine::Sequence::create(engine::DelayTime::create(kUpdateDelay),
                                           engine::CallFunc::create([this, package, state] {
                                               showRowState(package, state);
                                           })));
    }
}

void TavixAdsUI::showPopupState(AppState state) {
    Button* download = popupButton(kDownloadTag);
    if (!download) return;
    bool installed = state == AppState::Installed;
    setTitle(download, installed ? kPlayNow : kInstallNow, kDownloadTitleSize);
    setHandler(download, installed ? &TavixAdsUI::openOneGameCallBack : &TavixAdsUI::setupOneGameCallBack);
    download->setTouchEnabled(true);
}
