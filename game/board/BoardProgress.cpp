// A won level: the progress file and the levels handed to the select scene.
#include "engine/core/Log.h"
#include "game/board/BaseGameLogic.h"
#include "game/board/LevelProgress.h"
#include "storage/LevelTable.h"
#include "storage/ProgressFile.h"

void BaseGameLogic::saveBigLevel() {
    Json::Value progress = ProgressFile::load(_gameModle);
    if (progress == Json::Value(0)) {
        engine::logWarning("Board: no progress file for mode %d; starting from the fresh one", _gameModle);
        progress = ProgressFile::fresh();
    }
    const level_progress::LevelId played{_bigLevel, _smallLevel};
    // Only the newest open level opens another; replays change nothing.
    if (!level_progress::isNewestLevel(progress, played)) return;
    if (!createNextLevelName()) {
        engine::logError("Board: levelNumber.json has no level after %d-%d of mode %d; progress left as it is",
                         played.big, played.small, _gameModle);
        return;
    }
    // After the mode's last level the next one is the cleared mode's record.
    const level_progress::LevelId next{_nextBigLevel, _nextSmallLevel};
    _isPassNewLevel = true;
    _isPassBigLevel = level_progress::opensChapter(next);
    level_progress::appendWin(progress, next);
    if (!ProgressFile::save(progress, _gameModle))
        engine::logError("Board: could not write the progress of mode %d", _gameModle);
}

bool BaseGameLogic::createNextLevelName() {
    const std::optional<level_progress::LevelId> next =
        level_progress::nextLevel(level_table::load(), _gameModle, {_bigLevel, _smallLevel});
    if (!next) return false;
    _nextBigLevel = next->big;
    _nextSmallLevel = next->small;
    return true;
}
