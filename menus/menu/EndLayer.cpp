#include "menus/menu/EndLayer.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "menus/menu/StartScene.h"
#include "platform/TPlatform.h"
#include "storage/BaseFile.h"
#include "ui/BackGround.h"
#include "ui/DialogText.h"
#include "ui/UIHelper.h"

namespace {
using Touch = engine::ui::Widget::TouchEventType;
constexpr const char* kLayout = "out_layer.csb";
constexpr const char* kTimeline = "out_node.csb";
constexpr int kLayoutZ = 5;
constexpr float kCoversOut = 0.5f;
constexpr float kCloseSeconds = 25.0f / 60;
}  // namespace

EndLayer* EndLayer::create(StartScene* menu) { return engine::createAutoreleased<EndLayer>(menu); }

bool EndLayer::init(StartScene* menu) {
    if (!Layer::init() || !menu) return false;
    _startScene = menu;
    createEnd();
    _keyListener = engine::EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyListener, this);
    return true;
}

void EndLayer::createEnd() {
    _csbNode = engine::LayoutLoader::createNodeWithVisibleSize(kLayout);
    addChild(_csbNode, kLayoutZ);
    engine::Node* dialog = _csbNode->getChildByName("out_node");
    _panel = dialog ? dialog->getChildByName("Panel_1") : nullptr;
    if (!_panel) {
        engine::logError("Quit dialog: %s has no Panel_1 in out_node; it shows without its buttons", kLayout);
        _panel = _csbNode;
    }
    _confirmButton = dynamic_cast<engine::ui::Button*>(_panel->getChildByName("out_button1"));
    _cancelButton = dynamic_cast<engine::ui::Button*>(_panel->getChildByName("out_button2"));
    _startScene->inSonScene(_csbNode, kTimeline);
    setButtonText();
    if (_confirmButton) {
        _confirmButton->addTouchEventListener([this](engine::Ref* sender, Touch type) { onConfirm(sender, type); });
    }
    if (_cancelButton) {
        _cancelButton->addTouchEventListener([this](engine::Ref*, Touch type) {
            if (type == Touch::ENDED) doExitLayer(true);
        });
    }
}

void EndLayer::setButtonText() {
    const std::string file = BaseFile::getFile("continueScene") + ".json";
    if (_confirmButton) _confirmButton->setTitleText(dialog_text::fileText(file, "end_confirm"));
    if (_cancelButton) _cancelButton->setTitleText(dialog_text::fileText(file, "end_cancel"));
    if (engine::Node* text = _panel->getChildByName("out_text")) UIHelper::setText(text, dialog_text::fileText(file, "end_tips"));
}

void EndLayer::setInputEnabled(bool on) {
    if (_confirmButton) _confirmButton->setEnabled(on);
    if (_cancelButton) _cancelButton->setEnabled(on);
    _keyListener->setEnabled(on);
}

void EndLayer::onConfirm(engine::Ref*, Touch type) {
    if (type != Touch::ENDED) return;
    setInputEnabled(false);
    TPlatform::umengEnd();
    // Every scene gets its exit (the menu saves the mode) and the store is flushed.
    engine::Director::getInstance()->requestEnd();
}

void EndLayer::doExitLayer(bool shake) {
    setInputEnabled(false);
    UIHelper::playKeyEffect();
    if (shake && _cancelButton) UIHelper::buttonDoShake(_cancelButton);
    _startScene->_covers->coverOutAction(kCoversOut);
    _startScene->outSonScene(_csbNode, kTimeline);
    StartScene* menu = _startScene;
    engine::RefPtr<EndLayer> self(this);
    UIHelper::runAfter(this, kCloseSeconds, [menu, self] {
        menu->setBTsEnabled(true);
        // Removing a dialog that has gone already does nothing.
        menu->removeChild(self.get());
    });
}

void EndLayer::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (key != engine::KeyCode::Back || !_keyListener->isEnabled()) return;
    event->stopPropagation();
    doExitLayer(false);
}
