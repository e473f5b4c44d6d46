#pragma once

#include "engine/nodes/Scene.h"

class BaseGameLogic;
class BaseGameUI;
class GameLogic;
class GameLogic3;
class GameUI;
class GameUI2;
class GameUI3;

// The scene on which one level is played: the board logic of the mode
// player_place names for its chapter and level, and that mode's
// heads-up display on top of it.
class GameScene : public engine::Scene {
public:
    // Allocated, initialised and handed to the autorelease pool, as every user
    // makes it; nullptr when the level's board could not be built (logged).
    static GameScene* create();
    // The scene of this mode's level chapter-level, chosen as the select scene would.
    static GameScene* createLevel(int mode, int chapter, int level);
    // The scene replaces the running one, through white over `fadeSeconds` (at
    // once for 0); false, with the running scene left as it is, for no scene
    // (a level that could not be built).
    static bool replaceRunning(GameScene* scene, float fadeSeconds);

    // Builds the board and the display of the current mode; false when the
    // board could not be built. Any other mode gives an empty scene.
    bool init() override;

    GameLogic* getLogicLayer() const { return _logicLayer; }
    GameUI* getUiLayer() const { return _uiLayer; }
    BaseGameLogic* getLogicLayer2() const { return _logicLayer2; }
    GameUI2* getUiLayer2() const { return _uiLayer2; }
    GameLogic3* getLogicLayer3() const { return _logicLayer3; }
    GameUI3* getUiLayer3() const { return _uiLayer3; }
    // Whichever mode's board and display the scene holds (nullptr when empty).
    BaseGameLogic* getBoard() const;
    BaseGameUI* getHud() const;

private:
    // Makes and adds the mode's board and then its display; false (logged)
    // when the board has no level to play.
    template <typename Logic, typename Board, typename Hud>
    bool addLayers(Board*& board, Hud*& hud);

    GameLogic* _logicLayer = nullptr;
    GameUI* _uiLayer = nullptr;
    BaseGameLogic* _logicLayer2 = nullptr;
    GameUI2* _uiLayer2 = nullptr;
    GameLogic3* _logicLayer3 = nullptr;
    GameUI3* _uiLayer3 = nullptr;
};
