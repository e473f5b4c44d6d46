#pragma once

#include "promotion/popups/PromotionPopup.h"

// The offer over a level-select scene: hints for installing another app of the
// maker. Its button opens the app's link and marks the download as started;
// the return to the foreground grants the hints once the app is installed.
class DownTavixAppUI : public PromotionPopup {
public:
    static constexpr const char* kDownloadingKey = "KEY_IS_DOWNING_TAVIXAPP";
    static constexpr int kZOrder = 100;
    // Offered on the select-scene entries whose count is a multiple of this.
    static constexpr int kEveryEntries = 5;
    static constexpr float kCloseTime = 25.0f / 60;

    // Shows the offer over the scene when the online switches allow it and the
    // entry counter is a multiple of 5; false otherwise.
    static bool show(engine::Node* scene);
    static DownTavixAppUI* create();
    bool init() override;
    void onEnter() override;

private:
    void addCsbNode();
    void setText();
    void setBTsEvet();
    void doExitLayer();
    void onPress(engine::ui::Button* button, engine::ui::Widget::TouchEventType type) override;
    void onBackKey() override;

    engine::Node* _downButton = nullptr;
};
