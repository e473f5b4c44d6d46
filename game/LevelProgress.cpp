#include "game/LevelProgress.h"

#include <string>

namespace level_progress {

namespace {
constexpr const char* kCount = "succeedAllLevel";
constexpr int kOpen = 1;
constexpr int kPassed = 2;
}  // namespace

std::optional<LevelId> nextLevel(const Json::Value& levelNumber, int mode, LevelId played) {
    if (!levelNumber.isObject()) return std::nullopt;
    const Json::Value& counts = levelNumber["game" + std::to_string(mode)];
    if (!counts.isArray() || counts.empty() || !counts[0].isInt()) return std::nullopt;
    const int chapters = counts[0].asInt();
    if (played.big < 1 || played.big > chapters || played.big >= static_cast<int>(counts.size())) return std::nullopt;
    const Json::Value& levels = counts[static_cast<Json::ArrayIndex>(played.big)];
    if (!levels.isInt() || played.small < 1 || played.small > levels.asInt()) return std::nullopt;
    if (played.small < levels.asInt()) return LevelId{played.big, played.small + 1};
    return LevelId{played.big + 1, 1};
}

bool isNewestLevel(const Json::Value& progress, LevelId played) {
    const int count = progress[1][kCount].asInt();
    if (count < 1) return false;
    const Json::Value& newest = progress[static_cast<Json::ArrayIndex>(count - 1)];
    return newest["bigLevel"].asInt() == played.big && newest["smallLevel"].asInt() == played.small;
}

void appendWin(Json::Value& progress, LevelId next) {
    const int count = progress[1][kCount].asInt();
    progress[static_cast<Json::ArrayIndex>(count - 1)]["status"] = kPassed;
    progress[1][kCount] = count + 1;
    // With one record, the new one shares the element that holds the count.
    Json::Value& record = progress[static_cast<Json::ArrayIndex>(count)];
    record["bigLevel"] = next.big;
    record["smallLevel"] = next.small;
    record["status"] = kOpen;
}

bool opensChapter(LevelId next) { return next.small == 1 && next.big != 1; }

}  // namespace level_progress
