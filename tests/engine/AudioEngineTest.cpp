/*
 * Drives the shared audio engine with short silent WAV files written to the test's own folder,
 * checking effect ids, playing states and volumes. Checks that something really plays run only
 * when hasDevice() is true, so the tests also hold on a machine without sound. The engine is a
 * single instance that outlives a test, so tear-down ends it.
 */
#include "engine/audio/AudioEngine.h"

#include <cstdlib>
#include <cstring>

#include "engine/io/FileSystem.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

using engine::AudioEngine;

namespace {

// A short mono WAV of silence.
void writeWav(const std::string& path, int samples) {
    // The header takes 44 bytes and each 16-bit sample two; the zero fill is the silence.
    std::vector<uint8_t> wav(44 + size_t(samples) * 2, 0);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&wav[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&wav[at], &v, 2); };
    std::memcpy(&wav[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 22050 samples make 44144 bytes, and 44136 is
    // written.
    put32(4, uint32_t(wav.size() - 8));
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 22050);
    // Bytes per second: 22050 samples of 2 bytes each.
    put32(28, 44100);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&wav[36], "data", 4);
    put32(40, uint32_t(samples * 2));
    engine::FileSystem::writeDataToFile(wav, path);
}

class AudioEngineTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        AudioEngine::getInstance()->end();
        EngineTest::TearDown();
    }
};

TEST_F(AudioEngineTest, EffectsPlayStopAndKeepTheirIds) {
    std::string blip = tempDir() + "blip.wav";
    writeWav(blip, 22050);  // one second
    AudioEngine* audio = AudioEngine::getInstance();
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::string(driver) == "dummy") {
        EXPECT_TRUE(audio->hasDevice()) << "SDL's dummy driver opens";
    }
    audio->preloadEffect(blip);
    unsigned a = audio->playEffect(blip, false, 1.0f, -0.5f, 0.8f);
    unsigned b = audio->playEffect(blip, true);
    // Ids are handed out even without a device, so these checks stand outside the condition.
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    if (audio->hasDevice()) {
        EXPECT_TRUE(audio->isEffectPlaying(a));
        audio->stopEffect(a);
        EXPECT_FALSE(audio->isEffectPlaying(a));
        // Stopping goes by id, not by file: b plays the same file and must go on. It loops, so it
        // cannot have run out.
        EXPECT_TRUE(audio->isEffectPlaying(b));
    }
    audio->setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.25f);
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(b));
    // The volume belongs to the shared engine, so it is put back for later tests.
    audio->setEffectsVolume(1.0f);
}

TEST_F(AudioEngineTest, MusicPausesResumesAndStops) {
    std::string tune = tempDir() + "tune.wav";
    writeWav(tune, 22050 * 3);
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic(tune, true);
    if (audio->hasDevice()) {
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    }
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    if (audio->hasDevice()) {
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    }
    // Asking for 2.0 is held to the top of the range, 1.0.
    audio->setBackgroundMusicVolume(2.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MissingFilesAreSilentNotFatal) {
    engine::setLogQuiet(true);
    AudioEngine* audio = AudioEngine::getInstance();
    unsigned id = audio->playEffect("no/such/effect.mp3");
    // A missing file still yields a non-zero id that can be asked about and stopped.
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(audio->isEffectPlaying(id));
    audio->stopEffect(id);
    audio->playBackgroundMusic("no/such/music.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    engine::setLogQuiet(false);
}

}  // namespace
