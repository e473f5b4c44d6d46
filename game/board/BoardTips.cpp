// The hint replay (each move of the stored solution drawn for the player to
// trace) and the first-level guides.
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "game/board/BaseGameLogic.h"
#include "game/board/LevelFlags.h"
#include "game/rules/LevelFile.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"

namespace {
constexpr const char* kFirstInGuide = "isFirstInGuide";
constexpr float kTipsCellSeconds = 0.2f;
// The replay's own timers, so a replay started again stops what the last one had pending.
constexpr int kTipsStepTag = 0x7195;

void tipsStep(engine::Node* board, float seconds, std::function<void()> fn) {
    if (seconds <= 0) {
        fn();
        return;
    }
    engine::Action* step = engine::Sequence::create(engine::DelayTime::create(seconds),
                                                    engine::CallFunc::create(std::move(fn)));
    step->setTag(kTipsStepTag);
    board->runAction(step);
}

void stopTipsSteps(engine::Node* board) {
    while (board->getActionByTag(kTipsStepTag)) board->stopActionByTag(kTipsStepTag);
}
}  // namespace

bool BaseGameLogic::doTips() {
    // Read and checked first: without a move to show, the board stays as the player has it.
    if (!loadTipsMoves() || !keepPlayableTipsMoves()) return false;
    stopTipsSteps(this);
    restart(true);
    _tipsIndex = 0;
    clearCilps();
    doOneTips();
    return true;
}

bool BaseGameLogic::loadTipsMoves() {
    _tipsMoves.clear();
    const std::string name = BaseFile::getLevelTipsFile(_gameModle, _bigLevel, _smallLevel);
    const Json::Value hints = EncryptUtil::loadJsonResource(name);
    if (hints == Json::Value(0)) {
        engine::logWarning("Board: hint file %s is missing", name.c_str());
        return false;
    }
    rules::HintRead read = rules::readHints(hints);
    if (!read) {
        engine::logError("Board: hint file %s is refused: %s", name.c_str(), read.error.c_str());
        return false;
    }
    if (read.moves->empty()) {
        engine::logWarning("Board: hint file %s holds no move", name.c_str());
        return false;
    }
    _tipsMoves = std::move(*read.moves);
    return true;
}

bool BaseGameLogic::keepPlayableTipsMoves() {
    Json::Value level;
    std::optional<rules::Board> board = readLevelFile(level);
    if (!board) {
        _tipsMoves.clear();
        return false;
    }
    // Each move must play, by the rules, on the board the moves before it leave.
    rules::Game check(std::move(*board));
    for (size_t m = 0; m < _tipsMoves.size(); ++m) {
        if (_tipsMoves[m].size() >= 2 && rules::playPath(check, _tipsMoves[m])) continue;
        engine::logError("Board: hint move %zu of level %d-%d of mode %d does not play on its board; "
                         "the replay ends before it", m, _bigLevel, _smallLevel, _gameModle);
        _tipsMoves.resize(m);
        break;
    }
    return !_tipsMoves.empty();
}

void BaseGameLogic::doOneTips() {
    if (_tipsIndex < 0 || _tipsIndex >= static_cast<int>(_tipsMoves.size())) return;
    _isCanTouch = false;
    const std::vector<int> move = _tipsMoves[static_cast<size_t>(_tipsIndex)];
    for (size_t k = 0; k < move.size(); ++k) {
        tipsStep(this, static_cast<float>(k) * kTipsCellSeconds, [this, move, k] {
            PlaySprite* cell = cellAt(move[k]);
            if (!cell) return;
            if (k > 0) {
                playMoveEffect(cell);
                createLine(cell, cellAt(move[k - 1]));
            }
            chooseEffect(cell);
        });
    }
    const float shown = (static_cast<float>(move.size()) - 1) * kTipsCellSeconds + 0.3f;
    tipsStep(this, shown, [this] { _isCanTouch = true; });
}

bool BaseGameLogic::doTipsTouchEnd() {
    if (!level_flags::tipsing || _tipsIndex >= static_cast<int>(_tipsMoves.size())) return true;
    return _touchPath == _tipsMoves[static_cast<size_t>(_tipsIndex)];
}

void BaseGameLogic::doActiveAfter() {
    tipsStep(this, _flipDelay * 1.2f, [this] {
        ++_tipsIndex;
        if (!level_flags::tipsing) return;
        if (_tipsIndex < static_cast<int>(_tipsMoves.size())) {
            doOneTips();
        } else {
            level_flags::tipsing = false;
        }
    });
}

void BaseGameLogic::setIsFirstInGuide(bool showing) {
    engine::KeyValueStore::getInstance()->setBoolForKey(kFirstInGuide, showing);
}

bool BaseGameLogic::isFirstInGuide() { return engine::KeyValueStore::getInstance()->getBoolForKey(kFirstInGuide, false); }
