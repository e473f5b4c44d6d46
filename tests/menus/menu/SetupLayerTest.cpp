// The settings over the main menu as a player meets them: the switches, the
// way to the tutorials, the links behind their switch, and back.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Transition.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "game/tutorial/BaseHelpScene.h"
#include "game/tutorial/HelpScene.h"
#include "menus/menu/HelpChoiceLayer.h"
#include "menus/menu/SetupLayer.h"
#include "platform/settings/PlatformSettings.h"
#include "storage/BaseFile.h"
#include "tests/menus/menu/MenuDialogFixture.h"
#include "ui/BackGround.h"

namespace menu_dialog_test {
namespace {

class SettingsTest : public MenuDialogTest {
protected:
    void SetUp() override {
        MenuDialogTest::SetUp();
        BaseHelpScene::_isStartToHelp = false;
    }
    void TearDown() override {
        BaseHelpScene::_isStartToHelp = false;
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        audio->setBackgroundMusicVolume(1);
        audio->setEffectsVolume(1);
        MenuDialogTest::TearDown();
    }
    // The settings over a menu of a player who has played mode 1.
    SetupLayer* openOverMenu() {
        BaseFile::setIsInedGame(1);
        openMenu();
        openSettings();
        return onMenu<SetupLayer>();
    }
    engine::Node* layout() const { return onMenu<SetupLayer>()->_setupLayout; }
    std::string picture(const char* button) const {
        return static_cast<engine::ui::Button*>(widget(layout(), button))->getNormalTextureName();
    }
    engine::ui::Button* privacyLink() const {
        for (engine::Node* child : layout()->getChildren()) {
            auto* button = dynamic_cast<engine::ui::Button*>(child);
            if (button && (button->getTitleText() == "Privacy Policy" || button->getTitleText() == "隐私政策"))
                return button;
        }
        return nullptr;
    }
    bool menuInputOn() const { return menu() && menu()->_setupButton->isEnabled(); }
};

TEST_F(SettingsTest, WithTheSwitchesAtTheirDefaultsTheLinksAreHidden) {
    ASSERT_NE(openOverMenu(), nullptr);
    EXPECT_FALSE(menuInputOn()) << "the menu's input stays off under the dialog";
    for (const char* shown : {"music_button", "sound_button", "help_button", "back_button"})
        EXPECT_TRUE(widget(layout(), shown)->isVisible()) << shown;
    for (const char* hidden : {"game_Button", "about_button"})
        EXPECT_FALSE(widget(layout(), hidden)->isVisible()) << hidden;
    engine::ui::Button* privacy = privacyLink();
    ASSERT_NE(privacy, nullptr);
    EXPECT_EQ(privacy->getTitleFontSize(), 24);
    EXPECT_EQ(privacy->getPosition().y, 60);
    tapOn(privacy);
    EXPECT_EQ(takeOpenedLinks(), std::vector<std::string>{PlatformSettings::kPrivacyPolicyPage});
    EXPECT_EQ(privacy->getOpacity(), 255);
    EXPECT_TRUE(onMenu<SetupLayer>()->_isCanClick) << "the link does not leave";
}

TEST_F(SettingsTest, EachSwitchStoresExactlyZeroOrOneAndIsHeard) {
    struct Case {
        const char* button;
        const char* key;
        float stored;  // < 0: nothing stored yet
    };
    const Case cases[] = {{"music_button", SetupLayer::kMusicVolumeKey, -1},
                          {"music_button", SetupLayer::kMusicVolumeKey, 0},
                          {"music_button", SetupLayer::kMusicVolumeKey, 0.5f},
                          {"sound_button", SetupLayer::kEffectVolumeKey, 1},
                          {"sound_button", SetupLayer::kEffectVolumeKey, 0}};
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " from " << c.stored);
        const bool music = std::string(c.button) == "music_button";
        const std::string on = music ? "music_button.png" : "sound_button.png";
        const std::string off = music ? "offmusic_button.png" : "offsound_button.png";
        auto volume = [&] { return music ? audio->getBackgroundMusicVolume() : audio->getEffectsVolume(); };
        // As the start-up leaves it: the stored volume in force.
        if (c.stored >= 0) store->setFloatForKey(c.key, c.stored);
        else store->deleteValueForKey(c.key);
        const float start = c.stored >= 0 ? c.stored : 1;
        music ? audio->setBackgroundMusicVolume(start) : audio->setEffectsVolume(start);
        ASSERT_NE(openOverMenu(), nullptr);
        EXPECT_EQ(picture(c.button), start != 0 ? on : off);

