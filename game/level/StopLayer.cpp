#include "game/level/StopLayer.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "game/board/BaseGameLogic.h"
#include "game/level/BaseGameUI.h"
#include "game/level/BuyLayer.h"
#include "game/level/GameScene.h"
#include "game/level/LevelDialog.h"
#include "platform/RemoteValues.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "ui/BackGround.h"
#include "ui/DialogText.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"
#include "ui/flow/PlayerPlace.h"

namespace {

constexpr const char* kLayout = "stop_layer.csb";
constexpr const char* kTimeline = "stop_node.csb";
constexpr const char* kColours = "levelColor.json";
constexpr int kLayoutZ = 3;
constexpr int kLevelLabelZ = 3;
constexpr float kLevelFontSize = 21.276f;
constexpr float kClosing = 25.0f / 60;
constexpr float kBuyLayerAfter = 1.0f / 3;
constexpr float kRemovedAfterBuy = 0.5f;
const engine::Color3B kNoColour{16, 16, 16};  // ink, readable on the chapter icon

using Phase = engine::ui::Widget::TouchEventType;

// The colour of the level number in a chapter, from the table; ink (logged)
// when the table lacks it.
engine::Color3B levelColour(int mode, int chapter) {
    const std::string key = formatToString("gameModle%d_%d", mode, chapter);
    const Json::Value table = EncryptUtil::loadJsonFile(kColours, false);
    const Json::Value& colour = platform::member(table, key.c_str());
    const char* parts[] = {"r", "g", "b"};
    uint8_t rgb[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Json::Value& part = platform::member(colour, parts[i]);
        if (!part.isInt()) {
            engine::logWarning("Pause dialog: %s has no colour %s; the level number shows in ink", kColours,
                               key.c_str());
            return kNoColour;
        }
        rgb[i] = static_cast<uint8_t>(std::clamp(part.asInt(), 0, 255));
    }
    return {rgb[0], rgb[1], rgb[2]};
}

// After the closing animation, from here on the display's clock: the dialog
// comes off and the level goes on where it was (a replay with its move shown),
// even when the back key took it away early.
void backToPlay(BaseGameUI* hud, engine::RefPtr<StopLayer> dialog) {
    UIHelper::runAfter(hud, kClosing, [hud, dialog] {
        hud->removeChild(dialog.get());
        BaseGameUI::_isSuspending = false;
    });
}

}  // namespace

StopLayer* StopLayer::create(BaseGameUI* gameUI) { return engine::createAutoreleased<StopLayer>(gameUI); }

bool StopLayer::init(BaseGameUI* gameUI) {
    if (!Layer::init() || !gameUI) return false;
    _gameUI = gameUI;
    doSuspend();
    _keyListener = engine::EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyListener, this);
    return true;
}

void StopLayer::doSuspend() {
    _csbNode = engine::LayoutLoader::createNodeWithVisibleSize(kLayout);
    addChild(_csbNode, kLayoutZ);
    engine::Node* panel = UIHelper::getChild(_csbNode, "Panel_1");
    if (!panel) {
        engine::logError("Pause dialog: %s has no Panel_1", kLayout);
        panel = _csbNode;
    }
    showLevel(panel);
    getAllButton(panel);
    _gameUI->_covers->coverInAction(0.3f, 200);
    _gameUI->inSonScene(_csbNode, kTimeline);
    getMenuButton(panel);
    getShareButton(panel);
    getBackButton(panel);
    getBuyButton(panel);
}

