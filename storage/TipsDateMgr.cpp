#include "storage/TipsDateMgr.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"

namespace {

constexpr const char* kTips = "tipsKey";
constexpr const char* kVideoTips = "VedioTipsNums";
constexpr const char* kAppGift = "download_app_gift";
constexpr const char* kConcessionsDate = "concessionsDate";
constexpr int kStartingTips = 3;
constexpr const char* kTipsSound = "tips.mp3";

// Warns about a known member the file holds with the wrong type; its default applies.
void checkType(const Json::Value& root, const char* name, bool (Json::Value::*isType)() const) {
    // find needs an object or null here, which readFileBytes has made sure of before it calls
    // this.
    const Json::Value* member = root.find(name, name + std::char_traits<char>::length(name));
    if (member && !(member->*isType)()) {
        engine::logWarning("TipsDateMgr: \"%s\" has the wrong type; it reads as absent", name);
    }
}

}  // namespace

TipsDateMgr* TipsDateMgr::getInstance() {
    static TipsDateMgr* instance = new TipsDateMgr();
    return instance;
}

TipsDateMgr::TipsDateMgr() { refreshRoot(); }

void TipsDateMgr::refreshRoot() {
    _root = Json::Value();
    const std::string path = EncryptUtil::writablePath(BaseFile::getUserTipsFile());
    EncryptUtil::Bytes bytes;
    std::string problem;
    if (!engine::FileSystem::readSavedFile(path, bytes, problem)) return;
    if (problem.empty() && readFileBytes(bytes)) return;
    const std::string why = problem.empty() ? "" : " (" + problem + ")";
    engine::logWarning("TipsDateMgr: %s is damaged%s; starting with an empty store", path.c_str(), why.c_str());
    engine::FileSystem::keepDamagedCopy(path);
}

bool TipsDateMgr::readFileBytes(const std::vector<uint8_t>& bytes) {
    // Cleared first, so a failed read leaves an empty store and not the former one.
    _root = Json::Value();
    std::optional<EncryptUtil::Bytes> text = EncryptUtil::decipherFile(bytes);
    if (!text) return false;
    EncryptUtil::JsonFile file = EncryptUtil::readJsonData(*text, BaseFile::getUserTipsFile());
    if (file.state != EncryptUtil::FileState::Parsed || !file.value.isObject()) return false;
    _root = std::move(file.value);
    // A wrong type is only logged and does not fail the read, so the other members are kept.
    checkType(_root, kTips, &Json::Value::isInt);
    checkType(_root, kVideoTips, &Json::Value::isInt);
    checkType(_root, kAppGift, &Json::Value::isBool);
    checkType(_root, kConcessionsDate, &Json::Value::isInt);
    return true;
}

std::vector<uint8_t> TipsDateMgr::fileBytes() const { return EncryptUtil::encipher(EncryptUtil::jsonText(_root)); }

int TipsDateMgr::intMember(const char* name, int absent) const {
    // The const lookup gives null for an absent name; the other one would add a null member to the
    // store.
    const Json::Value& member = std::as_const(_root)[name];
    // isInt is also false for a number outside the int range, which then reads as the default.
    return member.isInt() ? member.asInt() : absent;
}

void TipsDateMgr::setMember(const char* name, const Json::Value& value) {
    // A null store becomes an object with this first assignment, so the save below writes it.
    _root[name] = value;
    saveTipsRootToFile();
}

int TipsDateMgr::getTipsCount() {
    // A negative count from the file is set to 0 and saved. An absent one reads as 3 and is not
    // written.
    if (intMember(kTips, kStartingTips) < 0) setTipsCount(0);
    return intMember(kTips, kStartingTips);
}

void TipsDateMgr::setTipsCount(int n) { setMember(kTips, std::max(n, 0)); }

void TipsDateMgr::addTips(int n) {
    engine::AudioEngine::getInstance()->playEffect(kTipsSound, false, 1.0f, 0.0f, 1.0f);
    // Added in 64 bits because two ints can overflow: 2147483647 and 5 end as 2147483647. A sum
    // below zero, as from 2 and -5, becomes 0 in setTipsCount.
    int64_t sum = int64_t(getTipsCount()) + n;
    setTipsCount(int(std::clamp<int64_t>(sum, INT_MIN, INT_MAX)));
}

int TipsDateMgr::getVideoTipsNums() { return intMember(kVideoTips, 0); }

void TipsDateMgr::setVideoTipsNums(int n) { setMember(kVideoTips, n); }

bool TipsDateMgr::isGetDownAppGift() {
    // Only a stored true counts; an absent member or a number such as 1 reads as false.
    const Json::Value& member = std::as_const(_root)[kAppGift];
    return member.isBool() && member.asBool();
}

void TipsDateMgr::getDownAppGift() { setMember(kAppGift, true); }

int TipsDateMgr::getConcessionsDate() { return intMember(kConcessionsDate, 0); }

void TipsDateMgr::setConcessionsDate(int day) { setMember(kConcessionsDate, day); }

void TipsDateMgr::saveTipsRootToFile() {
    // Null means that nothing was read or set, so no file is made for it.
    if (_root.isNull()) return;
    engine::FileSystem::writeDataToFile(fileBytes(), EncryptUtil::writablePath(BaseFile::getUserTipsFile()));
}
