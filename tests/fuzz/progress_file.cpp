// The progress-file reader on any file, through the file system as the game
// reads it (the one target that does): what it lets through, the scenes index
// without checks and a win extends, so that must never throw, and a file it
// refuses is replaced by the fresh one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include <json/value.h>

#include "engine/io/FileSystem.h"
#include "engine/io/JsonReader.h"
#include "game/LevelProgress.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "storage/LevelTable.h"
#include "storage/ProgressFile.h"
#include "storage/SetUserAllFils.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr int kMode = 1;
// Three chapters of five levels.
const char* const kLevelTable = R"({"game1": [3, 5, 5, 5]})";

// The reads the level and select scenes make of a progress file.
void readLikeTheScenes(const Json::Value& progress) {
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
void winTheNewest(Json::Value progress, const Json::Value& table) {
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

std::string path;
Json::Value table;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::setUp();
    engine::FileSystem* files = engine::FileSystem::getInstance();
    files->setResourceRoot(files->getWritablePath());
    engine::FileSystem::writeStringToFile(kLevelTable, files->getWritablePath() + "levelNumber.json");
    table = level_table::load();
    path = EncryptUtil::writablePath(BaseFile::getSuccessLevelFile(kMode));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    engine::FileSystem::writeDataToFile(bytes, path);
    Json::Value progress = ProgressFile::load(kMode);
    if (progress != Json::Value(0)) {
        fuzz_support::check(ProgressFile::problem(progress, table, kMode).empty(), "load returns usable files only");
        readLikeTheScenes(progress);
        winTheNewest(progress, table);
        Json::Value again = engine::readJson(EncryptUtil::jsonText(progress), "again").value_or(Json::Value());
        fuzz_support::check(ProgressFile::isValid(again), "a valid file stays valid when written back");
    }

    engine::FileSystem::writeDataToFile(bytes, path);
    SetUserAllFils().createSuccessLevelFile(kMode);
    fuzz_support::check(ProgressFile::load(kMode) == ProgressFile::fresh(), "a fresh file replaces any other");
    return 0;
}