void StopLayer::showLevel(engine::Node* panel) {
    const int mode = player_place::mode;
    const int chapter = BaseGameLogic::_bigLevel;
    const std::string icon = mode == 1 ? formatToString("select_button%d_3.png", chapter)
                                       : formatToString("%dselect_button%d_3.png", mode, chapter);
    auto* sprite = dynamic_cast<engine::Sprite*>(UIHelper::getChild(panel, "select_sprite1"));
    if (sprite && engine::SpriteFrameCache::getInstance()->hasSpriteFrame(icon)) sprite->setSpriteFrame(icon);
    else engine::logWarning("Pause dialog: no chapter icon %s", icon.c_str());

    engine::Node* place = UIHelper::getChild(panel, "stop_text");
    if (!place || !place->getParent()) {
        engine::logWarning("Pause dialog: %s has no stop_text", kLayout);
        return;
    }
    place->setVisible(false);
    engine::Label* number = engine::Label::createWithTTF("1-1", "zumd.ttf", kLevelFontSize, {0, 0},
                                                         engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    number->setString(formatToString("%d-%d", chapter, BaseGameLogic::_smallLevel));
    number->setPosition(place->getPosition());
    number->setColor(levelColour(mode, chapter));
    place->getParent()->addChild(number, kLevelLabelZ);
}

void StopLayer::getAllButton(engine::Node* panel) {
    auto find = [panel](const char* name) {
        auto* button = dynamic_cast<engine::ui::Button*>(UIHelper::getChild(panel, name));
        if (!button) engine::logError("Pause dialog: %s has no button %s", kLayout, name);
        return button;
    };
    _menuButton = find("menu_button473");
    _shareButton = find("share_button474");
    _buyButton = find("buy_button");
    _backButton = find("back_button475");
}

void StopLayer::setButtonEnable(bool restore) {
    auto enable = [this](bool on) {
        for (engine::ui::Button* button : {_menuButton, _shareButton, _buyButton, _backButton}) {
            if (button) button->setEnabled(on);
        }
        _keyListener->setEnabled(on);
    };
    enable(false);
    if (restore) UIHelper::runAfter(this, 1.0f, [enable] { enable(true); });
}

void StopLayer::beginClosing(engine::Node* pressed, bool coversOut) {
    setButtonEnable(false);
    UIHelper::playKeyEffect();
    if (pressed) UIHelper::buttonDoShake(pressed);
    if (coversOut) _gameUI->_covers->coverOutAction(0.5f);
    _gameUI->outSonScene(_csbNode, kTimeline);
}

void StopLayer::doExitLayer(bool fromButton) {
    beginClosing(fromButton ? _backButton : nullptr, true);
    backToPlay(_gameUI, this);
}

void StopLayer::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (key != engine::KeyCode::Back) return;
    event->stopPropagation();
    doExitLayer(false);
}

void StopLayer::showAgainVideo() {
    auto* buy = dynamic_cast<BuyLayer*>(getChildByName(BuyLayer::kName));
    if (buy && buy->_isShowAgainVideo) buy->showAgainVideo();
}

void StopLayer::doShare() {
    const int mode = player_place::mode;
    const std::string file = BaseFile::getFile("shareTitle") + ".json";
    const Json::Value texts = EncryptUtil::loadJsonFile(file, false);
    const std::string modeTexts = formatToString("gameModle%d", mode);
    const int k = static_cast<int>(engine::Random::instance().next() % 3) + 1;
    const std::string pick = formatToString("stopShareMSG_%d", k);
    const Json::Value& message = platform::member(platform::member(texts, modeTexts.c_str()), pick.c_str());
    if (!message.isString()) {
        engine::logWarning("Pause dialog: %s has no %s in %s", file.c_str(), pick.c_str(), modeTexts.c_str());
    }
    // A text, never a format: only the chapter and level are filled in.
    const std::string text = fillNumbers(message.isString() ? message.asString() : "",
                                         {BaseGameLogic::_bigLevel, BaseGameLogic::_smallLevel});
    level_dialog::shareScreenshot(_gameUI->_gameScene, dialog_text::fileText(file, "shareTitle"), text);
}

// ---- the buttons ----

namespace {
void onTapEnded(engine::ui::Button* button, std::function<void()> onTap) {
    if (!button) return;
    button->addTouchEventListener([onTap = std::move(onTap)](engine::Ref*, Phase phase) {
        if (phase == Phase::ENDED) onTap();
    });
}
}  // namespace

void StopLayer::getBackButton(engine::Node*) {
    onTapEnded(_backButton, [this] { doExitLayer(true); });
}

void StopLayer::getMenuButton(engine::Node*) {
    onTapEnded(_menuButton, [this] {
        _gameUI->_gameLogic->doStop();
        beginClosing(_menuButton, true);
        const engine::RefPtr<StopLayer> self(this);
        BaseGameUI* hud = _gameUI;
        UIHelper::runAfter(hud, kClosing, [hud, self] {
            hud->removeChild(self.get());
            hud->goToSelectScene();
        });
    });
}

void StopLayer::getBuyButton(engine::Node*) {
    onTapEnded(_buyButton, [this] {
        beginClosing(_buyButton, false);  // the hint dialog opens over the same dim
        BaseGameUI::_isSuspending = false;
        const engine::RefPtr<StopLayer> self(this);
        BaseGameUI* hud = _gameUI;
        UIHelper::runAfter(hud, kBuyLayerAfter, [hud] { hud->openBuyLayer(); });
        UIHelper::runAfter(hud, kRemovedAfterBuy, [hud, self] { hud->removeChild(self.get()); });
    });
}

void StopLayer::getShareButton(engine::Node*) {
    if (!_shareButton) return;
    _shareButton->setVisible(false);  // no screen offers the share
    onTapEnded(_shareButton, [this] {
        setButtonEnable(true);
        UIHelper::playKeyEffect();
        UIHelper::buttonDoShake(_shareButton);
        setVisible(false);
        _gameUI->_covers->coverOutAction(0.01f);
        doShare();
        UIHelper::runAfter(this, 1.0f, [this] {
            setVisible(true);
            _gameUI->_covers->coverInAction(0.5f, 200);
        });
    });
}
