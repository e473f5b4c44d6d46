#include "storage/ProgressFile.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "storage/LevelTable.h"

namespace {

constexpr const char* kCount = "succeedAllLevel";
constexpr int kOpen = 1;
constexpr int kPassed = 2;

bool isRecord(const Json::Value& record) {
    return record.isObject() && record["bigLevel"].isInt() && record["smallLevel"].isInt() &&
           record["status"].isInt();
}

bool isLevel(const Json::Value& record, int chapter, int level) {
    return record["bigLevel"].asInt() == chapter && record["smallLevel"].asInt() == level;
}

int levelTotal(const Json::Value& table, int mode) {
    int total = 0;
    for (int c = 1; c <= level_table::chapterCount(table, mode); ++c) total += level_table::levelCount(table, mode, c);
    return total;
}

// The first of the records before the newest that is not solved, or -1.
int firstUnsolved(const Json::Value& progress, int records) {
    for (int i = 0; i < records - 1; ++i)
        if (progress[Json::ArrayIndex(i)]["status"].asInt() != kPassed) return i;
    return -1;
}

std::string levelName(const Json::Value& record) {
    return std::to_string(record["bigLevel"].asInt()) + "-" + std::to_string(record["smallLevel"].asInt());
}

// Builds before this one left the mode's last level solved as the newest record.
void addClearedRecord(Json::Value& progress, const Json::Value& table, int mode) {
    const int count = progress[1][kCount].asInt();
    const int chapters = level_table::chapterCount(table, mode);
    if (count < 1) return;
    const Json::Value& newest = progress[Json::ArrayIndex(count - 1)];
    if (!isLevel(newest, chapters, level_table::levelCount(table, mode, chapters)) ||
        newest["status"].asInt() != kPassed || firstUnsolved(progress, count) >= 0)
        return;
    ProgressFile::appendOpen(progress, chapters + 1, 1);
}

}  // namespace

Json::Value ProgressFile::fresh() {
    Json::Value progress(Json::arrayValue);
    Json::Value& first = progress.append(Json::Value(Json::objectValue));
    first["bigLevel"] = 1;
    first["smallLevel"] = 1;
    first["status"] = kOpen;
    progress.append(Json::Value(Json::objectValue))[kCount] = 1;
    return progress;
}

bool ProgressFile::isValid(const Json::Value& progress) {
    if (!progress.isArray() || progress.size() < 2) return false;
    for (const Json::Value& element : progress)
        if (!element.isObject()) return false;
    const Json::Value& count = progress[1][kCount];
    if (!count.isInt() || count.asInt() < 0 || Json::ArrayIndex(count.asInt()) > progress.size()) return false;
    for (Json::ArrayIndex i = 0; i < Json::ArrayIndex(std::max(count.asInt(), 1)); ++i) {
        if (!isRecord(progress[i])) return false;
    }
    return true;
}

std::string ProgressFile::problem(Json::Value& progress, const Json::Value& levelTable, int mode) {
    if (!isValid(progress)) return "not a list of level records with their count";
    const int chapters = level_table::chapterCount(levelTable, mode);
    if (chapters == 0) return "";
    // A count of 0 becomes 1 at the map's first entry, which makes record 0 the newest.
    const int records = std::max(progress[1][kCount].asInt(), 1);
    const Json::Value& newest = progress[Json::ArrayIndex(records - 1)];
    const bool cleared = isLevel(newest, chapters + 1, 1);
    const int levels = levelTotal(levelTable, mode);
    if (records > levels + (cleared ? 1 : 0)) {
        return "it holds " + std::to_string(records) + " records, more than the " + std::to_string(levels) +
               " levels of mode " + std::to_string(mode) + (cleared ? " and its cleared record" : "");
    }
    if (cleared) {
        if (newest["status"].asInt() != kOpen) return "the record of its cleared mode is not open";
        const int unsolved = firstUnsolved(progress, records);
        if (unsolved < 0) return "";
        return "it has the mode cleared with level " + levelName(progress[Json::ArrayIndex(unsolved)]) +
               " unsolved";
    }
    if (!level_table::hasLevel(levelTable, mode, newest["bigLevel"].asInt(), newest["smallLevel"].asInt()))
        return "its newest level " + levelName(newest) + " is not one of mode " + std::to_string(mode);
    addClearedRecord(progress, levelTable, mode);
    return "";
}

Json::Value ProgressFile::load(int mode) {
    const std::string name = BaseFile::getSuccessLevelFile(mode);
    const std::string path = EncryptUtil::writablePath(name);
    EncryptUtil::JsonFile file = EncryptUtil::readJsonFile(path, false, engine::FileSystem::kSavedFileLimit);
    if (file.state == EncryptUtil::FileState::Missing) return Json::Value(0);
    std::string why = file.state == EncryptUtil::FileState::TooLarge
                          ? engine::FileSystem::readProblem(engine::FileSystem::ReadResult::TooLarge,
                                                            engine::FileSystem::kSavedFileLimit)
                          : "it cannot be read as JSON";
    if (file.state == EncryptUtil::FileState::Parsed) {
        why = problem(file.value, level_table::load(), mode);
        if (why.empty()) return file.value;
    }
    engine::logWarning("ProgressFile: %s is damaged (%s); starting the mode afresh", name.c_str(), why.c_str());
    engine::FileSystem::keepDamagedCopy(path);
    Json::Value progress = fresh();
    save(progress, mode);
    return progress;
}

bool ProgressFile::save(const Json::Value& progress, int mode) {
    return EncryptUtil::writeJsonFileToWritablePath(progress, BaseFile::getSuccessLevelFile(mode), false);
}

void ProgressFile::appendOpen(Json::Value& progress, int chapter, int level) {
    const int count = progress[1][kCount].asInt();
    progress[1][kCount] = count + 1;
    // With one record, the new one shares the element that holds the count.
    Json::Value& record = progress[Json::ArrayIndex(count)];
    record["bigLevel"] = chapter;
    record["smallLevel"] = level;
    record["status"] = kOpen;
}
