#include "tests/support/FreshProcess.h"

#include "app/ScreenWiring.h"
#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/board/BaseGameLogic.h"
#include "game/level/BaseGameUI.h"
#include "game/tutorial/BaseHelpScene.h"
#include "menus/menu/StartScene.h"
#include "menus/select/BaseSelectScene.h"
#include "promotion/gifts/GiftsLayer.h"
#include "promotion/managers/OurDownloadAdsMgr.h"
#include "services/AVOSConfigMgr.h"
#include "services/AdsMgr.h"
#include "services/TavixAdsMgr.h"
#include "services/UmengConfigMgr.h"
#include "storage/TipsDateMgr.h"
#include "ui/UIHelper.h"

namespace testing_support {

void forgetProcessState() {
    // A new process has its screens wired at launch.
    screen_wiring::wire();
    StartScene::_gameModle = 1;
    StartScene::_isStartBgFlipY = false;
    BaseSelectScene::_bigLevel = BaseSelectScene::_smallLevel = 1;
    BaseSelectScene::_whereToSelect = 0;
    BaseSelectScene::_scrollScale = 1.0f;
    BaseSelectScene::_lastGameColor = 1;
    BaseSelectScene::_isSelectBgFlipY = true;
    BaseSelectScene::_isSelectToStart = false;
    BaseSelectScene::_inSelectNums = 0;
    BaseGameLogic::_bigLevel = BaseGameLogic::_smallLevel = 1;
    BaseGameLogic::_isPass = BaseGameLogic::_isPassNewLevel = BaseGameLogic::_isPassBigLevel = false;
    BaseGameLogic::_isSelectToGame = false;
    BaseGameUI::_isTipsing = BaseGameUI::_isRestart = BaseGameUI::_isSuspending = false;
    BaseGameUI::_successOrFailCount = 0;
    BaseHelpScene::_isStartToHelp = false;
    GiftsLayer::_isGiftsing = false;
    UIHelper::m_gameOverCounts = 2;
    UIHelper::m_inSelectCounts = 4;
    UIHelper::m_inFollowTime = 0;

    engine::KeyValueStore::getInstance()->reset();
    engine::FileSystem::getInstance()->purgeCachedEntries();
    engine::LayoutLoader::getInstance()->purgeCache();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    TipsDateMgr::getInstance()->refreshRoot();
    TipsDateMgr::getInstance()->setAdsIndex(0);
    UmengConfigMgr::getInstance()->reset();
    AVOSConfigMgr::getInstance()->reset();
    AdsMgr::getInstance()->reset();
    TavixAdsMgr::getInstance()->reset();
    OurDownloadAdsMgr::getInstance()->reset();
}

}  // namespace testing_support
