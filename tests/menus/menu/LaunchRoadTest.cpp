// The game from launch as a player takes it: the splash, the intro, the menu,
// a mode's map, a level and the way back; and a chapter's story before its
// first level.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Transition.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/tutorial/HelpScene.h"
#include "menus/menu/HeadphoneScene.h"
#include "menus/menu/StartActionScene.h"
#include "menus/menu/StartScene.h"
#include "menus/select/SelectScenes.h"
#include "menus/select/StoryScene.h"
#include "storage/BaseFile.h"
#include "storage/ProgressFile.h"
#include "tests/menus/select/SelectSceneFixture.h"
#include "tests/support/Touches.h"
#include "ui/UIHelper.h"

namespace select_test {
namespace {

class LaunchRoad : public SelectSceneTest {
protected:
    void TearDown() override {
        // As a new process plays: at full volume.
        engine::AudioEngine::getInstance()->setBackgroundMusicVolume(1);
        engine::AudioEngine::getInstance()->setEffectsVolume(1);
        SelectSceneTest::TearDown();
    }
    // Taps anywhere on the screen.
    void tapScreen() { testing_support::tap({320, 600}); }
};

TEST_F(LaunchRoad, AFreshStartGoesFromTheSplashThroughTheIntroAndTheMenuIntoTheTutorial) {
    director()->replaceScene(HeadphoneScene::createScene());
    step();
    HeadphoneScene* splash = running<HeadphoneScene>();
    ASSERT_NE(splash, nullptr);
    for (int mode = 1; mode <= 3; ++mode) EXPECT_NE(ProgressFile::load(mode), Json::Value(0)) << "fresh progress of mode " << mode;
    EXPECT_FALSE(splash->_startButton->isEnabled()) << "the start button waits 0.5 s";
    step(30);
    EXPECT_TRUE(splash->_startButton->isEnabled());
    tapOn(splash->_startButton);
    const uint64_t pressed = director()->getTotalFrames();
    // 0.5 s, then a 1.2 s fade through white, in which the intro starts.
    ASSERT_GE(runUntil([this] { return running<StartActionScene>() != nullptr; }, 120), 90);

    // On the first start a tap does not skip the intro; the menu comes after 22.5 s and a 1.8 s fade.
    step(60);
    tapScreen();
    ASSERT_GE(runUntil([this] { return menu() != nullptr; }, 1500), 0);
    const double seconds = static_cast<double>(director()->getTotalFrames() - pressed) / 60;
    EXPECT_NEAR(seconds, 0.5 + StartActionScene::kIntroSeconds + StartActionScene::kMenuFade, 0.1);
    step(10);

    tapOn(menu()->_startButton);
    ASSERT_GE(runUntil([this] { return running<HelpScene>() != nullptr; }, 120), 0) << "the first start's tutorial";
    EXPECT_EQ(StartScene::getGameModle(), 1);
}

TEST_F(LaunchRoad, TheSplashPlaysAtTheStoredVolumesAndAtFullVolumeWhenNoneOrADamagedOneIsStored) {
    const struct {
        const char* store;  // the settings file as the last run left it
        float music, effects;
        const char* logLine;
    } cases[] = {
        {R"({"music_volume": 0, "effect_volume": 0.5})", 0, 0.5f, nullptr},
        {R"({"music_volume": 0.5, "effect_volume": 0})", 0.5f, 0, nullptr},
        {"{}", 1, 1, nullptr},
        {R"({"music_volume": "loud", "effect_volume": 7})", 1, 1, "the stored effect_volume reads 7"},
        {R"({"music_volume": -0.5, "effect_volume": 1})", 1, 1, "the stored music_volume reads -0.5"},
    };
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        ASSERT_TRUE(engine::FileSystem::writeStringToFile(c.store, store->filePath()));
        store->reset();
        // Neither the stored nor the full volume, so the splash must set both.
        audio->setBackgroundMusicVolume(0.25f);
        audio->setEffectsVolume(0.25f);
        director()->replaceScene(HeadphoneScene::createScene());
        step();
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.music);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.effects);
        if (c.logLine) EXPECT_TRUE(logged(c.logLine));
    }
}

