#pragma once

#include "game/board/BaseGameLogic.h"

// The board of mode 1: besides plain and start cells, blocking cells that a
// path cannot enter and neighbour-flipping cells that turn their four
// neighbours the moment the path enters them.
class GameLogic : public BaseGameLogic {
public:
    static GameLogic* create();
    bool init() override;

    void setSpriteProperty(PlaySprite* cell, const Json::Value& level, int index) override;
    std::string getSpriteFile(PlaySprite* cell) override;
    void createListenerTouch() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void doCanMove(PlaySprite* cell, int index) override;
    bool isAllUIBTsEnabeld() override;
    void tipingChangSprite(PlaySprite* a, PlaySprite* b) override;

    // Shows the turn of the neighbours that entering (or leaving) cell made.
    void newVaryChangeActive(PlaySprite* cell);
    // Turns one neighbour to its partner of the other colour, with a flip.
    void newVarySpriteTurn(PlaySprite* cell);
    // The wobble of a blocking cell under the finger.
    void guaiWuEffect(PlaySprite* cell, float factor);
    PlaySprite* newGetTrunSprite(int column, int row);

private:
    static bool isNeighbourFlipping(int code) { return code == 8 || code == 9; }
};
