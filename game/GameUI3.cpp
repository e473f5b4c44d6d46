/*
 * Ties the mode 3 display to its board, and supplies the select scene it returns to and the sheet
 * it unloads. init takes the board from the scene, so the board has to be created before the
 * display.
 */
#include "game/GameUI3.h"

#include "engine/core/Director.h"
#include "game/GameLogic3.h"
#include "game/GameScene.h"
#include "menus/SelectScene3.h"

GameUI3* GameUI3::create(GameScene* scene) { return engine::createAutoreleased<GameUI3>(scene); }

bool GameUI3::init(GameScene* scene) {
    if (!BaseGameUI::init(scene)) return false;
    _gameLogic = scene->getLogicLayer3();
    scheduleUpdate();
    return true;
}

void GameUI3::repalceSelectScene() {
    BaseGameUI::repalceSelectScene();
    engine::Director::getInstance()->replaceScene(
        SelectScene3::createScene(_startNodes[0].get(), _startNodes[1].get(), _startNodes[2].get()));
}

void GameUI3::removeResource() {
    BaseGameUI::removeResource();
    BaseGameLogic::unloadSheet("gameSprite3");
}
