#include "game/LevelProgress.h"

#include <string>

namespace level_progress {

namespace {
constexpr const char* kCount = "succeedAllLevel";
constexpr int kOpen = 1;
constexpr int kPassed = 2;
}  // namespace

bool hasLevel(const Json::Value& levelNumber, int mode, LevelId level) {
    if (!levelNumber.isObject()) return false;
    const Json::Value& counts = levelNumber["game" + std::to_string(mode)];
    if (!counts.isArray() || counts.empty() || !counts[0].isInt()) return false;
    const int chapters = counts[0].asInt();
    if (level.big < 1 || level.big > chapters || level.big >= static_cast<int>(counts.size())) return false;
    const Json::Value& levels = counts[static_cast<Json::ArrayIndex>(level.big)];
    return levels.isInt() && level.small >= 1 && level.small <= levels.asInt();
}

std::vector<int> levelCounts(const Json::Value& levelNumber, int mode) {
    if (!levelNumber.isObject()) return {};
    const Json::Value& row = levelNumber["game" + std::to_string(mode)];
    if (!row.isArray() || row.empty() || !row[0].isInt()) return {};
    const int chapters = row[0].asInt();
    if (chapters < 0 || chapters >= static_cast<int>(row.size())) return {};
    std::vector<int> counts{chapters};
    for (int c = 1; c <= chapters; ++c) {
        const Json::Value& levels = row[static_cast<Json::ArrayIndex>(c)];
        if (!levels.isInt() || levels.asInt() < 0) return {};
        counts.push_back(levels.asInt());
    }
    return counts;
}

std::optional<LevelId> nextLevel(const Json::Value& levelNumber, int mode, LevelId played) {
    if (!hasLevel(levelNumber, mode, played)) return std::nullopt;
    const int levels = levelNumber["game" + std::to_string(mode)][static_cast<Json::ArrayIndex>(played.big)].asInt();
    if (played.small < levels) return LevelId{played.big, played.small + 1};
    return LevelId{played.big + 1, 1};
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
    progress[1][kCount] = count + 1;
    // With one record, the new one shares the element that holds the count.
    Json::Value& record = progress[static_cast<Json::ArrayIndex>(count)];
    record["bigLevel"] = next.big;
    record["smallLevel"] = next.small;
    record["status"] = kOpen;
}

bool opensChapter(LevelId next) { return next.small == 1 && next.big != 1; }

}  // namespace level_progress
