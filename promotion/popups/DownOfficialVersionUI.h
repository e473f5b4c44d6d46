#pragma once

#include "promotion/popups/PromotionPopup.h"

// The update prompt over the main menu: a newer version is out, with the
// online description and a button that fetches it. In must-update mode it
// cannot be closed; the download button only blocks input for a second.
class DownOfficialVersionUI : public PromotionPopup {
public:
    static constexpr int kZOrder = 100;
    // How long a download press blocks input in must-update mode.
    static constexpr float kMustUpdateBlock = 1.0f;
    static constexpr float kCloseTime = 0.5f;

    // Shows the prompt over the menu when the online switches offer an update;
    // false when they do not (the menu shows its rating prompt instead).
    static bool showDownOfficialVersionUI(engine::Node* menu);
    // The prompt for the menu, added nowhere.
    static DownOfficialVersionUI* create(engine::Node* menu);
    bool init(engine::Node* menu);

private:
    void addCsbNode();
    void setText();
    void setBTsEvet();
    void doExitLayer();
    // Fetches the update: an APK over https goes to the download manager, any
    // other kept link opens in the browser or the store.
    void fetchUpdate();

    void onPress(engine::ui::Button* button, engine::ui::Widget::TouchEventType type) override;
    void onBackKey() override;

    engine::Node* _downButton = nullptr;
    bool _mustUpdate = false;
};
