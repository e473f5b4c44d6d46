/*
 * Works out which level follows a won one and updates a mode's progress document to match. The
 * level table answers whether a level exists and what comes after it, while the progress document
 * gives the newest level from its last record. The record count is kept in element 1 under kCount,
 * beside that element's own record once there are two, and both reading and appending go through
 * it. The functions change only the document passed in; saving it is left to the caller.
 */
#include "game/LevelProgress.h"

#include <string>

#include "storage/LevelTable.h"

namespace level_progress {

namespace {
constexpr const char* kCount = "succeedAllLevel";
constexpr int kOpen = 1;
constexpr int kPassed = 2;
}  // namespace

bool hasLevel(const Json::Value& levelNumber, int mode, LevelId level) {
    return level_table::hasLevel(levelNumber, mode, level.big, level.small);
}

std::optional<LevelId> nextLevel(const Json::Value& levelNumber, int mode, LevelId played) {
    if (!hasLevel(levelNumber, mode, played)) return std::nullopt;
    // If chapter 1 has 3 levels, level 2 leads to {1, 3}, while level 3 falls through to {2, 1},
    // provided chapter 2 is in the table.
    if (played.small < level_table::levelCount(levelNumber, mode, played.big))
        return LevelId{played.big, played.small + 1};
    const LevelId first{played.big + 1, 1};
    if (hasLevel(levelNumber, mode, first)) return first;
    return std::nullopt;
}

bool isLastLevel(const Json::Value& levelNumber, int mode, LevelId played) {
    // The table check is needed because nextLevel also gives nothing for a level that does not
    // exist.
    return hasLevel(levelNumber, mode, played) && !nextLevel(levelNumber, mode, played);
}

std::optional<LevelId> newestLevel(const Json::Value& progress) {
    // Records are counted from 1 but stored from 0, so a count of 3 makes element 2 the newest.
    const int count = progress[1][kCount].asInt();
    if (count < 1) return std::nullopt;
    const Json::Value& newest = progress[static_cast<Json::ArrayIndex>(count - 1)];
    return LevelId{newest["bigLevel"].asInt(), newest["smallLevel"].asInt()};
}

// With no record the optional is empty and equals no level, so the answer is false.
bool isNewestLevel(const Json::Value& progress, LevelId played) { return newestLevel(progress) == played; }

bool isAllPassed(const Json::Value& progress, const Json::Value& levelNumber, int mode) {
    const std::optional<LevelId> newest = newestLevel(progress);
    if (!newest || !isLastLevel(levelNumber, mode, *newest)) return false;
    return progress[static_cast<Json::ArrayIndex>(progress[1][kCount].asInt() - 1)]["status"].asInt() == kPassed;
}

void markNewestPassed(Json::Value& progress) {
    // The count must be at least 1: with 0, the index below would wrap to a huge number.
    const int count = progress[1][kCount].asInt();
    progress[static_cast<Json::ArrayIndex>(count - 1)]["status"] = kPassed;
}

void appendWin(Json::Value& progress, LevelId next) {
    // Must come before the count grows, or the new record would be marked instead of the one just
    // won. From a count of 1, element 0 becomes passed, the count becomes 2 and element 1 takes
    // the new open level.
    markNewestPassed(progress);
    const int count = progress[1][kCount].asInt();
    progress[1][kCount] = count + 1;
    // With one record, the new one shares the element that holds the count.
    Json::Value& record = progress[static_cast<Json::ArrayIndex>(count)];
    record["bigLevel"] = next.big;
    record["smallLevel"] = next.small;
    record["status"] = kOpen;
}

bool opensChapter(LevelId next) { return next.small == 1 && next.big != 1; }

}  // namespace level_progress
