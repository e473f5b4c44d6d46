#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/platform/LoadedLibrary.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

// The SDL_mixer calls the engine makes. The library is opened when the first sound
// asks for the device; every call below runs only once the device is open.
#define MIXER_CALLS(X)                                                                                          \
    X(Init) X(OpenAudio) X(AllocateChannels) X(VolumeMusic) X(LoadWAV) X(LoadMUS) X(FreeChunk) X(FreeMusic)   \
    X(PlayMusic) X(HaltMusic) X(PauseMusic) X(ResumeMusic) X(RewindMusic) X(PlayingMusic) X(GetChunk)          \
    X(PlayChannel) X(Volume) X(SetPanning) X(HaltChannel) X(Pause) X(Resume) X(Playing)

struct MixerCalls {
#define MIXER_CALL(name) decltype(&::Mix_##name) name = nullptr;
    MIXER_CALLS(MIXER_CALL)
#undef MIXER_CALL
};

MixerCalls g_mixer;

const MixerCalls& mix() { return g_mixer; }

// Binds every call; false (logged) when the library or one of its calls is missing.
bool loadMixer() {
    static LoadedLibrary library({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
    bool bound = library.open();
#define MIXER_BIND(name) bound = bound && library.bind(g_mixer.name, "Mix_" #name);
    MIXER_CALLS(MIXER_BIND)
#undef MIXER_BIND
    return bound;
}

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64; values outside the range are clamped.
int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine* engine = new AudioEngine();
    return engine;
}

bool AudioEngine::hasDevice() {
    if (_device != DeviceState::Unknown) return _device == DeviceState::Open;
    _device = DeviceState::Silent;
    if (!loadMixer()) {
        logWarning("Audio: no SDL_mixer; the game stays silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("Audio: no audio (%s); the game stays silent", SDL_GetError());
        return false;
    }
    mix().Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning("Audio: no audio device (%s); the game stays silent", Mix_GetError());
        return false;
    }
    mix().AllocateChannels(kChannels);
    _device = DeviceState::Open;
    logDebug("Audio: the device is open");
    mix().VolumeMusic(mixVolume(_musicVolume));
    for (const std::string& file : std::exchange(_waitingMusic, {})) musicFor(file);
    for (const std::string& file : std::exchange(_waitingEffects, {})) chunkFor(file);
    return true;
}

Mix_Chunk* AudioEngine::chunkFor(const std::string& file) {
    if (file.empty() || !hasDevice()) return nullptr;
    std::string path = FileSystem::getInstance()->fullPathForFilename(file);
    std::string key = path.empty() ? file : path;
    if (auto it = _chunks.find(key); it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = path.empty() ? nullptr : mix().LoadWAV(path.c_str());
    if (!chunk) logWarning("Audio: cannot load effect %s: %s", file.c_str(), path.empty() ? "not found" : Mix_GetError());
    _chunks[key] = chunk;  // a failure is remembered too, so it is logged once
    return chunk;
}

Mix_Music* AudioEngine::musicFor(const std::string& file) {
    if (file.empty() || !hasDevice()) return nullptr;
    std::string path = FileSystem::getInstance()->fullPathForFilename(file);
    std::string key = path.empty() ? file : path;
    if (auto it = _musics.find(key); it != _musics.end()) return it->second;
    Mix_Music* music = path.empty() ? nullptr : mix().LoadMUS(path.c_str());
    if (!music) logWarning("Audio: cannot load music %s: %s", file.c_str(), path.empty() ? "not found" : Mix_GetError());
    _musics[key] = music;
    return music;
}

// ---- music ----

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (_device == DeviceState::Unknown) _waitingMusic.push_back(file);
    else musicFor(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Mix_Music* music = musicFor(file);
    _currentMusicPath = file;
    _musicPaused = false;
    if (!music) {
        if (_device == DeviceState::Open) mix().HaltMusic();
        _currentMusic = nullptr;
        return;
    }
    _currentMusic = music;
    mix().VolumeMusic(mixVolume(_musicVolume));
    if (mix().PlayMusic(music, loop ? -1 : 1) != 0) logWarning("Audio: cannot play %s: %s", file.c_str(), Mix_GetError());
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    if (_device == DeviceState::Open) mix().HaltMusic();
    _musicPaused = false;
    if (releaseData && _currentMusic) {
        for (auto it = _musics.begin(); it != _musics.end();)
            if (it->second == _currentMusic) {
                mix().FreeMusic(it->second);
                it = _musics.erase(it);
            } else {
                ++it;
            }
    }
    _currentMusic = nullptr;
}

void AudioEngine::pauseBackgroundMusic() {
    if (_device == DeviceState::Open && _currentMusic) mix().PauseMusic();
    if (_currentMusic) _musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic() {
    if (_device == DeviceState::Open && _currentMusic) mix().ResumeMusic();
    _musicPaused = false;
}

void AudioEngine::rewindBackgroundMusic() {
    if (_device == DeviceState::Open && _currentMusic) mix().RewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return _device == DeviceState::Open && _currentMusic && mix().PlayingMusic() && !_musicPaused;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_device == DeviceState::Open) mix().VolumeMusic(mixVolume(_musicVolume));
}

// ---- effects ----

void AudioEngine::preloadEffect(const std::string& file) {
    if (_device == DeviceState::Unknown) _waitingEffects.push_back(file);
    else chunkFor(file);
}

int AudioEngine::channelOf(unsigned id) const {
    auto it = _playing.find(id);
    if (it == _playing.end() || _device != DeviceState::Open) return -1;
    // A channel may have been taken over by a later effect since.
    if (mix().GetChunk(it->second.channel) != it->second.chunk) return -1;
    return it->second.channel;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned id = _nextId++;
    if (_nextId == 0) _nextId = 1;
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return id;
    int channel = mix().PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return id;  // every channel busy: dropped, as a phone would
    // A channel is reused: forget whatever id played on it before.
    std::erase_if(_playing, [&](const auto& entry) { return entry.second.channel == channel; });
    _playing[id] = {channel, chunk, gain};
    mix().Volume(channel, mixVolume(_effectsVolume * gain));
    float p = std::clamp(pan, -1.0f, 1.0f);
    mix().SetPanning(channel, uint8_t(std::lround(255 * std::min(1.0f, 1 - p))),
                   uint8_t(std::lround(255 * std::min(1.0f, 1 + p))));
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) mix().HaltChannel(channel);
    _playing.erase(id);
}

void AudioEngine::pauseEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) mix().Pause(channel);
}

