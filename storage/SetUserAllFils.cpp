#include "storage/SetUserAllFils.h"

#include "engine/io/KeyValueStore.h"
#include "storage/BaseFile.h"
#include "storage/ProgressFile.h"

namespace {
constexpr const char* kRefreshedOld2 = "isRefreshOldSuccess2";
constexpr int kModes = 5;  // the three played modes and the menu's two promotion pages
}  // namespace

void SetUserAllFils::init() {
    createFiles();
    refreshOldSuccessFile2();
}

void SetUserAllFils::createFiles() {
    for (int mode = 1; mode <= kModes; ++mode) {
        if (BaseFile::getIsNotInedGame(mode)) createSuccessLevelFile(mode);
    }
}

void SetUserAllFils::refreshOldSuccessFile2() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    if (store->getBoolForKey(kRefreshedOld2, false) || BaseFile::isNotInedOld2()) return;
    createSuccessLevelFile(2);
    createSuccessLevelFile(3);
    store->setBoolForKey(kRefreshedOld2, true);
    BaseFile::setLastGameModel(1);
}

void SetUserAllFils::createSuccessLevelFile(int mode) {
    if (mode == 3 && engine::KeyValueStore::getInstance()->getBoolForKey(kRefreshedOld2, false)) return;
    // Reading first keeps a damaged file aside instead of writing over it. A file that
    // already is the fresh one stays as it is: no launch rewrites it for nothing.
    const Json::Value fresh = ProgressFile::fresh();
    if (ProgressFile::load(mode) == fresh) return;
    ProgressFile::save(fresh, mode);
}

void SetUserAllFils::createTipsData() {}
