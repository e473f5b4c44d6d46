#pragma once

#include "engine/nodes/Sprite.h"

// One board cell: a sprite that carries the cell's state. It holds data only;
// what a press, a drag or a release does to it is decided by the board's rules
// and shown by the board logic layer.
class PlaySprite : public engine::Sprite {
public:
    // A cell with no picture yet; nullptr when the sprite cannot be made.
    static PlaySprite* create();
    // A cell showing the frame first.
    static PlaySprite* create(engine::SpriteFrame* frame);

    // The cell code; setting it changes nothing on screen by itself.
    int getCurrentColor() const { return _currentColor; }
    void setCurrentColor(int code) { _currentColor = code; }
    // Column, 0 at the left.
    int get_X() const { return _x; }
    void set_X(int x) { _x = x; }
    // Row, 0 at the bottom.
    int get_Y() const { return _y; }
    void set_Y(int y) { _y = y; }
    // Three-dimensional flips made since the board was built.
    int getFlopCount() const { return _flopCount; }
    void setFlopCount(int count) { _flopCount = count; }
    // Place in the board's cell list (mode 3).
    int getIndex() const { return _index; }
    void setIndex(int index) { _index = index; }

    // Mode 3: exchange partner.
    bool isHaveExchgOther() const { return _haveExchgOther; }
    void setHaveExchgOther(bool have) { _haveExchgOther = have; }
    int getExchgOtherIndex() const { return _exchgOtherIndex; }
    // Also marks the cell as having a partner when the index names another cell.
    void setExchgOterIndex(int index);
    // Mode 3: trap.
    bool getIsTrap() const { return _isTrap; }
    void setIsTrap(bool trap) { _isTrap = trap; }
    // Mode 3: connected partner.
    bool isHaveConnects() const { return _haveConnects; }
    void setHaveConnects(bool have) { _haveConnects = have; }
    int getConnectIndex() const { return _connectIndex; }
    // Also marks the cell as connected when the index names another cell.
    void setConnectIndex(int index);
    // Mode 3: 1 once the cell's flip was asked for in the current move.
    int getConnectTouchNums() const { return _connectTouchNums; }
    void setConnectTouchNums(int count) { _connectTouchNums = count; }
    // Mode 3: the cell is on the current drag's path.
    bool isSelect() const { return _isSelect; }
    void setSelect(bool select) { _isSelect = select; }
    // Mode 2: a marked cell, which must end in the opposite colour.
    bool isTSprite() const { return _isTSprite; }
    void setIsTSprite(bool marked) { _isTSprite = marked; }

    // Kept with the cell; nothing reads them.
    int getStepNumbers() const { return _stepNumbers; }
    void setStepNumbers(int steps) { _stepNumbers = steps; }
    bool getHaveDirection() const { return _haveDirection; }
    void setHaveDirection(bool have) { _haveDirection = have; }
    int getEdiExchgTouchNum() const { return _ediExchgTouchNum; }
    void setEdiExchgTouchNum(int count) { _ediExchgTouchNum = count; }
    bool isAddBreathing() const { return _isAddBreathing; }
    void setIsAddBreathing(bool breathing) { _isAddBreathing = breathing; }

    // Swaps column, row, index and exchange partner with other (the pictures
    // stay where they are; the caller slides them). Null does nothing.
    void doExchgOther(PlaySprite* other);

private:
    int _currentColor = 0;
    int _x = 0;
    int _y = 0;
    int _flopCount = 0;
    int _index = 0;
    bool _haveExchgOther = false;
    int _exchgOtherIndex = 0;
    bool _isTrap = false;
    bool _haveConnects = false;
    int _connectIndex = 0;
    int _connectTouchNums = 0;
    bool _isSelect = false;
    bool _isTSprite = false;
    int _stepNumbers = 0;
    bool _haveDirection = false;
    int _ediExchgTouchNum = 0;
    bool _isAddBreathing = false;
};
