#pragma once

#include "game/board/BaseGameLogic.h"

// The board of mode 2: two looks of cells, magic cells that start paths like
// start cells, and marked cells that must end in the colour opposite to the
// rest. A level has as many moves as ordinary start cells; when they are
// spent it ends, and the start and magic cells left over burst.
class GameLogic2 : public BaseGameLogic {
public:
    int _moveCount = 0;   // moves played on this board
    int _startCount = 0;  // ordinary start cells when the board was built

    static GameLogic2* create();
    bool init() override;

    void creatSprites(bool keepColours) override;
    void setSpriteProperty(PlaySprite* cell, const Json::Value& level, int index) override;
    void createListenerTouch() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void doActive() override;
    bool isAllUIBTsEnabeld() override;
    void tipingChangSprite(PlaySprite* a, PlaySprite* b) override;

    void doGuide();
    // When this level's guide shows, removes it and says so.
    bool isRemoveGuide();
    // The end effects of a finished level; the seconds to wait before the
    // result dialog.
    float DoGameOverThing();
    // The burst of a start or magic cell left over.
    void doGameOverMofasFlop(PlaySprite* cell, int code);
    // A marked cell of a won level fading away.
    void doGameOverTsprite(PlaySprite* cell);
    bool isMofaPlay(int code) const;
    bool isTouchStart(int code) const;
    // The ring that tells a marked cell from the others.
    static void showMark(PlaySprite* cell);
    // A particle system of the file at a position of node, gone when finished.
    static void createParticle(engine::Node* node, engine::Vec2 position, const std::string& file);
};
