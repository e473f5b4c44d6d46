#include "tools/previews/LevelAutoplay.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "game/board/BaseGameLogic.h"

namespace {
constexpr int kFirstFrame = 60;  // lets the board's entry (fade, zoom) and the buttons finish first
}  // namespace

LevelAutoplay* LevelAutoplay::create(BaseGameLogic* board) { return engine::createAutoreleased<LevelAutoplay>(board); }

bool LevelAutoplay::init(BaseGameLogic* board) {
    if (!Node::init() || !board) return false;
    if (!board->loadTipsMoves()) {
        engine::logError("Autoplay: level %d-%d has no stored solution", BaseGameLogic::_bigLevel,
                         BaseGameLogic::_smallLevel);
        return false;
    }
    _board = board;
    scheduleUpdate();
    return true;
}

void LevelAutoplay::update(float) {
    if (_board->_isResultReady) return;
    if (_fingers.empty()) {
        const bool ready = _board->getCount() >= kFirstFrame && _board->_isCanTouch && !_board->_isTouching;
        if (!ready || _nextMove >= _board->_tipsMoves.size()) return;
        const std::vector<int>& move = _board->_tipsMoves[_nextMove];
        if (_board->isAllUIBTsEnabeld()) {
            // A first-level guide shows: the first tap only puts it away.
            _fingers = {{engine::TouchPhase::Began, move.front()}, {engine::TouchPhase::Ended, move.front()}};
        } else {
            _fingers.push_back({engine::TouchPhase::Began, move.front()});
            for (size_t i = 1; i < move.size(); ++i) _fingers.push_back({engine::TouchPhase::Moved, move[i]});
            _fingers.push_back({engine::TouchPhase::Ended, move.back()});
            ++_nextMove;
        }
    }
    const Finger finger = _fingers.front();
    _fingers.erase(_fingers.begin());
    const PlaySprite* cell = _board->cellAt(finger.cell);
    if (!cell) return;
    engine::Director::getInstance()->queueTouch(finger.phase, 1, _board->convertToWorldSpace(cell->getPosition()));
}
