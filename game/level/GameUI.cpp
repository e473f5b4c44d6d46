#include "game/level/GameUI.h"

#include "game/board/GameLogic.h"
#include "game/level/GameScene.h"
#include "ui/flow/SceneFade.h"
#include "ui/flow/Screens.h"

GameUI* GameUI::create(GameScene* scene) { return engine::createAutoreleased<GameUI>(scene); }

bool GameUI::init(GameScene* scene) {
    if (!BaseGameUI::init(scene)) return false;
    _gameLogic = scene->getLogicLayer();
    scheduleUpdate();
    return true;
}

void GameUI::repalceSelectScene() {
    BaseGameUI::repalceSelectScene();
    scene_fade::replaceThroughWhite(screens::map(1, _startNodes), 0);
}

void GameUI::removeResource() {
    BaseGameUI::removeResource();
    BaseGameLogic::unloadSheet("gameSprite");
}
