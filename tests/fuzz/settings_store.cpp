// The settings store on any text, in memory: every getter answers its default
// or a value of its kind, and what the store writes it reads again.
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
        store->getFloatForKey(key, 1.0f);
        store->getDoubleForKey(key, 2.0);
        store->getStringForKey(key, "default");
    }
    store->setIntegerForKey("lastGameModle", 2);
    // Keys that are no UTF-8 are written as U+FFFD (two may merge), so what is
    // written is read again, not compared with what was read.
    fuzz_support::check(store->readText(store->text(), "again"), "what the store writes is a store");
    fuzz_support::check(store->getIntegerForKey("lastGameModle", 1) == 2, "a value set is kept");
    return 0;
}
