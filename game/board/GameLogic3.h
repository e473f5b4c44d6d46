#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "game/board/BaseGameLogic.h"
#include "game/rules/PairLights.h"

// The board of mode 3: traps add their whole row or column to a move,
// exchange cells swap places with their partner when only one of the pair is
// on the path, and connected cells flip only when both of the pair are. The
// two cells of a pair show a pulsing light of one colour.
class GameLogic3 : public BaseGameLogic {
public:
    bool _isChgSoundPlayed = false;  // the exchange sound played in this move
    // This move's trap cells in path order, and the line each adds (every trap
    // keeps its own, so a short line never shifts the others).
    std::vector<std::vector<int>> _trapLines;
    std::vector<int> _pathTraps;
    std::vector<engine::Color3B> _breathColors;
    int _breathColorIndex = 0;           // colour of the next pair light
    std::vector<int> _usedBreathColors;  // drawn for this board, in order

    static GameLogic3* create();
    bool init() override;

    void creatSprites(bool keepColours) override;
    void setSpriteProperty(PlaySprite* cell, const Json::Value& level, int index) override;
    void createListenerTouch() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void doCanMove(PlaySprite* cell, int index) override;
    void doActive() override;
    void dotipsFlip(const std::vector<int>& cells, PlaySprite* first) override;
    // What a cell of the move does at the release: a trap runs its lines, a
    // connected cell counts itself. Its flip lands after the delay.
    void doFlip(PlaySprite* first, PlaySprite* cell, bool fromHintList = false) override;
    bool isAllUIBTsEnabeld() override;
    void tipingChangSprite(PlaySprite* a, PlaySprite* b) override;

    void setBreathingColor();
    void doGuide();
    bool isRemoveGuide();
    void addBreathings(bool keepColours);
    // The colour of pair i, as drawn for this board.
    void setBreathColorIndex(bool keepColours, int i);
    // A pulsing light behind the cell; false when it has one already.
    bool createBreathingLight(PlaySprite* cell);
    void setIsDelayFlip(const std::vector<int>& path);
    // The path with the traps' lines added, as the rules played it.
    void doTrapAdjust(std::vector<int>& path);
    void addTrapLines();
    void creatTrapLine(const std::vector<int>& line, PlaySprite* trap);
    void addClipPanelLine(engine::Node* panel, bool isRow, bool towardLow);
    // The exchange: the two cells slide into each other's place.
    void doChgAction(PlaySprite* cell, PlaySprite* partner, bool fromHintList);
    // One flip of the move landing.
    void doBaseFlip(PlaySprite* first, PlaySprite* cell, bool fromHintList, bool now);
    void doConnectFlip(PlaySprite* cell, bool fromHintList);
    void resetSprtePreperty();
    PlaySprite* getOther(int index) const { return cellAt(index); }
    // A rectangle showing its children only inside itself, under node's parent.
    engine::Node* createClipPanel(engine::Node* node, engine::Size size, engine::Vec2 position, engine::Vec2 anchor);

private:
    // The move as the player sees it: at release the swaps slide and the
    // traps shine; after the delay the cells trade places and flip.
    void showMove(bool fromHintList);
    void landMove(PlaySprite* first);

    rules::BreathColours _breathColours;
    std::vector<std::pair<PlaySprite*, PlaySprite*>> _exchanges;  // this move's, in order
    bool _trapLinesShown = false;
};
