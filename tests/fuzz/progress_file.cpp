// The progress-file reader on any file, through the file system as the game
// reads it (progress_data covers the same reader in memory, faster): what it
// lets through is usable, and a file it refuses is replaced by the fresh one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/io/FileSystem.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "storage/LevelTable.h"
#include "storage/ProgressFile.h"
#include "storage/SetUserAllFils.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProgressChecks.h"

namespace {

std::string path;
Json::Value table;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::setUp();
    engine::FileSystem* files = engine::FileSystem::getInstance();
    files->setResourceRoot(files->getWritablePath());
    engine::FileSystem::writeStringToFile(progress_checks::kLevelTable, files->getWritablePath() + "levelNumber.json");
    table = level_table::load();
    path = EncryptUtil::writablePath(BaseFile::getSuccessLevelFile(progress_checks::kMode));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    engine::FileSystem::writeDataToFile(bytes, path);
    Json::Value progress = ProgressFile::load(progress_checks::kMode);
    if (progress != Json::Value(0)) progress_checks::checkUsable(progress, table);

    engine::FileSystem::writeDataToFile(bytes, path);
    SetUserAllFils().createSuccessLevelFile(progress_checks::kMode);
    fuzz_support::check(ProgressFile::load(progress_checks::kMode) == ProgressFile::fresh(), "a fresh file replaces any other");
    return 0;
}
