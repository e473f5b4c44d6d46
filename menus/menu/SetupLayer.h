#pragma once

#include <string>

#include "engine/events/Event.h"
#include "ui/BaseLayer.h"

class StartScene;

// The settings over the main menu: music and sound on or off (stored as
// volumes of exactly 0 or 1), the tutorial (straight away before mode 1 was
// ever entered, else through the tutorial choice), the about dialog and the
// maker's games (only while outside links are offered), the privacy policy,
// and back.
class SetupLayer : public BaseLayer {
public:
    static constexpr const char* kMusicVolumeKey = "music_volume";
    static constexpr const char* kEffectVolumeKey = "effect_volume";

    // The menu adds it on top of itself and has switched its own input off.
    static SetupLayer* create(StartScene* menu);
    bool init(StartScene* menu);
    void onExit() override;

    void gotoSetup();
    // The switch shows the stored volume: on unless it is 0.
    void refreshMusicBTFile();
    void refreshSoundBTFile();
    void setBTsEvent();

    void doMusicBT();
    void doSoundBT();
    void doMoreGameBT();
    void doHelpBT();
    void doAboutBT();
    void doExitLayer();
    // Clears the menu away for the about dialog.
    void startNodeFadeOut();
    // The back key closes the dialog while its buttons count.
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    StartScene* _startScene = nullptr;
    engine::Node* _setupLayout = nullptr;
    // Buttons and the back key count; off from the first action that leaves.
    bool _isCanClick = false;

private:
    void onButton(const std::string& name);
    void addPrivacyLink();
};
