#include "promotion/popups/PromotionPopup.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "storage/TextMgr.h"
#include "ui/UIHelper.h"

void PromotionPopup::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (key != engine::KeyCode::Back) return;
    // The pop-up is modal: the screen below never hears the back key, even mid-animation.
    event->stopPropagation();
    if (_isCanClick) onBackKey();
}

engine::Node* PromotionPopup::loadLayout(const std::string& file) {
    _layout = engine::LayoutLoader::createNodeWithVisibleSize(file);
    addChild(_layout, 1);
    return _layout;
}

engine::ActionTimeline* PromotionPopup::runNodeTimeline(const std::string& file, engine::Node* node) {
    if (!node) {
        engine::logWarning("%s: the layout has no node for its timeline", file.c_str());
        node = _layout;
    }
    _nodeTimeline = engine::LayoutLoader::createTimeline(file);
    node->runAction(_nodeTimeline);
    return _nodeTimeline;
}

void PromotionPopup::showText(engine::Node* node, const char* textId) {
    if (!UIHelper::setText(node, TextMgr::VALUE(textId))) engine::logWarning("no text node for %s", textId);
}

engine::ui::Button* PromotionPopup::listenButton(engine::Node* node, const char* titleId) {
    auto* button = dynamic_cast<engine::ui::Button*>(node);
    if (!button) {
        engine::logWarning("a pop-up button is missing from its layout");
        return nullptr;
    }
    if (titleId) button->setTitleText(TextMgr::VALUE(titleId));
    button->addTouchEventListener([this, button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        onPress(button, type);
    });
    return button;
}

void PromotionPopup::listenBackKey() {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void PromotionPopup::after(float seconds, std::function<void()> then) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(then))));
}