TEST_F(LaunchRoad, HalfASecondInTheSplashHasLoadedTheMenusSheetsTheCoarseOnesAtSixteenBits) {
    const struct {
        const char* sheet;
        const char* frame;
        engine::PixelFormat format;
    } cases[] = {
        {"action.plist", "moon.png", engine::PixelFormat::RGBA8888},
        {"start.plist", "point1.png", engine::PixelFormat::RGBA4444},
        {"checkpoint.plist", nullptr, {}},  // the maps, made first, have loaded it already
        {"setup.plist", "music_button.png", engine::PixelFormat::RGBA4444},
        {"silhouette1~9.plist", "silhouette_1.png", engine::PixelFormat::RGBA8888},
        {"silhouette10~.plist", "silhouette2_1.png", engine::PixelFormat::RGBA8888},
    };
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // As a new process starts: nothing loaded.
    frames->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    director()->replaceScene(HeadphoneScene::createScene());
    step(31);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded(c.sheet));
        if (!c.frame) continue;
        engine::SpriteFrame* frame = frames->getSpriteFrameByName(c.frame);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getTexture()->getPixelFormat(), c.format);
    }
    EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), engine::PixelFormat::RGBA8888);
}

TEST_F(LaunchRoad, OnceModeOneWasEnteredATapSkipsTheIntro) {
    BaseFile::setIsInedGame(1);
    select_scenes::Layouts layouts;
    select_scenes::loadCheckpointLayouts(layouts);
    director()->replaceScene(
        StartActionScene::createScene(layouts[0].get(), layouts[1].get(), layouts[2].get()));
    step(120);
    tapScreen();
    // Straight into the 1.8 s fade.
    EXPECT_LE(runUntil([this] { return menu() != nullptr; }, 200), 110);
}

TEST_F(LaunchRoad, AChaptersKeyOpensItsStoryWhoseGoButtonStartsItsFirstLevel) {
    writeProgress(1, progressThrough(everyLevel(1)));
    BaseSelectScene* map = enterFromMenu(1);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(untilInputOn());
    map->_scrollView->jumpToBottom();
    step();
    tapOn(map->lockButton(2));
    ASSERT_GE(runUntil([this] { return running<StoryScene>() != nullptr; }, 200), 0);
    StoryScene* story = running<StoryScene>();
    step(30);
    engine::Node* layout = story->getChildren().back();
    auto* text = dynamic_cast<engine::ui::Text*>(layout->getChildByName("story_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), StoryScene::chapterText(1, 2));
    EXPECT_NE(text->getString().find('\n'), std::string::npos) << "backslash-n breaks the line";
    step(60);
    tapOn(layout->getChildByName("go_Button"));
    ASSERT_GE(runUntil([this] { return level() != nullptr; }, 200), 0);
    EXPECT_EQ(BaseSelectScene::_bigLevel, 2);
    EXPECT_EQ(BaseSelectScene::_smallLevel, 1);
}

TEST_F(LaunchRoad, TheFirstLevelOfAChapterJustOpenedComesWithTheChaptersStory) {
    const int last = chapterLevels(1).at(1);
    std::vector<std::pair<int, int>> levels;
    for (int l = 1; l <= last; ++l) levels.emplace_back(1, l);
    writeProgress(1, progressThrough(levels));
    ASSERT_NE(enterFromMenu(1), nullptr);
    playLevel(1, last);
    tapOn(select()->levelButton(2, 1));
    ASSERT_GE(runUntil([this] { return running<StoryScene>() != nullptr; }, 200), 0);
    EXPECT_EQ(BaseSelectScene::_bigLevel, 2);
}

}  // namespace
}  // namespace select_test
