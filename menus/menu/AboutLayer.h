#pragma once

#include <string>

#include "engine/events/Event.h"
#include "ui/BaseLayer.h"

namespace engine {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine
class StartScene;

// The about and credits screen over the main menu, opened from the settings.
// It rolls up from below the screen like film credits (a tap skips the roll),
// then scrolls; its links to the maker's pages show only while outside links
// are offered. Back fades it out and gives the menu back.
class AboutLayer : public BaseLayer {
public:
    static constexpr float kRollSeconds = 5.0f;
    // How long a link press keeps every button away.
    static constexpr float kLinkBlock = 1.5f;

    // The settings add it to the menu at z 3, the menu's layout already away.
    static AboutLayer* create(StartScene* menu);
    bool init(StartScene* menu);
    void onExit() override;

    void gotoAbout();
    void setButtons();
    void setBTsEvent();
    void getAboutText();
    // Buttons and scrolling on or off; with restoreLater both come back kLinkBlock s on.
    void setTouchEnable(bool on, bool restoreLater);
    // Opens a link when it is a web or store link, keeping the buttons away a while.
    void openUrl(const std::string& url);
    void doShare();
    void startNodeFadeIn();
    void doExitLayer(bool shake);
    // The back key closes the dialog while its buttons count.
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    bool _isCanClick = false;
    engine::Node* _aboutLayout = nullptr;
    engine::ui::ScrollView* _scrollView = nullptr;
    StartScene* _startScene = nullptr;
    engine::ui::Button* _facebookButton = nullptr;
    engine::ui::Button* _blogButton = nullptr;
    engine::ui::Button* _twitterButton = nullptr;
    engine::ui::Button* _backButton = nullptr;
    // Skips the roll; null once removed.
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    engine::EventListenerKeyboard* _keyListener = nullptr;

private:
    void skipRoll();
    void removeRollSkip();
    // The roll is over: scrolling and the back button come alive.
    void openUp();
    void onButton(const std::string& name);
};
