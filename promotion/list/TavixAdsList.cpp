// The list face of the cross-promotion layer: one row per promoted app, with
// its download progress.
#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "platform/PackageUtil.h"
#include "platform/TPlatform.h"
#include "promotion/list/PromotionLook.h"
#include "promotion/list/TavixAdsUI.h"
#include "ui/UIHelper.h"

using engine::ui::Button;
using engine::Vec2;
using namespace promotion_look;

namespace {

TavixAdsMgr* manager() { return TavixAdsMgr::getInstance(); }

constexpr const char* kDownload = "下载";
constexpr const char* kInstall = "安装";
constexpr const char* kOpen = "打开";
constexpr float kRowTitleSize = 50;
// Where a row's texts start, right of its icon.
constexpr float kRowTextX = 111;

bool chinese() { return engine::Device::getLanguage() == engine::Language::Chinese; }

}  // namespace

TavixAdsUI::AppState TavixAdsUI::stateOf(const AppInfo& app) {
    if (manager()->isHadInstallApp(app)) return AppState::Installed;
    if (PackageUtil::isExistApk(app.pkg)) return AppState::ApkPresent;
    return AppState::NotThere;
}

void TavixAdsUI::getNotInstalledGame() {
    engine::logDebug(" ----------------------------- 获取没有安装的应用!!");
    for (const AppInfo& app : manager()->m_allAppInfos)
        if (!app.pkg.empty()) m_listApps.push_back(app);
}

void TavixAdsUI::showTavixGameList() {
    float w = m_visibleSize.width, h = m_visibleSize.height;
    m_listLayout = makeShade();
    getNotInstalledGame();

    auto* background = engine::ui::ImageView::create(kListPicture);
    background->setScale9Enabled(true);
    engine::Size picture = background->getVirtualRendererSize();
    background->setContentSize({picture.width + 20, picture.height * 0.8f});
    background->setPosition({w / 2, 0.55f * h});
    m_listLayout->addChild(background);
    engine::Size b = background->getContentSize();

    float titleHeight = 0;
    if (engine::Sprite* title = engine::Sprite::create(kListTitlePicture)) {
        title->setPosition({w / 2, background->getPositionY() + b.height / 2});
        m_listLayout->addChild(title, 10);
        titleHeight = title->getContentSize().height;
    }

    m_listView = engine::ui::ListView::create();
    m_listView->setContentSize({b.width - 10, b.height - titleHeight});
    m_listView->setAnchorPoint({0.5f, 0});
    m_listView->setPosition({b.width / 2, 8});
    m_listView->setBounceEnabled(true);
    m_listSize = m_listView->getContentSize();
    background->addChild(m_listView);
    initTavixGameListView();

    Button* close = makeButton(kCloseListPicture, kCloseListTag,
                               {w / 2, background->getPositionY() - b.height / 2 - 100}, &TavixAdsUI::btnCallBack);
    close->setScale(0.5f);
    m_listLayout->addChild(close);

    auto* more = engine::ui::Text::create(chinese() ? "更多游戏" : "More", "Arial", 30);
    engine::Size m = more->getContentSize();
    more->setPosition({w / 2, m.height});
    more->setTouchEnabled(true);
    setHandler(more, &TavixAdsUI::moreGameCallBack);
    more->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateTo::create(0.1f, 3), engine::RotateTo::create(0.1f, -3))));
    if (engine::Sprite* line = engine::Sprite::create(kLinePicture)) {
        line->setPosition({m.width / 2, 0});
        line->setScaleX(m.width / line->getContentSize().width);
        more->addChild(line);
    }
    m_listLayout->addChild(more);
}

void TavixAdsUI::initTavixGameListView() {
    if (!m_listView) return;
    m_listView->removeAllItems();
    for (size_t i = 0; i < m_listApps.size(); ++i) m_listView->pushBackCustomItem(createListItem(m_listApps[i], int(i)));
}

