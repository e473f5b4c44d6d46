/*
 * Ties the mode 1 display to its board and to what differs by mode: the select scene it returns to
 * and the sprite sheet it unloads. The scene must already hold its board when init asks for it.
 */
#include "game/GameUI.h"

#include "engine/core/Director.h"
#include "game/GameLogic.h"
#include "game/GameScene.h"
#include "menus/SelectScene.h"

GameUI* GameUI::create(GameScene* scene) { return engine::createAutoreleased<GameUI>(scene); }

bool GameUI::init(GameScene* scene) {
    if (!BaseGameUI::init(scene)) return false;
    _gameLogic = scene->getLogicLayer();
    scheduleUpdate();
    return true;
}

void GameUI::repalceSelectScene() {
    BaseGameUI::repalceSelectScene();
    engine::Director::getInstance()->replaceScene(
        SelectScene::createScene(_startNodes[0].get(), _startNodes[1].get(), _startNodes[2].get()));
}

void GameUI::removeResource() {
    BaseGameUI::removeResource();
    BaseGameLogic::unloadSheet("gameSprite");
}
