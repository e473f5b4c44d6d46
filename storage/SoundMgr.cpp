/*
 * Turns the table's rows into a map of sounds and passes requests on to the audio engine once the
 * switches allow them. The switches live in the key-value store and are read afresh at each query;
 * the last play times live only in the map and start at 0 in each run.
 */
#include "storage/SoundMgr.h"

#include <sys/time.h>

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/io/KeyValueStore.h"
#include "storage/EncryptUtil.h"
#include "storage/TableRecords.h"

namespace {

constexpr const char* kSoundOn = "IS_SOUND_ON";
constexpr const char* kMusicOn = "IS_MUSIC_ON";
constexpr const char* kVibrationOn = "IS_VIBRATION_ON";

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

int64_t nowMilliseconds() {
    // Wall-clock time: 12 seconds and 345678 microseconds give 12345.
    timeval now;
    gettimeofday(&now, nullptr);
    return int64_t(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

void toggle(const char* key) {
    // A switch that was never stored reads as on, so its first toggle stores false.
    store()->setBoolForKey(key, !store()->getBoolForKey(key, true));
    store()->flush();
}

}  // namespace

SoundMgr* SoundMgr::getInstance() {
    static SoundMgr* instance = new SoundMgr(EncryptUtil::loadCSVFileFromSource(kFileName, false));
    return instance;
}

SoundMgr::SoundMgr(const Csv& table) {
    forEachRecord(table, kFileName, {"ID", "IsMusic", "Interval"}, [&](const Row& row) {
        SoundDef def;
        def.id = row["ID"];
        // Numbers that do not parse read as 0, as they always have.
        def.isMusic = std::strtol(row["IsMusic"].c_str(), nullptr, 10) != 0;
        def.interval = std::strtof(row["Interval"].c_str(), nullptr);
        _sounds[def.id] = def;
        // Leaves only this row's callback; the walk goes on with the next row.
        if (def.id.empty()) return;
        if (def.isMusic) preloadMusic(def.id);
        else preloadEffect(def.id);
    });
}

void SoundMgr::preloadMusic(const std::string& name) {
    if (!name.empty()) audio()->preloadBackgroundMusic(name);
}

void SoundMgr::preloadEffect(const std::string& name) {
    if (name.empty()) return;
    audio()->preloadEffect(name);
    _preloadedEffects[name] = 0;
}

unsigned SoundMgr::playEffect(const std::string& name) {
    int64_t now = nowMilliseconds();
    // A listed sound is left as it is. An unlisted name is added with interval 0, so it has no
    // wait of its own, and getDef finds it from then on.
    SoundDef& def = _sounds.try_emplace(name, SoundDef{name}).first->second;
    // With an interval of 200, a call 150 ms after the last play is refused and one after 200 ms
    // plays. A refused call leaves lastPlay alone, so repeated calls do not push the next play
    // further off.
    if (float(now - def.lastPlay) < def.interval || !isSoundOn() || name.empty()) return kNotPlayed;
    def.lastPlay = now;
    return audio()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

void SoundMgr::stopEffect(unsigned id) { audio()->stopEffect(id); }

void SoundMgr::playMusic(const std::string& name) {
    // Tested before the stop, so an empty name leaves the current music playing.
    if (!isMusicOn() || name.empty()) return;
    audio()->stopBackgroundMusic();
    audio()->playBackgroundMusic(name, true);
}

void SoundMgr::stopMusic() { audio()->stopBackgroundMusic(); }

bool SoundMgr::isSoundOn() { return store()->getBoolForKey(kSoundOn, true); }
bool SoundMgr::isMusicOn() { return store()->getBoolForKey(kMusicOn, true); }
bool SoundMgr::isVibrationOn() { return store()->getBoolForKey(kVibrationOn, true); }

void SoundMgr::soundSwitch() { toggle(kSoundOn); }
void SoundMgr::vibrationSwitch() { toggle(kVibrationOn); }

void SoundMgr::musicSwitch(const std::string& name) {
    // Flipped first, so the test below sees the new state.
    toggle(kMusicOn);
    if (!isMusicOn()) {
        stopMusic();
        return;
    }
    playMusic(name);
}

void SoundMgr::deviceVibrated() {}

const SoundMgr::SoundDef* SoundMgr::getDef(const std::string& name) const {
    auto it = _sounds.find(name);
    // The pointer stays good while sounds are added, since a map does not move its entries.
    return it == _sounds.end() ? nullptr : &it->second;
}