engine::ui::Widget* TavixAdsUI::createListItem(const AppInfo& app, int index) {
    engine::ui::Layout* row = engine::ui::Layout::create();
    auto* background = engine::ui::ImageView::create(kRowPicture);
    background->setTag(kRowBackgroundTag);
    background->setOpacity(175);
    engine::Size b = background->getContentSize();
    row->setContentSize({m_listSize.width, b.height + 6});
    background->setPosition({m_listSize.width / 2, (b.height + 6) / 2});
    row->addChild(background);

    // An icon that does not load leaves the row without one.
    auto* icon = engine::ui::ImageView::create(manager()->getIconFile(app, false));
    engine::Size i = icon->getContentSize();
    // Square icons fill the row's height; others fit into that square.
    if (i.width > 0 && i.height > 0) icon->setScale(b.height / std::max(i.width, i.height));
    icon->setAnchorPoint({0, 0.5f});
    icon->setPosition({21, b.height / 2});
    background->addChild(icon);

    Vec2 buttonAt{0.86f * b.width, b.height / 2};
    Button* button = Button::create(kRowButtonPicture, kRowButtonPicture);
    button->setTag(index);
    button->setName(kRowButtonName);
    button->setPosition(buttonAt);
    button->setTitleColor({255, 255, 255});
    applyRowState(button, stateOf(app));
    background->addChild(button, 1);

    float textWidth = buttonAt.x - button->getContentSize().width / 2 - 8 - kRowTextX;
    engine::Label* name = label(manager()->getAppName(app), 25, textWidth, engine::TextHAlignment::Left);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition({kRowTextX, 0.75f * b.height});
    background->addChild(name);
    engine::Label* message = label(manager()->getAdsMsg(app), 18, textWidth, engine::TextHAlignment::Left);
    message->setAnchorPoint({0, 0.5f});
    message->setPosition({kRowTextX, 0.25f * b.height});
    message->setOpacity(175);
    background->addChild(message);

    auto* bar = engine::ui::LoadingBar::create(kProgressPicture, float(getDownLoadAppInfo(app).percent));
    bar->setTag(kRowProgressTag);
    bar->setPosition(buttonAt);
    background->addChild(bar, 0);
    return row;
}

void TavixAdsUI::applyRowState(Button* button, AppState state) {
    switch (state) {
    case AppState::Installed:
        setTitle(button, kOpen, kRowTitleSize);
        setHandler(button, &TavixAdsUI::openAppCallBack);
        button->setTouchEnabled(true);
        break;
    case AppState::ApkPresent:
        setTitle(button, kInstall, kRowTitleSize);
        setHandler(button, &TavixAdsUI::setupAppCallBack);
        button->setTouchEnabled(true);
        break;
    case AppState::NotThere:
        setTitle(button, kDownload, kRowTitleSize);
        setHandler(button, &TavixAdsUI::downloadCallBack);
        break;
    }
}

engine::ui::Widget* TavixAdsUI::rowBackground(int index) const {
    engine::ui::Widget* row = m_listView ? m_listView->getItem(index) : nullptr;
    return row ? dynamic_cast<engine::ui::Widget*>(row->getChildByTag(kRowBackgroundTag)) : nullptr;
}

Button* TavixAdsUI::rowButton(int index) const {
    engine::ui::Widget* background = rowBackground(index);
    return background ? dynamic_cast<Button*>(background->getChildByName(kRowButtonName)) : nullptr;
}

engine::ui::LoadingBar* TavixAdsUI::rowProgress(int index) const {
    engine::ui::Widget* background = rowBackground(index);
    return background ? dynamic_cast<engine::ui::LoadingBar*>(background->getChildByTag(kRowProgressTag)) : nullptr;
}

std::vector<int> TavixAdsUI::rowsOf(const std::string& package) const {
    std::vector<int> rows;
    for (size_t i = 0; i < m_listApps.size(); ++i)
        if (m_listApps[i].pkg == package && rowButton(int(i))) rows.push_back(int(i));
    return rows;
}

const TavixAdsUI::AppInfo* TavixAdsUI::rowApp(engine::Ref* sender) const {
    auto* node = dynamic_cast<engine::Node*>(sender);
    int index = node ? node->getTag() : -1;
    if (index < 0 || size_t(index) >= m_listApps.size()) {
        engine::logWarning("promotion list: a button of no row (%d) pressed", index);
        return nullptr;
    }
    return &m_listApps[size_t(index)];
}

