#include "tools/previews/DevPopupScene.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Label.h"
#include "promotion/popups/DownOfficialVersionUI.h"
#include "promotion/popups/DownTavixAppUI.h"
#include "promotion/popups/PromotionFollowUI.h"
#include "ui/BackGround.h"
#include "ui/UIHelper.h"

namespace {
// As the level display asks for the follow invitation.
constexpr int kFollowZOrder = 100;
}  // namespace

DevPopupScene* DevPopupScene::create(const std::string& popup) {
    if (popup != "update" && popup != "follow" && popup != "install") return nullptr;
    return engine::createAutoreleased<DevPopupScene>(popup);
}

bool DevPopupScene::init(const std::string& popup) {
    if (!Scene::init()) return false;
    _popup = popup;
    auto* backdrop = BackGround::create();
    backdrop->createBgSprites(backdrop->getMaxLevl(), 255);
    addChild(backdrop, -2);
    _covers = BackGround::create();
    _covers->createCovers(backdrop->getMaxLevl());
    addChild(_covers, 1);
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    _note = engine::Label::createWithTTF("", "zumd.ttf", 26);
    _note->setPosition(size.width / 2, size.height - 60);
    addChild(_note, 0);
    showNote();
    scheduleOnce([this](float) { ask(); }, kAskDelay, "ask");
    return true;
}

void DevPopupScene::ask() {
    if (_popup == "update") {
        _shown = DownOfficialVersionUI::showDownOfficialVersionUI(this);
    } else if (_popup == "follow") {
        _shown = PromotionFollowUI::showUI(this, kFollowZOrder);
    } else {
        // This screen counts as a select-scene entry.
        ++UIHelper::m_inSelectCounts;
        _shown = DownTavixAppUI::show(this);
    }
    if (!_shown) engine::logWarning("the %s pop-up is not shown: its online switches or its rules say no", _popup.c_str());
    _asked = true;
    showNote();
}

void DevPopupScene::setPromotionHostInput(bool on) {
    _inputOn = on;
    showNote();
}

void DevPopupScene::showNote() {
    const char* state = !_asked ? "asked for in a moment" : _shown ? "shown" : "not shown";
    _note->setString("pop-up \"" + _popup + "\": " + state + ", screen input " + (_inputOn ? "on" : "off"));
}
