#include "game/board/LevelProgress.h"

#include <string>

#include "storage/LevelTable.h"
#include "storage/ProgressFile.h"

namespace level_progress {

namespace {
constexpr const char* kCount = "succeedAllLevel";
constexpr int kPassed = 2;
}  // namespace

bool hasLevel(const Json::Value& levelNumber, int mode, LevelId level) {
    return level_table::hasLevel(levelNumber, mode, level.big, level.small);
}

std::optional<LevelId> nextLevel(const Json::Value& levelNumber, int mode, LevelId played) {
    if (!hasLevel(levelNumber, mode, played)) return std::nullopt;
    if (played.small < level_table::levelCount(levelNumber, mode, played.big))
        return LevelId{played.big, played.small + 1};
    const LevelId first{played.big + 1, 1};
    // Past the last chapter comes the mark of the cleared mode.
    if (played.big == level_table::chapterCount(levelNumber, mode) || hasLevel(levelNumber, mode, first))
        return first;
    return std::nullopt;
}

std::optional<LevelId> newestLevel(const Json::Value& progress) {
    const int count = progress[1][kCount].asInt();
    if (count < 1) return std::nullopt;
    const Json::Value& newest = progress[static_cast<Json::ArrayIndex>(count - 1)];
    return LevelId{newest["bigLevel"].asInt(), newest["smallLevel"].asInt()};
}

bool isNewestLevel(const Json::Value& progress, LevelId played) { return newestLevel(progress) == played; }

void appendWin(Json::Value& progress, LevelId next) {
    const int count = progress[1][kCount].asInt();
    progress[static_cast<Json::ArrayIndex>(count - 1)]["status"] = kPassed;
    ProgressFile::appendOpen(progress, next.big, next.small);
}

bool opensChapter(LevelId next) { return next.small == 1 && next.big != 1; }

}  // namespace level_progress
