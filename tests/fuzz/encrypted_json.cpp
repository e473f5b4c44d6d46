// Reading an encrypted JSON file, through the hint store. The first byte
// chooses: even, the rest is plain text the game enciphers first (so the JSON
// grammar is reached); odd, the rest is the file's bytes as they are.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "storage/TipsDateMgr.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string path = EncryptUtil::writablePath(BaseFile::getUserTipsFile());
    if (data[0] % 2 == 0) {
        EncryptUtil::writeToFile(body, path, true);
    } else {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << body;
    }

    EncryptUtil::loadJsonFile(path, true);
    TipsDateMgr tips;
    int count = tips.getTipsCount();
    fuzz_support::check(count >= 0, "the hint count is never negative");
    tips.getVideoTipsNums();
    tips.isGetDownAppGift();
    tips.getConcessionsDate();
    tips.setVideoTipsNums(1);
    fuzz_support::check(TipsDateMgr().getTipsCount() == count, "a save keeps the hint count");
    return 0;
}
