#include "storage/ProgressFile.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "storage/EncryptUtil.h"

namespace {

constexpr const char* kCount = "succeedAllLevel";

bool isRecord(const Json::Value& record) {
    return record.isObject() && record["bigLevel"].isInt() && record["smallLevel"].isInt() &&
           record["status"].isInt();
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
    const Json::Value& counted = progress[1];
    if (!counted.isObject() || !counted[kCount].isInt()) return false;
    int count = counted[kCount].asInt();
    if (count < 0 || Json::ArrayIndex(count) > progress.size()) return false;
    for (Json::ArrayIndex i = 0; i < Json::ArrayIndex(std::max(count, 1)); ++i) {
        if (!isRecord(progress[i])) return false;
    }
    return true;
}

Json::Value ProgressFile::load(const std::string& name) {
    std::string path = EncryptUtil::writablePath(name);
    EncryptUtil::JsonFile file = EncryptUtil::readJsonFile(path, false);
    if (file.state == EncryptUtil::FileState::Missing) return Json::Value(0);
    if (file.state == EncryptUtil::FileState::Parsed && isValid(file.value)) return file.value;
    engine::logWarning("ProgressFile: %s is damaged; it reads as missing", name.c_str());
    engine::FileSystem::keepDamagedCopy(path);
    return Json::Value(0);
}

bool ProgressFile::save(const Json::Value& progress, const std::string& name) {
    return EncryptUtil::writeJsonFileToWritablePath(progress, name, false);
}
