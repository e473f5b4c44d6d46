#include "game/GameScene.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Transition.h"
#include "game/GameLogic.h"
#include "game/GameLogic2.h"
#include "game/GameLogic3.h"
#include "game/GameUI.h"
#include "game/GameUI2.h"
#include "game/GameUI3.h"
#include "game/LevelProgress.h"
#include "menus/BaseSelectScene.h"
#include "menus/StartScene.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "storage/ProgressFile.h"

namespace {

constexpr const char* kLevelNumberFile = "levelNumber.json";

Json::Value levelTable() { return EncryptUtil::loadJsonFile(kLevelNumberFile, false); }

}  // namespace

GameScene* GameScene::create() { return engine::createAutoreleased<GameScene>(); }

GameScene* GameScene::createLevel(int mode, int chapter, int level) {
    // These statics must be set before create(), which builds the board at once.
    StartScene::_gameModle = mode;
    BaseSelectScene::_bigLevel = chapter;
    BaseSelectScene::_smallLevel = level;
    return create();
}

GameScene* GameScene::createNewest(int mode) {
    level_progress::LevelId level{1, 1};
    const Json::Value progress = ProgressFile::load(BaseFile::getSuccessLevelFile(mode));
    if (ProgressFile::isValid(progress)) {
        const auto newest = level_progress::newestLevel(progress);
        if (newest && level_progress::hasLevel(levelTable(), mode, *newest)) level = *newest;
    }
    return createLevel(mode, level.big, level.small);
}

GameScene* GameScene::createAfterPlayed() {
    const int mode = StartScene::getGameModle();
    const Json::Value table = levelTable();
    level_progress::LevelId level{1, 1};
    const auto next =
        level_progress::nextLevel(table, mode, {BaseSelectScene::_bigLevel, BaseSelectScene::_smallLevel});
    if (next && level_progress::hasLevel(table, mode, *next)) level = *next;
    return createLevel(mode, level.big, level.small);
}

bool GameScene::replaceRunning(GameScene* scene, float fadeSeconds) {
    if (!scene) return false;
    engine::Director* director = engine::Director::getInstance();
    if (fadeSeconds > 0) director->replaceScene(engine::TransitionFade::create(fadeSeconds, scene, engine::Color3B::white()));
    else director->replaceScene(scene);
    return true;
}

bool GameScene::init() {
    if (!Scene::init()) return false;
    // The board first: its init reads the restart flag before the display clears it.
    switch (StartScene::getGameModle()) {
        case 1:
            _logicLayer = GameLogic::create();
            if (!addBoard(_logicLayer)) return false;
            _uiLayer = GameUI::create(this);
            addChild(_uiLayer, 0);
            break;
        case 2:
            _logicLayer2 = GameLogic2::create();
            if (!addBoard(_logicLayer2)) return false;
            _uiLayer2 = GameUI2::create(this);
            addChild(_uiLayer2, 0);
            break;
        case 3:
            _logicLayer3 = GameLogic3::create();
            if (!addBoard(_logicLayer3)) return false;
            _uiLayer3 = GameUI3::create(this);
            addChild(_uiLayer3, 0);
            break;
        default: break;
    }
    return true;
}

bool GameScene::addBoard(BaseGameLogic* logic) {
    if (!logic || !logic->game()) {
        engine::logError("Level scene: level %d-%d of mode %d cannot be played; not opened", BaseGameLogic::_bigLevel,
                         BaseGameLogic::_smallLevel, StartScene::getGameModle());
        return false;
    }
    addChild(logic, 0);
    return true;
}

BaseGameLogic* GameScene::getBoard() const {
    // init fills one pair at most, so the order of these tests does not matter; an empty scene
    // falls through to nullptr.
    if (_logicLayer) return _logicLayer;
    if (_logicLayer2) return _logicLayer2;
    return _logicLayer3;
}

BaseGameUI* GameScene::getHud() const {
    if (_uiLayer) return _uiLayer;
    if (_uiLayer2) return _uiLayer2;
    return _uiLayer3;
}
