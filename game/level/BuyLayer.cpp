#include "game/level/BuyLayer.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/level/BaseGameUI.h"
#include "game/level/LevelDialog.h"
#include "platform/TPlatform.h"
#include "services/AdsMgr.h"
#include "storage/BaseFile.h"
#include "storage/TipsDateMgr.h"
#include "ui/BackGround.h"
#include "ui/DialogText.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"

namespace {

constexpr const char* kLayout = "buy_layer.csb";
constexpr const char* kTimeline = "buy_node.csb";
constexpr const char* kVideoButton = "PlayVideoBT";
constexpr const char* kBackButton = "back_button";
constexpr const char* kNotice = "NoVedioTipsPanel";
constexpr int kLayoutZ = 1;
constexpr float kClosing = 25.0f / 60;
constexpr float kVideoWait = 3;

void setTextOf(engine::Node* layout, const char* name, const std::string& text) {
    if (auto* shown = dynamic_cast<engine::ui::Text*>(UIHelper::getChild(layout, name))) shown->setString(text);
    else engine::logWarning("Hint dialog: no text %s", name);
}

}  // namespace

BuyLayer* BuyLayer::create(BaseGameUI* gameUI) { return engine::createAutoreleased<BuyLayer>(gameUI); }

bool BuyLayer::init(BaseGameUI* gameUI) {
    if (!Layer::init() || !gameUI) return false;
    _gameUI = gameUI;
    _isCanClick = true;
    _isShowAgainVideo = true;
    gotoBuy();
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    AdsMgr::getInstance()->showBannner(false);
    return true;
}

void BuyLayer::gotoBuy() {
    _csbNode = engine::LayoutLoader::createNodeWithVisibleSize(kLayout);
    addChild(_csbNode, kLayoutZ);
    if (engine::Node* notice = UIHelper::getChild(_csbNode, kNotice)) notice->setOpacity(0);
    _gameUI->inSonScene(_csbNode, kTimeline);
    setOthersBTEvent();
    setButtonText();
}

void BuyLayer::setOthersBTEvent() {
    for (const char* name : {kBackButton, kVideoButton}) {
        if (engine::ui::Widget* button = level_dialog::hookButton(_csbNode, name, -1, [this](engine::ui::Widget* b) {
                onButton(b);
            })) {
            button->setVisible(true);
        }
    }
}

void BuyLayer::setButtonText() {
    const std::string file = BaseFile::getFile("buyScene") + ".json";
    setTextOf(_csbNode, "NoVedioTipsText", dialog_text::fileText(file, "noVedioKey"));
    setTextOf(_csbNode, "PlayVideoText", dialog_text::fileText(file, "PlayVideoBTKey"));
}

void BuyLayer::onButton(engine::ui::Widget* button) {
    if (!_isCanClick) return;
    UIHelper::playKeyEffect();
    UIHelper::buttonDoShake(button);
    if (button->getName() == kVideoButton) {
        playVideo();
        _isShowAgainVideo = true;
        TPlatform::umengEventsLogger("AD_prompt_click", "点击看视频免费获得提示");
    } else if (button->getName() == kBackButton) {
        doExitLayer();
    }
}

void BuyLayer::playVideo() {
    const bool playing = AdsMgr::getInstance()->showVideo();
    setNodeEnable(_isCanClick, false, true, kVideoWait);
    if (playing) _isCanClick = true;
    else doNovedioTipsAction();
}

void BuyLayer::doNovedioTipsAction() { level_dialog::showNotice(UIHelper::getChild(_csbNode, kNotice)); }

void BuyLayer::showAgainVideo() {
    level_dialog::openMsgTips(this, [this](engine::ui::Widget* button) { onAgainButton(button); });
    _csbNode->setVisible(false);
}

void BuyLayer::onAgainButton(engine::ui::Widget* button) {
    if (button->getName() == kVideoButton) {
        TPlatform::umengEventsLogger("AD_REprompt_click", "点击看视频再次免费获得提示");
        _isShowAgainVideo = false;
        playVideo();
    }
    _csbNode->setVisible(true);
    removeChildByName(level_dialog::kMsgTipsName);
}

void BuyLayer::doExitLayer() {
    _isCanClick = false;
    _gameUI->_covers->coverOutAction(0.5f);
    _gameUI->outSonScene(_csbNode, kTimeline);
    AdsMgr::getInstance()->hiddenBanner();
    UIHelper::runAfter(this, kClosing, [this] {
        BaseGameUI* hud = _gameUI;
        removeChild(_csbNode);
        hud->removeChild(this);
    });
}

void BuyLayer::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (key != engine::KeyCode::Back) return;
    event->stopPropagation();
    if (!_isCanClick) return;
    UIHelper::playKeyEffect();
    doExitLayer();
}

void BuyLayer::refreshTipsLabel() {
    BaseGameUI::labelDoShake(_gameUI->_tipsLabel, 2);
    _gameUI->showTipsCount();
}
