// The progress-file readers on any file: what they accept, callers index
// without checks, so a file they let through must never make those reads throw.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include <json/value.h>

#include "storage/EncryptUtil.h"
#include "storage/ProgressFile.h"
#include "storage/SetUserAllFils.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name = "succeedLevel";
    std::string path = EncryptUtil::writablePath(name);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));

    Json::Value progress = ProgressFile::load(name);
    if (progress != Json::Value(0)) {
        fuzz_support::check(ProgressFile::isValid(progress), "load returns valid files only");
        readLikeTheScenes(progress);
        Json::Value again;
        EncryptUtil::parseJson(EncryptUtil::jsonText(progress), again);
        fuzz_support::check(ProgressFile::isValid(again), "a valid file stays valid when written back");
    }

    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
    SetUserAllFils().createSuccessLevelFile(1);
    fuzz_support::check(ProgressFile::load(name) == ProgressFile::fresh(), "a fresh file replaces any other");
    return 0;
}