void AudioEngine::resumeEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) mix().Resume(channel);
}

void AudioEngine::stopAllEffects() {
    if (_device == DeviceState::Open) mix().HaltChannel(-1);
    _playing.clear();
}

void AudioEngine::pauseAllEffects() {
    if (_device == DeviceState::Open) mix().Pause(-1);
}

void AudioEngine::resumeAllEffects() {
    if (_device == DeviceState::Open) mix().Resume(-1);
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    int channel = channelOf(id);
    return channel >= 0 && mix().Playing(channel);
}

void AudioEngine::unloadEffect(const std::string& file) {
    std::erase(_waitingEffects, file);
    std::string path = FileSystem::getInstance()->fullPathForFilename(file);
    auto it = _chunks.find(path.empty() ? file : path);
    if (it == _chunks.end()) return;
    if (it->second) {
        for (int c = 0; c < kChannels; ++c)
            if (mix().GetChunk(c) == it->second) mix().HaltChannel(c);
        std::erase_if(_playing, [&](const auto& entry) { return entry.second.chunk == it->second; });
        mix().FreeChunk(it->second);
    }
    _chunks.erase(it);
}

void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [key, playing] : _playing) {
        if (channelOf(key) >= 0) mix().Volume(playing.channel, mixVolume(_effectsVolume * playing.gain));
    }
}

void AudioEngine::end() {
    stopAllEffects();
    stopBackgroundMusic();
    if (_device == DeviceState::Open) {
        for (auto& [path, chunk] : _chunks)
            if (chunk) mix().FreeChunk(chunk);
        for (auto& [path, music] : _musics)
            if (music) mix().FreeMusic(music);
    }
    _chunks.clear();
    _musics.clear();
    _waitingEffects.clear();
    _waitingMusic.clear();
}

}  // namespace engine
