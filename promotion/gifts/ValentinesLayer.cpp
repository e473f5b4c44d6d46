#include "promotion/gifts/ValentinesLayer.h"

#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "promotion/gifts/GiftShare.h"
#include "promotion/popups/PromotionHost.h"
#include "ui/BaseUI.h"
#include "ui/UIHelper.h"

namespace {

constexpr const char* kLayout = "love_layer.csb";
constexpr float kCoverInTime = 0.5f, kCoverOpacity = 200;
constexpr float kCoverOutTime = 0.5f, kGiftCoverOutTime = 0.01f;
const engine::Color3B kPictureBack{4, 116, 132};

using Phase = engine::ui::Widget::TouchEventType;

}  // namespace

ValentinesLayer* ValentinesLayer::create(PromotionHost* scene) {
    return engine::createAutoreleased<ValentinesLayer>(scene);
}

bool ValentinesLayer::init(PromotionHost* scene) {
    if (!BaseLayer::init() || !scene) return false;
    _scene = scene;
    _host = scene;
    // The map must not scroll or start a level under the dialog; it gets its input back when the dialog goes.
    PromotionHost::setInput(_host, false);
    gotoValentines();
    return true;
}

void ValentinesLayer::gotoValentines() {
    loadLayout(kLayout);
    _panel = UIHelper::getChild(_layout, "Panel_1");
    if (!_panel) {
        engine::logError("Gifts: %s has no Panel_1", kLayout);
        _panel = _layout;
    }
    _shareButton = dynamic_cast<engine::ui::Button*>(UIHelper::getChild(_panel, "button1"));
    _backButton = dynamic_cast<engine::ui::Button*>(UIHelper::getChild(_panel, "button2"));
    setText(_layout);
    _panel->setOpacity(0);
    _panel->runAction(engine::FadeIn::create(kOpenTime));
    PromotionHost::coverIn(_host, kCoverInTime, kCoverOpacity);
    // The back key works at once; the buttons only once the panel is in.
    listenBackKey();
    setButtonsEnabeld(false);
    _isCanClick = true;
    watchShares([this] { valentinesGift(nullptr); });
    after(kOpenTime, [this] {
        setButtonsEnabeld(true);
        listenButtons();
    });
}

void ValentinesLayer::setText(engine::Node*) {
    if (_backButton) _backButton->setTitleText(gift_share::countText("backText", kGiftHints));
    engine::Node* text = _shareButton ? UIHelper::getChild(_shareButton, "text1") : nullptr;
    if (!UIHelper::setText(text, gift_share::countText("giftText", kGiftHints)))
        engine::logWarning("Gifts: %s has no button1 with a text1", kLayout);
}

void ValentinesLayer::onPress(engine::ui::Button* button, engine::ui::Widget::TouchEventType type) {
    if (type != Phase::ENDED || !_isCanClick) return;
    if (button == _backButton) {
        UIHelper::buttonDoShake(_backButton);
        doExitLayer();
        return;
    }
    setButtonsEnabeld(false);
    UIHelper::buttonDoShake(_shareButton);
    UIHelper::playKeyEffect();
    UIHelper::buttonDoShake(_shareButton);
    after(kShareAfter, [this] {
        setButtonsEnabeld(true);
        doShare();
    });
}

void ValentinesLayer::doShare() {
    auto* frame = dynamic_cast<engine::Sprite*>(UIHelper::getChild(_panel, "frame_sprite"));
    engine::Sprite* picture = frame ? engine::Sprite::createWithSpriteFrame(frame->getSpriteFrame()) : nullptr;
    if (!picture) {
        engine::logError("Gifts: %s has no picture frame_sprite, nothing is shared", kLayout);
        return;
    }
    const engine::Size size = frame->getContentSize();
    engine::Sprite* back = BaseUI::createTextureSprite(size);
    back->setColor(kPictureBack);
    picture->setPosition(size.width / 2, size.height / 2);
    back->addChild(picture, 1);
    // The Chinese texts have one holiday message; the others one per mode.
    const bool chinese = engine::Device::getLanguage() == engine::Language::Chinese;
    gift_share::sharePicture(back,
                             chinese ? gift_share::text("loveShareMSG_1") : gift_share::modeMessage("loveShareMSG_"));
}

void ValentinesLayer::valentinesGift(engine::Ref*) {
    const bool closing = isLeaving();
    startLeaving();
    gift_share::grant(kGiftHints, kGiftKey);
    // Already on its way out: the close gives the scene back.
    if (closing) return;
    PromotionHost::coverOut(_host, kGiftCoverOutTime);
    removeChild(_layout);
    _layout = nullptr;
    giveSceneBack();
}

void ValentinesLayer::doExitLayer() {
    UIHelper::playKeyEffect();
    // A share reported while the dialog closes still gives its hints.
    startLeaving();
    PromotionHost::coverOut(_host, kCoverOutTime);
    if (_layout) _layout->runAction(engine::FadeOut::create(kCloseTime));
    after(kCloseTime, [this] { giveSceneBack(); });
}

void ValentinesLayer::giveSceneBack() {
    PromotionHost::setInput(_host, true);
    removeFromParent();
}
