#include "game/level/GameScene.h"

#include "engine/core/Log.h"
#include "game/board/GameLogic.h"
#include "game/board/GameLogic2.h"
#include "game/board/GameLogic3.h"
#include "game/level/GameUI.h"
#include "game/level/GameUI2.h"
#include "game/level/GameUI3.h"
#include "ui/flow/PlayerPlace.h"
#include "ui/flow/SceneFade.h"

GameScene* GameScene::create() { return engine::createAutoreleased<GameScene>(); }

GameScene* GameScene::createLevel(int mode, int chapter, int level) {
    player_place::mode = mode;
    player_place::chapter = chapter;
    player_place::level = level;
    return create();
}

bool GameScene::replaceRunning(GameScene* scene, float fadeSeconds) {
    return scene_fade::replaceThroughWhite(scene, fadeSeconds);
}

bool GameScene::init() {
    if (!Scene::init()) return false;
    switch (player_place::mode) {
        case 1: return addLayers<GameLogic>(_logicLayer, _uiLayer);
        case 2: return addLayers<GameLogic2>(_logicLayer2, _uiLayer2);
        case 3: return addLayers<GameLogic3>(_logicLayer3, _uiLayer3);
        default: return true;
    }
}

template <typename Logic, typename Board, typename Hud>
bool GameScene::addLayers(Board*& board, Hud*& hud) {
    // The board first: its init reads the restart flag before the display clears it.
    board = Logic::create();
    if (!board || !board->game()) {
        engine::logError("Level scene: level %d-%d of mode %d cannot be played; not opened", BaseGameLogic::_bigLevel,
                         BaseGameLogic::_smallLevel, player_place::mode);
        return false;
    }
    addChild(board, 0);
    hud = Hud::create(this);
    addChild(hud, 0);
    return true;
}

BaseGameLogic* GameScene::getBoard() const {
    if (_logicLayer) return _logicLayer;
    if (_logicLayer2) return _logicLayer2;
    return _logicLayer3;
}

BaseGameUI* GameScene::getHud() const {
    if (_uiLayer) return _uiLayer;
    if (_uiLayer2) return _uiLayer2;
    return _uiLayer3;
}
