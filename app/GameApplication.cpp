#include "app/GameApplication.h"

#include "app/GlobalMgr.h"
#include "app/ScreenWiring.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Device.h"
#include "engine/platform/View.h"
#include "engine/platform/WindowView.h"
#include "menus/menu/HeadphoneScene.h"
#include "platform/TPlatform.h"
#include "promotion/list/TavixAdsUI.h"
#include "promotion/popups/PromotionFollowUI.h"
#include "services/AVOSConfigMgr.h"
#include "services/UmengConfigMgr.h"
#include "storage/TextMgr.h"
#include "storage/TipsDateMgr.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"

namespace {

// True while a follow is pending. It is cleared when the app leaves too late or when the player
// returns, with or without a gift.
constexpr const char* kIsFollowing = "is_following";
// Once true, it blocks any further follow gift.
constexpr const char* kFollowGiftGranted = "is_promotion_follow_gift";
constexpr const char* kDownloadingTavixApp = "KEY_IS_DOWNING_TAVIXAPP";

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

}  // namespace

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

engine::Size GameApplication::designSizeFor(engine::Size visible) {
    // The desktop window gives 730.8 / 337.2, about 2.17, and so the taller size; a 1080 x 1920
    // screen gives about 1.78 and the shorter one. A ratio of exactly 2 also takes the shorter
    // one.
    float ratio = visible.height / visible.width;
    return ratio > 2.0f ? engine::Size{640, 1380} : engine::Size{640, 1136};
}

std::vector<std::string> GameApplication::searchPaths() {
    // The order is part of the result: a name present in two folders resolves to the earlier one,
    // so a folder added at the front can hide files of those behind it.
    std::vector<std::string> paths = {"csv", "fonts", "sound", "res", "res/common", "res/texture"};
    const std::string layouts = kLayoutFolder;
    paths.push_back(layouts);
    for (const char* sub : {"Resource", "Resource/stroy", "Resource/action", "Resource/actionbg",
                            "Resource/Particle", "Scene", "Default"})
        paths.push_back(layouts + "/" + sub);
    for (const char* rest : {"json/levels_and_tips", "json/levels_and_tips2", "json/levels_and_tips3", "json",
                             "Game", "Editor"})
        paths.emplace_back(rest);
    return paths;
}

bool GameApplication::applicationDidFinishLaunching() {
    screen_wiring::wire();
    engine::Director* director = engine::Director::getInstance();
    if (!director->getView()) {
        engine::View* view = engine::WindowView::createWithRect(
            "Flippath", {0, 0, kDesktopViewSize.width, kDesktopViewSize.height}, 1.0f);
        if (!view) return false;
        director->setView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    engine::Size design = designSizeFor(director->getVisibleSize());
    director->getView()->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::FixedHeight);
    engine::FileSystem::getInstance()->setSearchPaths(searchPaths());
    // Before any file is read: saves cut off by a kill or a crash leave their temporary files.
    engine::FileSystem::removeLeftoverTempFiles(engine::FileSystem::getInstance()->getWritablePath());
    // Layout texts with a text id show the game's text for it.
    engine::LayoutLoader::getInstance()->setTextProvider(&TextMgr::VALUE);

    GlobalMgr::getInstance()->loadUmengAndKT();
    GlobalMgr::getInstance()->init();
    AVOSConfigMgr::getInstance()->loadAdsConfig();
    UIHelper::setInGameNums(UIHelper::getInGameNums() + 1);
    // Loads the online switches if they are still missing.
    UmengConfigMgr::getInstance()->isADEnabled();

    engine::Scene* first = _firstScene ? _firstScene() : HeadphoneScene::createScene();
    director->runWithScene(first ? first : engine::Scene::create());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    doNotice();
    engine::Director::getInstance()->stopAnimation();
    GlobalMgr::getInstance()->enterBackground();
    if (store()->getBoolForKey(kIsFollowing, false)) {
        // A follow stamped at second 100 and left at 105 gets the new stamp 105, so the absence
        // counts from there. Left at 110 or later, it is dropped.
        int64_t now = UIHelper::nowSeconds();
        // Left too late after the follow began: it is off. Left in time: the away clock starts now.
        if (now - UIHelper::m_inFollowTime >= kFollowWindow) store()->setBoolForKey(kIsFollowing, false);
        else UIHelper::m_inFollowTime = now;
    }
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    GlobalMgr::getInstance()->enterForeground();
    doFollowGift();
    doDownAppGift();
    if (engine::Scene* running = director->getRunningScene()) {
        running->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::CallFunc::create([] {
            engine::NotificationCenter::getInstance()->postNotification(TavixAdsUI::kAppInfoNotification);
        })));
    }
}

void GameApplication::doNotice() {
    // The remainder gives 1 to 6, so a draw of 13 picks TID_NOTICE_2. Each of the six ids needs a
    // text.
    int number = static_cast<int>(engine::Random::instance().next() % 6 + 1);
    TPlatform::localNotification(TextMgr::VALUE(formatToString("TID_NOTICE_%d", number)), "");
}

void GameApplication::doFollowGift() {
    bool following = store()->getBoolForKey(kIsFollowing, false);
    bool granted = store()->getBoolForKey(kFollowGiftGranted, false);
    if (granted || !following) return;
    store()->setBoolForKey(kIsFollowing, false);
    int64_t away = UIHelper::nowSeconds() - UIHelper::m_inFollowTime;
    bool chinese = engine::Device::getLanguage() == engine::Language::Chinese;
    if (away < (chinese ? kFollowAwayChinese : kFollowAwayOther)) return;
    store()->setBoolForKey(kFollowGiftGranted, true);
    store()->flush();
    TipsDateMgr::getInstance()->addTips(kFollowGiftTips);
    UIHelper::addTipsUI(engine::Director::getInstance()->getRunningScene(), TextMgr::VALUE("TID_FOLLOW_WX_GET_TIPS"));
    engine::NotificationCenter::getInstance()->postNotification(PromotionFollowUI::kFollowCompletedNotification);
}

void GameApplication::doDownAppGift() {
    bool downloading = store()->getBoolForKey(kDownloadingTavixApp, false);
    store()->flush();
    if (!downloading) return;
    // Until the app is installed the key stays, and every return looks again.
    if (!UmengConfigMgr::getInstance()->isInstllTavixApp() || TipsDateMgr::getInstance()->isGetDownAppGift()) return;
    // Reached only when the app is installed and the gift not yet taken. With the key cleared,
    // later returns stop at the first check.
    store()->setBoolForKey(kDownloadingTavixApp, false);
    TipsDateMgr::getInstance()->getDownAppGift();
    TipsDateMgr::getInstance()->addTips(kDownAppGiftTips);
    UIHelper::addTipsUI(engine::Director::getInstance()->getRunningScene(), TextMgr::VALUE("TID_APPDOWN_GET_TIPS"));
}
