// The settings store on any text, in memory: every getter answers its default
// or a value of its kind, and what the store writes reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/KeyValueStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Keys the game reads, and one that is no key of ours.
const char* const kKeys[] = {"isOncePlay", "lastGameModle", "music_volume", "In_Game_Nums_android_xiaomi_1.5.0",
                             "KEY_KT_INTERSTITIAL_IDX", "", "other"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->readText(std::string(reinterpret_cast<const char*>(data), size), "UserDefault.json");
    for (const char* key : kKeys) {
        store->getBoolForKey(key, true);
        store->getIntegerForKey(key, 1);
        float volume = store->getFloatForKey(key, 1.0f);
        store->getDoubleForKey(key, 2.0);
        store->getStringForKey(key, "default");
        (void)volume;
    }
    store->setIntegerForKey("lastGameModle", 2);
    fuzz_support::check(store->readText(store->text(), "again"), "what the store writes is a store");
    fuzz_support::check(store->getIntegerForKey("lastGameModle", 1) == 2, "a value set is kept");
    // Keys that are no UTF-8 are written as U+FFFD, which may merge two of them:
    // from there on a write reads back the same.
    const std::string written = store->text();
    store->readText(written, "again");
    fuzz_support::check(store->text() == written, "a written store reads back the same");
    return 0;
}
