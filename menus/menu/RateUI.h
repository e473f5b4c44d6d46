#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/events/Event.h"
#include "engine/ui/Widget.h"
#include "ui/BaseLayer.h"

namespace engine {
class EventListenerKeyboard;
class Label;
namespace ui {
class Button;
}
}  // namespace engine

// The prompt that asks whether the player enjoys the game, then sends them to
// the store to rate it, to the maker's other games, or away. Built in code: a
// white frame at 80 % of the screen with a close button, and three pages (ask,
// rate, feedback), one visible at a time. It shows at most once every three
// days while outside links may be offered, and not again once the player went
// to rate, until the version changes.
class RateUI : public BaseLayer {
public:
    // The store keys of the arming.
    static constexpr const char* kVersionKey = "KEY_RATE_VERSION";
    static constexpr const char* kEnableKey = "KEY_RATE_ENABLE";
    static constexpr const char* kLastTimeKey = "KEY_RATE_LAST_RATE_TIME";
    // The prompt shows when more than three days (of 259200 s) have passed.
    static constexpr int64_t kWaitSeconds = 259201;

    // Shows the prompt over parent at zOrder when it is due, with content (the
    // caller's backdrop, may be null) beneath everything; the prompt when shown.
    static RateUI* show(engine::Node* parent, engine::Node* content, int zOrder);
    virtual bool init(engine::Node* content);

    // The frame's border in `color`, open at the top-right corner for the close button.
    static void createFrame(engine::Node* node, engine::Color3B color);
    // A page's title over its upper half.
    static engine::Label* createLabel(engine::Node* node, const std::string& text);
    // A page button, index 0 the lowest; callback hears all its touch phases.
    static engine::ui::Button* createButton(engine::Node* node, engine::ui::Widget::TouchCallback callback,
                                            const std::string& title, int index);
    void initAskNode();
    void initRateNode();
    void initFeedbackNode();

    // The game's page in the store app; the prompt is not shown again.
    static void rateGame();
    // The maker's list of games.
    static void moreGame();
    // Removes the dialog at once.
    void back();
    // Every key clicks and goes no further; the back key also closes the dialog.
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    engine::Node* _frameNode = nullptr;
    engine::Node* _askNode = nullptr;
    engine::Node* _rateNode = nullptr;
    engine::Node* _feedbackNode = nullptr;
    engine::EventListenerKeyboard* _keyListener = nullptr;

private:
    engine::Node* createPage(bool visible);
    // A page button's handler: on the touch's end, click and run `then`.
    engine::ui::Widget::TouchCallback onEnded(std::function<void()> then);
    // The rate and feedback pages' buttons: more games, stay (closes), rate; each closes the dialog.
    void addLeavingButtons(engine::Node* page, const char* stayTextId, const char* rateTextId);
};
