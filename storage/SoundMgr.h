#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "storage/Csv.h"

// The sounds listed in "sound.csv": music or effect, and the shortest time
// between two plays of an effect. Preloads them all when made; also keeps the
// sound, music and vibration switches of the key-value store.
class SoundMgr {
public:
    static constexpr const char* kFileName = "sound.csv";
    // What playEffect returns when it plays nothing.
    static constexpr unsigned kNotPlayed = ~0u;

    struct SoundDef {
        std::string id;           // the sound file
        bool isMusic = false;     // background music rather than an effect
        float interval = 0;       // milliseconds an effect waits before it plays again
        int64_t lastPlay = 0;     // milliseconds since the epoch
    };

    static SoundMgr* getInstance();
    // Reads a table of "ID", "IsMusic" and "Interval" (a later row of an id
    // replaces an earlier one) and preloads every sound.
    explicit SoundMgr(const Csv& table);

    void preloadMusic(const std::string& name);
    void preloadEffect(const std::string& name);
    // Plays an effect once and returns its id; kNotPlayed when sound is off,
    // the name is empty or the effect played less than its interval ago.
    unsigned playEffect(const std::string& name);
    void stopEffect(unsigned id);
    // Plays looping music, when music is on.
    void playMusic(const std::string& name);
    void stopMusic();

    bool isSoundOn();
    bool isMusicOn();
    bool isVibrationOn();
    void soundSwitch();
    void vibrationSwitch();
    // Turns music off (stopping it) or on (playing `name`, when given).
    void musicSwitch(const std::string& name);
    void deviceVibrated();

    const SoundDef* getDef(const std::string& name) const;

private:
    std::map<std::string, SoundDef> _sounds;
    std::map<std::string, unsigned> _preloadedEffects;
};
