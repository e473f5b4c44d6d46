// A won level: the progress file and the levels handed to the select scene.
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "game/BaseGameLogic.h"
#include "game/LevelProgress.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "storage/ProgressFile.h"

namespace {
constexpr const char* kLevelNumberFile = "levelNumber.json";
}  // namespace

void BaseGameLogic::saveBigLevel() {
    const std::string name = BaseFile::getSuccessLevelFile(_gameModle);
    Json::Value progress = ProgressFile::load(name);
    if (progress == Json::Value(0)) {
        engine::logWarning("Board: no readable progress file %s; starting from the fresh one", name.c_str());
        progress = ProgressFile::fresh();
    }
    const level_progress::LevelId played{_bigLevel, _smallLevel};
    // Only the newest open level opens another; replays change nothing.
    if (!level_progress::isNewestLevel(progress, played)) return;
    if (!createNextLevelName()) {
        engine::logError("Board: %s has no level after %d-%d of mode %d; progress left as it is", kLevelNumberFile,
                         played.big, played.small, _gameModle);
        return;
    }
    const level_progress::LevelId next{_nextBigLevel, _nextSmallLevel};
    _isPassNewLevel = true;
    _isPassBigLevel = level_progress::opensChapter(next);
    level_progress::appendWin(progress, next);
    if (!ProgressFile::save(progress, name)) engine::logError("Board: could not write %s", name.c_str());
}

bool BaseGameLogic::createNextLevelName() {
    const std::string path = engine::FileSystem::getInstance()->fullPathForFilename(kLevelNumberFile);
    const Json::Value table = path.empty() ? Json::Value(0) : EncryptUtil::loadJsonFile(path, false);
    const std::optional<level_progress::LevelId> next =
        level_progress::nextLevel(table, _gameModle, {_bigLevel, _smallLevel});
    if (!next) return false;
    _nextBigLevel = next->big;
    _nextSmallLevel = next->small;
    return true;
}
