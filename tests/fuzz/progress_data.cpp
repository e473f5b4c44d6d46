// The progress-file reader on any bytes, in memory: the JSON reader and the
// check of the whole file that ProgressFile::load applies to what it reads.
// What they let through is usable as the scenes use it.
#include <cstddef>
#include <cstdint>

#include <json/value.h>

#include "engine/io/JsonReader.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "storage/ProgressFile.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProgressChecks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Json::Value table = engine::readJson(progress_checks::kLevelTable, "the table").value_or(Json::Value());
    EncryptUtil::JsonFile file = EncryptUtil::readJsonData(EncryptUtil::Bytes(data, data + size),
                                                           BaseFile::getSuccessLevelFile(progress_checks::kMode));
    if (file.state != EncryptUtil::FileState::Parsed) return 0;
    if (!ProgressFile::problem(file.value, table, progress_checks::kMode).empty()) return 0;
    progress_checks::checkUsable(file.value, table);
    return 0;
}
