// The hint replay (each move of the stored solution drawn for the player to
// trace) and the first-level guides.
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "game/BaseGameLogic.h"
#include "game/BaseGameUI.h"
#include "game/rules/LevelFile.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"

namespace {
constexpr const char* kFirstInGuide = "isFirstInGuide";
constexpr float kTipsCellSeconds = 0.2f;
}  // namespace

void BaseGameLogic::doTips() {
    restart(true);
    _tipsIndex = 0;
    clearCilps();
    if (loadTipsMoves()) doOneTips();
}

bool BaseGameLogic::loadTipsMoves() {
    _tipsMoves.clear();
    const std::string name = BaseFile::getLevelTipsFile(_gameModle, _bigLevel, _smallLevel);
    const std::string path = engine::FileSystem::getInstance()->fullPathForFilename(name);
    const Json::Value hints = path.empty() ? Json::Value(0) : EncryptUtil::loadJsonFile(path, false);
    if (hints == Json::Value(0)) {
        engine::logWarning("Board: hint file %s is missing", name.c_str());
        return false;
    }
    rules::HintRead read = rules::readHints(hints);
    if (!read) {
        engine::logError("Board: hint file %s is refused: %s", name.c_str(), read.error.c_str());
        return false;
    }
    _tipsMoves = std::move(*read.moves);
    return true;
}

void BaseGameLogic::doOneTips() {
    _isCanTouch = false;
    if (_tipsIndex < 0 || _tipsIndex >= static_cast<int>(_tipsMoves.size())) return;
    const std::vector<int> move = _tipsMoves[static_cast<size_t>(_tipsIndex)];
    for (size_t k = 0; k < move.size(); ++k) {
        runAfter(k * kTipsCellSeconds, [this, move, k] {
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
    runAfter(shown, [this] { _isCanTouch = true; });
}

bool BaseGameLogic::doTipsTouchEnd() {
    // With no hint running, or past its last move, any path will do; otherwise cells and order
    // must both match.
    if (!BaseGameUI::_isTipsing || _tipsIndex >= static_cast<int>(_tipsMoves.size())) return true;
    return _touchPath == _tipsMoves[static_cast<size_t>(_tipsIndex)];
}

void BaseGameLogic::doActiveAfter() {
    runAfter(_flipDelay * 1.2f, [this] {
        ++_tipsIndex;
        if (!BaseGameUI::_isTipsing) return;
        if (_tipsIndex < static_cast<int>(_tipsMoves.size())) {
            doOneTips();
        } else {
            BaseGameUI::_isTipsing = false;
        }
    });
}

void BaseGameLogic::setIsFirstInGuide(bool showing) {
    engine::KeyValueStore::getInstance()->setBoolForKey(kFirstInGuide, showing);
}

// Reads false until setIsFirstInGuide has stored a value.
bool BaseGameLogic::isFirstInGuide() { return engine::KeyValueStore::getInstance()->getBoolForKey(kFirstInGuide, false); }
