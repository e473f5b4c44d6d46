#include "game/level/GameUI3.h"

#include "game/board/GameLogic3.h"
#include "game/level/GameScene.h"
#include "ui/flow/SceneFade.h"
#include "ui/flow/Screens.h"

GameUI3* GameUI3::create(GameScene* scene) { return engine::createAutoreleased<GameUI3>(scene); }

bool GameUI3::init(GameScene* scene) {
    if (!BaseGameUI::init(scene)) return false;
    _gameLogic = scene->getLogicLayer3();
    scheduleUpdate();
    return true;
}

void GameUI3::repalceSelectScene() {
    BaseGameUI::repalceSelectScene();
    scene_fade::replaceThroughWhite(screens::map(3, _startNodes), 0);
}

void GameUI3::removeResource() {
    BaseGameUI::removeResource();
    BaseGameLogic::unloadSheet("gameSprite3");
}