void TavixAdsUI::clearupDownloadCache() {
    for (const AppInfo& app : m_listApps)
        if (!manager()->isHadInstallApp(app)) PackageUtil::clearupDownloadCache(app.pkg);
}

TavixAdsMgr::DownloadInfo TavixAdsUI::getDownLoadAppInfo(const AppInfo& app) const {
    const TavixAdsMgr::DownloadInfo* record = manager()->findDownloadInfo(app.pkg);
    return record ? *record : TavixAdsMgr::DownloadInfo();
}

bool TavixAdsUI::isDownloadFinish(const AppInfo& app) const {
    const TavixAdsMgr::DownloadInfo* record = manager()->findDownloadInfo(app.pkg);
    return record && record->percent >= 100;
}

void TavixAdsUI::openAppCallBack(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    UIHelper::playKeyEffect();
    if (const AppInfo* app = rowApp(sender)) PackageUtil::openApp(app->pkg);
}

void TavixAdsUI::setupAppCallBack(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    UIHelper::playKeyEffect();
    if (const AppInfo* app = rowApp(sender)) TPlatform::installApk(app->pkg);
}

void TavixAdsUI::downloadCallBack(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    auto* button = dynamic_cast<Button*>(sender);
    engine::logDebug(" ---------------------Tag:%d", button ? button->getTag() : -1);
    UIHelper::playKeyEffect();
    const AppInfo* row = rowApp(sender);
    if (!button || !row) return;
    AppInfo app = *row;
    // The button stays touchable until a report comes, but one press is one
    // download until the player is back in the game.
    if (m_startedDownloads.count(app.pkg)) return;
    if (!manager()->downloadGame(app, false)) return;
    m_startedDownloads.insert(app.pkg);
    setTitle(button, kDownloading, kRowTitleSize);
    setDownloadBtnText(app);
}

void TavixAdsUI::moreGameCallBack(engine::Ref* sender, TouchType type) {
    auto* text = dynamic_cast<engine::Node*>(sender);
    if (!text) return;
    switch (type) {
    case TouchType::BEGAN:
        text->setScale(0.95f);
        break;
    case TouchType::ENDED: {
        text->setScale(1);
        UIHelper::playKeyEffect();
        UIHelper::openMoreGames();
        break;
    }
    case TouchType::CANCELED:
        text->setScale(1);
        break;
    case TouchType::MOVED:
        break;
    }
}

void TavixAdsUI::updateDownloadInfo(engine::Ref*) {
    if (!m_listView) return;
    for (const TavixAdsMgr::DownloadInfo* record : manager()->m_downloadInfos) {
        std::vector<int> rows = rowsOf(record->package);
        if (rows.empty()) continue;
        for (int i : rows)
            if (engine::ui::LoadingBar* bar = rowProgress(i)) bar->setPercent(float(record->percent));
        std::string package = record->package;
        runAction(engine::Sequence::create(engine::DelayTime::create(kUpdateDelay),
                                           engine::CallFunc::create([this, package] { showRowProgress(package); })));
    }
}

void TavixAdsUI::showRowProgress(const std::string& package) {
    const TavixAdsMgr::DownloadInfo* record = manager()->findDownloadInfo(package);
    if (!m_listView || !record) return;
    int percent = record->percent;
    for (int i : rowsOf(package)) {
        Button* button = rowButton(i);
        setTitle(button, std::to_string(percent) + "%", kRowTitleSize);
        if (percent < 100) {
            button->setTouchEnabled(false);
            continue;
        }
        // Done: install or open; a download whose APK is not there keeps showing its percent.
        AppState state = stateOf(m_listApps[size_t(i)]);
        if (state != AppState::NotThere) applyRowState(button, state);
    }
}

void TavixAdsUI::showRowState(const std::string& package, AppState state) {
    if (!m_listView) return;
    for (int i : rowsOf(package)) applyRowState(rowButton(i), state);
    if (package == m_appInfo.pkg && state != AppState::NotThere) showPopupState(state);
}
