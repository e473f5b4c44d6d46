// The hint store's reader on any bytes, in memory. The first byte chooses:
// even, the rest is plain text the game enciphers first (so the JSON grammar
// is reached); odd, the rest is the file's bytes as they are.
#include <cstddef>
#include <cstdint>
#include <string>

#include "storage/EncryptUtil.h"
#include "storage/TipsDateMgr.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const EncryptUtil::Bytes body(data + 1, data + size);
    const EncryptUtil::Bytes file =
        data[0] % 2 == 0 ? EncryptUtil::encipher(std::string(body.begin(), body.end())) : body;

    // Made once: a new one would read the hint file from disk on every run, and
    // readFileBytes replaces the whole store.
    static TipsDateMgr tips, again;
    tips.readFileBytes(file);
    int count = tips.getTipsCount();
    fuzz_support::check(count >= 0, "the hint count is never negative");
    tips.getVideoTipsNums();
    tips.isGetDownAppGift();
    tips.getConcessionsDate();
    again.readFileBytes(tips.fileBytes());
    fuzz_support::check(again.getTipsCount() == count, "a save keeps the hint count");
    return 0;
}
