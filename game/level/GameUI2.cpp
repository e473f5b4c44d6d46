#include "game/level/GameUI2.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "game/board/GameLogic2.h"
#include "game/level/GameScene.h"
#include "ui/flow/SceneFade.h"
#include "ui/flow/Screens.h"

GameUI2* GameUI2::create(GameScene* scene) { return engine::createAutoreleased<GameUI2>(scene); }

bool GameUI2::init(GameScene* scene) {
    if (!BaseGameUI::init(scene)) return false;
    _gameLogic = scene->getLogicLayer2();
    _gameLogic2 = static_cast<GameLogic2*>(_gameLogic);
    scheduleUpdate();
    return true;
}

void GameUI2::repalceSelectScene() {
    BaseGameUI::repalceSelectScene();
    scene_fade::replaceThroughWhite(screens::map(2, _startNodes), 0);
}

void GameUI2::removeResource() {
    BaseGameUI::removeResource();
    BaseGameLogic::unloadSheet("gameSprite2");
}

void GameUI2::doSuccessOrFail() {
    const float effects = _gameLogic2->DoGameOverThing();
    runAction(engine::Sequence::create(engine::DelayTime::create(effects), engine::CallFunc::create([this] {
                                           if (BaseGameLogic::_isPass) doScceed();
                                           else doFail();
                                       })));
}
