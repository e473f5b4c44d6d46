/*
 * Checks SoundMgr against silent sound files written to a temporary folder and a small table
 * parsed in memory. A test builds its own SoundMgr from that table, but the audio engine, file
 * system and key-value store behind it are shared by the whole process, so the fixture sets them
 * up and undoes them around the test. Ids and switches are checked on every machine, while checks
 * that something is audibly playing run only where an audio device exists.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "storage/Csv.h"
#include "storage/SoundMgr.h"
#include "storage/TipsDateMgr.h"
#include "tests/storage/StorageFixture.h"
#include "tests/support/SoundFiles.h"

namespace {

using engine::AudioEngine;

class SoundMgrTest : public storage_test::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        for (const char* name : {"blip.wav", "slow.wav", "tune.wav", "tips.mp3"}) {
            testing_support::writeSilentWav(tempDir() + name, 22050 * 2);
        }
        engine::FileSystem::getInstance()->setSearchPaths({tempDir()});
    }
    void TearDown() override {
        // The engine is ended while the sound files still exist; the base TearDown then deletes
        // their folder.
        AudioEngine::getInstance()->end();
        engine::FileSystem::getInstance()->setSearchPaths({});
        StorageTest::TearDown();
    }
    // slow.wav is listed twice, with 5 and then 3600000, so the interval read back shows which row
    // was kept.
    static Csv table() {
        Csv csv;
        csv.parse("ID,IsMusic,Interval\r\nslow.wav,0,5\r\nblip.wav,0,0\r\ntune.wav,1,0\r\n"
                  "slow.wav,0,3600000\r\nodd.wav,yes,soon\r\n");
        return csv;
    }
    static bool playing(unsigned id) { return AudioEngine::getInstance()->isEffectPlaying(id); }
    static bool hasDevice() { return AudioEngine::getInstance()->hasDevice(); }
};

TEST_F(SoundMgrTest, ReadsDefinitionsTheLastRowOfAnIdWinning) {
    SoundMgr sounds(table());
    ASSERT_NE(sounds.getDef("slow.wav"), nullptr);
    EXPECT_FLOAT_EQ(sounds.getDef("slow.wav")->interval, 3600000.0f);
    EXPECT_FALSE(sounds.getDef("slow.wav")->isMusic);
    EXPECT_TRUE(sounds.getDef("tune.wav")->isMusic);
    EXPECT_FALSE(sounds.getDef("odd.wav")->isMusic);  // cells that are no numbers read as 0
    EXPECT_FLOAT_EQ(sounds.getDef("odd.wav")->interval, 0.0f);
    EXPECT_EQ(sounds.getDef("none.wav"), nullptr);
}

TEST_F(SoundMgrTest, AnEffectWaitsForItsInterval) {
    SoundMgr sounds(table());
    unsigned first = sounds.playEffect("slow.wav");
    EXPECT_NE(first, SoundMgr::kNotPlayed);
    // Without a device the call must still return a played id; only the playing state depends on
    // one.
    if (hasDevice()) {
        EXPECT_TRUE(playing(first));
    }
    // This follows the first call at once, far inside the interval of 3600000, so it is refused.
    EXPECT_EQ(sounds.playEffect("slow.wav"), SoundMgr::kNotPlayed);

    unsigned a = sounds.playEffect("blip.wav"), b = sounds.playEffect("blip.wav");  // no interval
    EXPECT_NE(a, SoundMgr::kNotPlayed);
    EXPECT_NE(b, SoundMgr::kNotPlayed);
    EXPECT_NE(a, b);
    sounds.stopEffect(a);
    EXPECT_FALSE(playing(a));

    // Neither the table nor the folder has this name, yet the call returns an id and leaves a
    // definition behind.
    EXPECT_NE(sounds.playEffect("unlisted.wav"), SoundMgr::kNotPlayed);  // entered with no interval
    EXPECT_NE(sounds.getDef("unlisted.wav"), nullptr);
    EXPECT_EQ(sounds.playEffect(""), SoundMgr::kNotPlayed);
}

TEST_F(SoundMgrTest, SwitchesLiveInTheStoreAndAreFlushed) {
    SoundMgr sounds(table());
    EXPECT_TRUE(sounds.isSoundOn());
    EXPECT_TRUE(sounds.isMusicOn());
    EXPECT_TRUE(sounds.isVibrationOn());

    sounds.soundSwitch();
    // blip.wav has no interval to wait for, so only the switch can refuse it.
    EXPECT_EQ(sounds.playEffect("blip.wav"), SoundMgr::kNotPlayed);
    sounds.vibrationSwitch();
    engine::KeyValueStore::getInstance()->reset();  // read back from the file
    EXPECT_FALSE(sounds.isSoundOn());
    EXPECT_FALSE(sounds.isVibrationOn());
    sounds.soundSwitch();
    EXPECT_TRUE(sounds.isSoundOn());
}

TEST_F(SoundMgrTest, MusicFollowsItsSwitch) {
    SoundMgr sounds(table());
    AudioEngine* audio = AudioEngine::getInstance();
    sounds.playMusic("tune.wav");
    if (hasDevice()) {
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    }

    sounds.musicSwitch("tune.wav");
    EXPECT_FALSE(sounds.isMusicOn());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    sounds.playMusic("tune.wav");  // music is off
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    // Switching back on starts the named track itself; playMusic is not called again.
    sounds.musicSwitch("tune.wav");
    EXPECT_TRUE(sounds.isMusicOn());
    if (hasDevice()) {
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    }
    sounds.stopMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SoundMgrTest, GainingHintsPlaysTheHintSound) {
    if (!hasDevice()) GTEST_SKIP() << "no audio device";
    TipsDateMgr tips;
    // Channel -1 counts all channels, so starting from 0 proves that the one heard later comes
    // from addTips.
    EXPECT_EQ(Mix_Playing(-1), 0);
    tips.addTips(1);
    EXPECT_EQ(Mix_Playing(-1), 1);  // tips.mp3, found through the search paths
    EXPECT_EQ(tips.getTipsCount(), 4);
}

}  // namespace
