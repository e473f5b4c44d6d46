#include "storage/BaseFile.h"

#include "engine/io/KeyValueStore.h"
#include "engine/platform/Device.h"
#include "platform/settings/BuildSettings.h"
#include "storage/StringUtil.h"

namespace {

// The spelling is part of the saved data: under another key getLastGameModel would miss the stored
// mode and answer 1.
constexpr const char* kLastGameModel = "lastGameModle";
constexpr const char* kOldMode2Entry = "isOncePlay_2";

// "<prefix>_<chapter>_<level>" for mode 1, "<prefix><mode>_<chapter>_<level>" for the others.
std::string numbered(const std::string& prefix, int mode, int chapter, int level) {
    // Level 5 of chapter 1 with prefix "level" gives "level_1_5" in mode 1 and "level2_1_5" in
    // mode 2.
    std::string name = mode == 1 ? prefix : prefix + std::to_string(mode);
    return name + '_' + std::to_string(chapter) + '_' + std::to_string(level);
}

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

}  // namespace

std::string BaseFile::getSuccessLevelFile(int mode) {
    if (mode == 1) return "succeedLevel";
    return "game" + std::to_string(mode) + "_succeedLevel";
}

std::string BaseFile::getUserTipsFile() { return "tipsfile"; }

std::string BaseFile::getSpriteLevelFile(int mode, int chapter, int level) {
    return numbered("level", mode, chapter, level);
}

std::string BaseFile::getLevelTipsFile(int mode, int chapter, int level) {
    return numbered("tips", mode, chapter, level);
}

std::string BaseFile::getFile(const std::string& name) {
    return engine::Device::getLanguage() == engine::Language::Chinese ? name : name + "_EN";
}

std::string BaseFile::getIsNotInedGameKey(int mode) {
    if (mode == 1) return "isOncePlay";
    // Mode 2's key changed with this version; the previous version's key
    // ("isOncePlay_2") is still read by isNotInedOld2.
    if (mode == 2) return "isOncePlay_22";
    return "isOncePlay_" + std::to_string(mode);
}

std::string BaseFile::getInGameNumsKey() {
    // A new version or channel makes a key not yet written, so its count starts afresh.
    return std::string("In_Game_Nums_") + BuildSettings::kChannel + "_" + BuildSettings::kVersionName;
}

// The flag is stored in the negative, so an absent entry reads as true.
bool BaseFile::getIsNotInedGame(int mode) { return store()->getBoolForKey(getIsNotInedGameKey(mode), true); }

void BaseFile::setIsInedGame(int mode) {
    store()->setBoolForKey(getIsNotInedGameKey(mode), false);
    store()->flush();
}

bool BaseFile::isNotInedOld2() { return store()->getBoolForKey(kOldMode2Entry, true); }

void BaseFile::setLastGameModel(int mode) {
    store()->setIntegerForKey(kLastGameModel, mode);
    store()->flush();
}

int BaseFile::getLastGameModel() { return store()->getIntegerForKey(kLastGameModel, 1); }

void BaseFile::stringReplace(std::string& text, const std::string& from, const std::string& to) {
    StringUtil::stringReplace(text, from, to);
}