        tapButton(layout(), c.button);
        const float first = start == 0 ? 1 : 0;
        EXPECT_EQ(store->getFloatForKey(c.key, -1), first);
        EXPECT_EQ(volume(), first) << "the music or the sounds stop or start at once";
        EXPECT_EQ(picture(c.button), first != 0 ? on : off);
        const std::string saved = engine::FileSystem::getInstance()->getStringFromFile(store->filePath());
        EXPECT_NE(saved.find(c.key), std::string::npos) << "kept at once";

        tapButton(layout(), c.button);
        EXPECT_EQ(store->getFloatForKey(c.key, -1), 1 - first);
        EXPECT_EQ(volume(), 1 - first);
        EXPECT_TRUE(onMenu<SetupLayer>()->_isCanClick) << "the switches do not leave";
    }
}

TEST_F(SettingsTest, HelpBeforeModeOneWasEnteredOpensTheFirstTutorialFromAnyPage) {
    BaseFile::setLastGameModel(2);
    StartScene::_gameModle = 2;
    openMenu();
    openSettings();
    ASSERT_NE(onMenu<SetupLayer>(), nullptr);
    tapButton(layout(), "help_button");
    EXPECT_TRUE(BaseHelpScene::_isStartToHelp) << "its end leads to the first story";
    pressKey(engine::KeyCode::Back);
    EXPECT_TRUE(java->callsTo("exitGame").empty()) << "the back key is stopped and ignored meanwhile";
    step(17);
    ASSERT_NE(onMenu<SetupLayer>(), nullptr) << "the dialog is not closed first";
    step();
    // 1/3 s after the press the tutorial fades in through white over 0.8 s.
    auto* fade = dynamic_cast<engine::TransitionFade*>(scene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.8f);
    EXPECT_EQ(runUntil([this] { return running<HelpScene>() != nullptr; }, 60), 48) << "mode 1's tutorial";
}

TEST_F(SettingsTest, HelpAfterModeOneOpensTheTutorialChoiceOverTheDimmedMenu) {
    ASSERT_NE(openOverMenu(), nullptr);
    tapButton(layout(), "help_button");
    pressKey(engine::KeyCode::Back);
    EXPECT_TRUE(java->callsTo("exitGame").empty()) << "the back key is stopped and ignored meanwhile";
    step(19);  // 1/3 s
    ASSERT_NE(onMenu<HelpChoiceLayer>(), nullptr);
    EXPECT_EQ(onMenu<HelpChoiceLayer>()->getLocalZOrder(), 3);
    EXPECT_NE(onMenu<SetupLayer>(), nullptr);
    step(10);  // 0.5 s
    EXPECT_EQ(onMenu<SetupLayer>(), nullptr);
    EXPECT_FALSE(BaseHelpScene::_isStartToHelp);
    EXPECT_GT(menu()->_covers->getCoverSprite()->getOpacity(), 200) << "the covers stay for the choice";
    EXPECT_FALSE(menuInputOn());
}

TEST_F(SettingsTest, BackClosesAndGivesTheMenuItsInput) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        ASSERT_NE(openOverMenu(), nullptr);
        if (key) pressKey(engine::KeyCode::Back);
        else tapButton(layout(), "back_button");
        EXPECT_TRUE(java->callsTo("exitGame").empty()) << "the menu never hears the key";
        EXPECT_EQ(runUntil([this] { return menuInputOn(); }, 60), 25 - 1);
        EXPECT_EQ(onMenu<SetupLayer>(), nullptr);
        step(10);
        EXPECT_EQ(menu()->_covers->getCoverSprite()->getOpacity(), 0);
    }
}

TEST_F(SettingsTest, WithLinksTheMoreGamesButtonOpensItsPageAndWaitsASecond) {
    allowLinks();
    ASSERT_NE(openOverMenu(), nullptr);
    EXPECT_TRUE(widget(layout(), "about_button")->isVisible());
    const bool chinese = engine::Device::getLanguage() == engine::Language::Chinese;
    const std::string page = chinese ? PlatformSettings::kMakerGamesPage : PlatformSettings::kMakerStorePage;
    tapButton(layout(), "game_Button");
    tapButton(layout(), "game_Button");
    EXPECT_EQ(takeOpenedLinks(), std::vector<std::string>{page});
    step(60);
    tapButton(layout(), "game_Button");
    EXPECT_EQ(takeOpenedLinks(), std::vector<std::string>{page}) << "again a second later";
}

}  // namespace
}  // namespace menu_dialog_test
