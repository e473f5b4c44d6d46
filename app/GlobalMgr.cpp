#include "app/GlobalMgr.h"

#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "platform/TPlatform.h"
#include "promotion/leaderboards/KTLeaderboardRoot.h"
#include "promotion/list/TavixGameEntrance.h"
#include "services/AdsMgr.h"
#include "services/TavixAdsMgr.h"
#include "services/UmengConfigMgr.h"
#include "storage/SoundMgr.h"
#include "storage/TextMgr.h"
#include "storage/TexturesMgr.h"
#include "storage/TipsDateMgr.h"

namespace {

struct Manager {
    const char* name;
    void (*create)();
};

// In this order: each may use the ones before it as it starts.
const Manager kManagers[] = {
    {"TPlatform", [] { TPlatform::getInstance(); }},
    // Also loads the remote ad configuration.
    {"AdsMgr", [] { AdsMgr::getInstance(); }},
    {"SoundMgr", [] { SoundMgr::getInstance(); }},
    {"TextMgr", [] { TextMgr::getInstance(); }},
    {"TexturesMgr", [] { TexturesMgr::getInstance(); }},
    {"TavixAdsMgr", [] { TavixAdsMgr::getInstance(); }},
    // Tries to load the online switches at once.
    {"UmengConfigMgr", [] { UmengConfigMgr::getInstance(); }},
    // Loads the hint store.
    {"TipsDateMgr", [] { TipsDateMgr::getInstance(); }},
};

}  // namespace

GlobalMgr* GlobalMgr::getInstance() {
    static GlobalMgr* instance = new GlobalMgr();
    return instance;
}

void GlobalMgr::loadUmengAndKT() {
    TPlatform::startKTPlay();
    TPlatform::startUmeng();
}

void GlobalMgr::init() {
    for (const Manager& manager : kManagers) {
        manager.create();
        engine::logDebug("GlobalMgr: ----- %s ready", manager.name);
    }
    // The promotion screens live above the manager that opens them.
    TavixGameEntrance::registerWithManager();
    TPlatform::registerUserNotificationSettings();
    KTLeaderboardRoot::registerMaker();
}

void GlobalMgr::enterBackground() {
    TPlatform::applicationDidEnterBackground();
    engine::NotificationCenter::getInstance()->postNotification(kDidEnterBackground);
}

void GlobalMgr::enterForeground() { TPlatform::applicationWillEnterForeground(); }
