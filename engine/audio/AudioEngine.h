#pragma once

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound effects and background music over SDL_mixer. Files are found through the
// search paths. With no audio device (or a file that cannot be read) every call
// still succeeds and stays silent: the game never fails for want of sound. The
// device (and SDL_mixer) opens when the first sound plays; what was preloaded
// before then is loaded at that moment.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    // ---- background music (one at a time) ----
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // 0..1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }

    // ---- effects ----
    void preloadEffect(const std::string& file);
    // Plays an effect and returns its id (never 0). pitch is accepted and ignored (SDL_mixer
    // cannot change it); pan is -1 (left) to 1 (right); gain 0..1 scales the effects volume.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // True while the effect of this id is still sounding.
    bool isEffectPlaying(unsigned id) const;
    void unloadEffect(const std::string& file);
    // 0..1; applies to effects playing now and later.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }

    // True when a device plays the sound (false: silent, but every call works); opens it
    // when it was not yet.
    bool hasDevice();
    // Stops everything and frees the sounds (the device stays open).
    void end();

private:
    AudioEngine() = default;
    Mix_Chunk* chunkFor(const std::string& file);
    Mix_Music* musicFor(const std::string& file);
    int channelOf(unsigned id) const;

    enum class DeviceState { Unknown, Open, Silent };
    DeviceState _device = DeviceState::Unknown;
    std::map<std::string, Mix_Chunk*> _chunks;  // by full path; nullptr: could not load
    std::map<std::string, Mix_Music*> _musics;
    // Preloads asked for before the device opened.
    std::vector<std::string> _waitingEffects, _waitingMusic;
    Mix_Music* _currentMusic = nullptr;
    std::string _currentMusicPath;
    bool _musicPaused = false;
    float _musicVolume = 1.0f, _effectsVolume = 1.0f;
    unsigned _nextId = 1;
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
        float gain;
    };
    std::map<unsigned, Playing> _playing;
};

}  // namespace engine
