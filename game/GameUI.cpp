#include "game/GameUI.h"

#include "game/GameLogic.h"
#include "game/GameScene.h"

GameUI* GameUI::create(GameScene* scene) { return engine::createAutoreleased<GameUI>(scene); }

bool GameUI::init(GameScene* scene) {
    if (!BaseGameUI::init(scene)) return false;
    _gameLogic = scene->getLogicLayer();
    scheduleUpdate();
    return true;
}

void GameUI::removeResource() {
    BaseGameUI::removeResource();
    unloadSheet("gameSprite");
}
