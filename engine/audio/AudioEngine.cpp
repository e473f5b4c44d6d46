/*
 * Plays music and effects through SDL_mixer, opening the device at the first call that needs it.
 * chunkFor() and musicFor() load files on demand and cache them by path, and the play calls work
 * from those caches. An effect is known to callers by an id, which _playing ties to a mixer
 * channel; channelOf() checks that tie before a channel is touched. Volumes are kept even without
 * a device.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {
namespace {

// The number of effects that can sound at once; unloadEffect() also walks this many channels.
constexpr int kChannels = 32;

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64; values outside the range are clamped.
int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine* engine = new AudioEngine();
    return engine;
}

bool AudioEngine::hasDevice() {
    if (_device != DeviceState::Unknown) return _device == DeviceState::Open;
    // Set before the attempts, so a failure at either step leaves the state Silent and later calls
    // do not try again.
    _device = DeviceState::Silent;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("Audio: no audio (%s); the game stays silent", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning("Audio: no audio device (%s); the game stays silent", Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(kChannels);
    _device = DeviceState::Open;
    // The volume may have been set before the device was open, when it could only be stored.
    Mix_VolumeMusic(mixVolume(_musicVolume));
    return true;
}

Mix_Chunk* AudioEngine::chunkFor(const std::string& file) {
    if (file.empty() || !hasDevice()) return nullptr;
    std::string path = FileSystem::getInstance()->fullPathForFilename(file);
    // The full path lets different names for one file share a chunk. A file that was not found is
    // kept under the name given.
    std::string key = path.empty() ? file : path;
    if (auto it = _chunks.find(key); it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!chunk) logWarning("Audio: cannot load effect %s: %s", file.c_str(), path.empty() ? "not found" : Mix_GetError());
    _chunks[key] = chunk;  // a failure is remembered too, so it is logged once
    return chunk;
}

Mix_Music* AudioEngine::musicFor(const std::string& file) {
    if (file.empty() || !hasDevice()) return nullptr;
    std::string path = FileSystem::getInstance()->fullPathForFilename(file);
    std::string key = path.empty() ? file : path;
    if (auto it = _musics.find(key); it != _musics.end()) return it->second;
    Mix_Music* music = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (!music) logWarning("Audio: cannot load music %s: %s", file.c_str(), path.empty() ? "not found" : Mix_GetError());
    _musics[key] = music;
    return music;
}

// ---- music ----

void AudioEngine::preloadBackgroundMusic(const std::string& file) { musicFor(file); }

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Mix_Music* music = musicFor(file);
    // The old music is given up even when the new file cannot be loaded: it is halted below and
    // nothing is current.
    _currentMusicPath = file;
    _musicPaused = false;
    if (!music) {
        if (_device == DeviceState::Open) Mix_HaltMusic();
        _currentMusic = nullptr;
        return;
    }
    _currentMusic = music;
    Mix_VolumeMusic(mixVolume(_musicVolume));
    // Mix_PlayMusic counts plays, so 1 is once, while Mix_PlayChannel in playEffect() counts
    // repeats, so there 0 is once. In both, -1 loops without end.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) logWarning("Audio: cannot play %s: %s", file.c_str(), Mix_GetError());
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    if (_device == DeviceState::Open) Mix_HaltMusic();
    _musicPaused = false;
    if (releaseData && _currentMusic) {
        for (auto it = _musics.begin(); it != _musics.end();)
            if (it->second == _currentMusic) {
                Mix_FreeMusic(it->second);
                // The cache entry must go along with the data, or musicFor() would hand out the
                // freed pointer.
                it = _musics.erase(it);
            } else {
                ++it;
            }
    }
    _currentMusic = nullptr;
}

void AudioEngine::pauseBackgroundMusic() {
    if (_device == DeviceState::Open && _currentMusic) Mix_PauseMusic();
    if (_currentMusic) _musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic() {
    if (_device == DeviceState::Open && _currentMusic) Mix_ResumeMusic();
    _musicPaused = false;
}

void AudioEngine::rewindBackgroundMusic() {
    if (_device == DeviceState::Open && _currentMusic) Mix_RewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic() stays true while music is paused, hence the separate flag.
    return _device == DeviceState::Open && _currentMusic && Mix_PlayingMusic() && !_musicPaused;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_device == DeviceState::Open) Mix_VolumeMusic(mixVolume(_musicVolume));
}

// ---- effects ----

void AudioEngine::preloadEffect(const std::string& file) { chunkFor(file); }

// Gives the channel an id plays on, or -1 if the id is unknown or the channel now holds another
// chunk. A finished effect can still have its channel, so isEffectPlaying() asks the mixer as
// well.
int AudioEngine::channelOf(unsigned id) const {
    auto it = _playing.find(id);
    if (it == _playing.end() || _device != DeviceState::Open) return -1;
    // A channel may have been taken over by a later effect since.
    if (Mix_GetChunk(it->second.channel) != it->second.chunk) return -1;
    return it->second.channel;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned id = _nextId++;
    // 0 is skipped when the counter wraps round, as no effect may have that id.
    if (_nextId == 0) _nextId = 1;
    Mix_Chunk* chunk = chunkFor(file);
    // The id is valid but not in _playing, so later calls with it do nothing.
    if (!chunk) return id;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return id;  // every channel busy: dropped, as a phone would
    // A channel is reused: forget whatever id played on it before.
    std::erase_if(_playing, [&](const auto& entry) { return entry.second.channel == channel; });
    // With the older entry gone, there is at most one id for a channel. The gain is kept so that
    // setEffectsVolume() can work out the volume again.
    _playing[id] = {channel, chunk, gain};
    // A channel keeps its last volume, so it is set for each effect: 0.5 * gain 0.5 gives 32 of
    // 128.
    Mix_Volume(channel, mixVolume(_effectsVolume * gain));
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: 0 gives 255 and 255, 0.5 gives 128 left and 255 right, -1
    // gives 255 and 0.
    Mix_SetPanning(channel, uint8_t(std::lround(255 * std::min(1.0f, 1 - p))),
                   uint8_t(std::lround(255 * std::min(1.0f, 1 + p))));
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
    _playing.erase(id);
}

void AudioEngine::pauseEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
}

void AudioEngine::resumeEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
}

void AudioEngine::stopAllEffects() {
    if (_device == DeviceState::Open) Mix_HaltChannel(-1);
    _playing.clear();
}

void AudioEngine::pauseAllEffects() {
    if (_device == DeviceState::Open) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects() {
    if (_device == DeviceState::Open) Mix_Resume(-1);
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    int channel = channelOf(id);
    return channel >= 0 && Mix_Playing(channel);
}

// Also forgets a remembered failure, so the next use tries to load the file again.
void AudioEngine::unloadEffect(const std::string& file) {
    std::string path = FileSystem::getInstance()->fullPathForFilename(file);
    auto it = _chunks.find(path.empty() ? file : path);
    if (it == _chunks.end()) return;
    if (it->second) {
        for (int c = 0; c < kChannels; ++c)
            if (Mix_GetChunk(c) == it->second) Mix_HaltChannel(c);
        // Drops the ids too, so that no entry in _playing still points to the freed chunk.
        std::erase_if(_playing, [&](const auto& entry) { return entry.second.chunk == it->second; });
        Mix_FreeChunk(it->second);
    }
    _chunks.erase(it);
}

void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [key, playing] : _playing) {
        // An id whose channel was taken over is passed by, or its gain would be applied to another
        // effect.
        if (channelOf(key) >= 0) Mix_Volume(playing.channel, mixVolume(_effectsVolume * playing.gain));
    }
}

// Playback stops before the data is freed. The ids are not reset and the device state stays, so a
// later play call simply loads its file again.
void AudioEngine::end() {
    stopAllEffects();
    stopBackgroundMusic();
    if (_device == DeviceState::Open) {
        for (auto& [path, chunk] : _chunks)
            if (chunk) Mix_FreeChunk(chunk);
        for (auto& [path, music] : _musics)
            if (music) Mix_FreeMusic(music);
    }
    _chunks.clear();
    _musics.clear();
}

}  // namespace engine
