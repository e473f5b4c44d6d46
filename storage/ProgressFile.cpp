#include "storage/ProgressFile.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "storage/LevelTable.h"

namespace {

constexpr const char* kCount = "succeedAllLevel";
constexpr int kPassed = 2;

bool isRecord(const Json::Value& record) {
    return record.isObject() && record["bigLevel"].isInt() && record["smallLevel"].isInt() &&
           record["status"].isInt();
}

bool isLevel(const Json::Value& record, int chapter, int level) {
    return record["bigLevel"].asInt() == chapter && record["smallLevel"].asInt() == level;
}

// Older versions recorded level 1 of chapter C + 1 after the mode's last level.
bool dropAllClearedMark(Json::Value& progress, const Json::Value& table, int mode) {
    const int count = progress[1][kCount].asInt();
    const int chapters = level_table::chapterCount(table, mode);
    if (count < 2 || chapters < 1) return false;
    const auto newest = static_cast<Json::ArrayIndex>(count - 1);
    if (!isLevel(progress[newest], chapters + 1, 1) ||
        !isLevel(progress[newest - 1], chapters, level_table::levelCount(table, mode, chapters)))
        return false;
    progress[newest - 1]["status"] = kPassed;
    progress[1][kCount] = count - 1;
    if (newest == 1) {
        for (const char* key : {"bigLevel", "smallLevel", "status"}) progress[1].removeMember(key);
    } else {
        progress.removeIndex(newest, nullptr);
    }
    return true;
}

}  // namespace

Json::Value ProgressFile::fresh() {
    Json::Value progress(Json::arrayValue);
    Json::Value& first = progress.append(Json::Value(Json::objectValue));
    first["bigLevel"] = 1;
    first["smallLevel"] = 1;
    first["status"] = 1;
    progress.append(Json::Value(Json::objectValue))[kCount] = 1;
    return progress;
}

bool ProgressFile::isValid(const Json::Value& progress) {
    if (!progress.isArray() || progress.size() < 2) return false;
    for (const Json::Value& element : progress)
        if (!element.isObject()) return false;
    const Json::Value& count = progress[1][kCount];
    if (!count.isInt() || count.asInt() < 1 || Json::ArrayIndex(count.asInt()) > progress.size()) return false;
    for (Json::ArrayIndex i = 0; i < Json::ArrayIndex(count.asInt()); ++i) {
        if (!isRecord(progress[i])) return false;
    }
    return true;
}

std::string ProgressFile::problem(Json::Value& progress, const Json::Value& levelTable, int mode) {
    if (!isValid(progress)) return "not a list of level records with their count";
    if (level_table::chapterCount(levelTable, mode) == 0) return "";
    dropAllClearedMark(progress, levelTable, mode);
    const Json::Value& newest = progress[Json::ArrayIndex(progress[1][kCount].asInt() - 1)];
    const int chapter = newest["bigLevel"].asInt(), level = newest["smallLevel"].asInt();
    if (level_table::hasLevel(levelTable, mode, chapter, level)) return "";
    return "its newest level " + std::to_string(chapter) + "-" + std::to_string(level) + " is not one of mode " +
           std::to_string(mode);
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
