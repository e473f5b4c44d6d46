#pragma once

#include <algorithm>
#include <string>

#include <json/value.h>

#include "engine/io/JsonReader.h"
#include "game/board/LevelProgress.h"
#include "storage/EncryptUtil.h"
#include "storage/LevelTable.h"
#include "storage/ProgressFile.h"
#include "tests/fuzz/FuzzSupport.h"

// What the progress-file targets check of a file the reader lets through: the
// scenes index it without checks and a win extends it, so that must never
// throw, and what is written back reads again.
namespace progress_checks {

constexpr int kMode = 1;
// Three chapters of five levels.
inline const char* const kLevelTable = R"({"game1": [3, 5, 5, 5]})";

// The reads the level and select scenes make of a progress file.
inline void readLikeTheScenes(const Json::Value& progress) {
    int count = progress[1]["succeedAllLevel"].asInt();
    for (int i = 0; i < std::max(count, 1); ++i) {
        const Json::Value& record = progress[i];
        record["bigLevel"].asInt();
        record["smallLevel"].asInt();
        record["status"].asInt();
    }
}

// A win of the newest level, as the board saves it, once the select scene has
// raised a count of 0 to 1. The cleared mode's record is never played.
inline void winTheNewest(Json::Value progress, const Json::Value& table) {
    if (progress[1]["succeedAllLevel"].asInt() == 0) progress[1]["succeedAllLevel"] = 1;
    const auto newest = level_progress::newestLevel(progress);
    fuzz_support::check(newest.has_value(), "a valid file has a newest level");
    if (const auto next = level_progress::nextLevel(table, kMode, *newest)) {
        level_progress::appendWin(progress, *next);
    } else {
        const level_progress::LevelId cleared{level_table::chapterCount(table, kMode) + 1, 1};
        fuzz_support::check(*newest == cleared, "the newest record is a level of the table or the cleared mode's");
    }
    fuzz_support::check(ProgressFile::isValid(progress), "a win keeps the file valid");
}

inline void checkUsable(Json::Value progress, const Json::Value& table) {
    fuzz_support::check(ProgressFile::problem(progress, table, kMode).empty(), "the reader lets usable files through only");
    readLikeTheScenes(progress);
    winTheNewest(progress, table);
    Json::Value again = engine::readJson(EncryptUtil::jsonText(progress), "again").value_or(Json::Value());
    fuzz_support::check(ProgressFile::isValid(again), "a valid file stays valid when written back");
}

}  // namespace progress_checks
