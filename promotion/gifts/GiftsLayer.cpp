#include "promotion/gifts/GiftsLayer.h"

#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "promotion/gifts/GiftHost.h"
#include "promotion/gifts/GiftShare.h"
#include "ui/BoardSound.h"
#include "ui/UIHelper.h"

bool GiftsLayer::_isGiftsing = false;

namespace {

constexpr const char* kLayout = "share_layer.csb";
constexpr const char* kTimeline = "share_node.csb";
constexpr const char* kPicture = "BrightHarbor.jpg";
constexpr int kLayoutZ = 3;
constexpr float kCoverInTime = 0.3f, kCoverOpacity = 200;
constexpr float kCoverOutTime = 0.5f, kGiftCoverOutTime = 0.01f;
constexpr float kLabelPulse = 2;

using Phase = engine::ui::Widget::TouchEventType;

}  // namespace

GiftsLayer* GiftsLayer::create(GiftHost* hud) { return engine::createAutoreleased<GiftsLayer>(hud); }

bool GiftsLayer::init(GiftHost* hud) {
    if (!BaseLayer::init() || !hud) return false;
    _isGiftsing = true;
    _gameUI = hud;
    _host = hud;
    toGifts();
    listenBackKey();
    watchShares([this] { shareToGiftsTip(nullptr); });
    return true;
}

void GiftsLayer::onExit() {
    GiftDialog::onExit();
    // Whatever took the dialog away (its own close, or the level leaving with
    // it), the board's ripples must not keep waiting for it.
    _isGiftsing = false;
}

void GiftsLayer::toGifts() {
    _csbNode = engine::LayoutLoader::createNodeWithVisibleSize(kLayout);
    _layout = _csbNode;
    addChild(_csbNode, kLayoutZ);
    engine::Node* node = UIHelper::getChild(_csbNode, "share_node");
    engine::Node* panel = node ? UIHelper::getChild(node, "Panel_1") : nullptr;
    if (!panel) {
        engine::logError("Gifts: %s has no share_node with a Panel_1", kLayout);
        panel = _csbNode;
    }
    getAllUis(panel);
    PromotionHost::coverIn(_host, kCoverInTime, kCoverOpacity);
    _gameUI->inSonScene(_csbNode, kTimeline);
    board_sound::play("newLevelOpen_1.mp3");
    setShareText();
    listenButtons();
    _isCanClick = true;
}

void GiftsLayer::getAllUis(engine::Node* panel) {
    _shareButton = dynamic_cast<engine::ui::Button*>(UIHelper::getChild(panel, "share_button"));
    _backButton = dynamic_cast<engine::ui::Button*>(UIHelper::getChild(panel, "back_button"));
    _shareText = dynamic_cast<engine::ui::Text*>(UIHelper::getChild(panel, "share_text"));
}

void GiftsLayer::setShareText() {
    const std::string text = gift_share::countText("shareText", kGiftHints);
    if (_shareText) _shareText->setString(text);
    else engine::logWarning("Gifts: %s has no share_text", kLayout);
}

void GiftsLayer::onPress(engine::ui::Button* button, engine::ui::Widget::TouchEventType type) {
    if (type != Phase::ENDED || !_isCanClick) return;
    if (button == _backButton) {
        doExitLayer(true);
        return;
    }
    setButtonsEnabeld(false);
    UIHelper::playKeyEffect();
    UIHelper::buttonDoShake(_shareButton);
    after(kShareAfter, [this] {
        setButtonsEnabeld(true);
        _isGiftsing = false;
        doShare();
    });
}

void GiftsLayer::doShare() {
    engine::Sprite* picture = engine::Sprite::create(kPicture);
    if (!picture) {
        engine::logError("Gifts: no picture %s, nothing is shared", kPicture);
        return;
    }
    gift_share::sharePicture(picture, gift_share::modeMessage("giftsShareMSG_"));
}

void GiftsLayer::shareToGiftsTip(engine::Ref*) {
    const bool closing = isLeaving();
    startLeaving();
    gift_share::grant(kGiftHints, kGiftKey);
    // Already on its way out: the close goes on, and the label shows the gift now.
    if (closing) {
        showGift();
        return;
    }
    after(kGiftCloseAfter, [this] {
        showGift();
        PromotionHost::coverOut(_host, kGiftCoverOutTime);
        removeFromDisplay();
    });
}

void GiftsLayer::showGift() {
    _gameUI->showGiftedTips(kLabelPulse);
}

void GiftsLayer::doExitLayer(bool wobble) {
    // A share reported while the dialog closes still gives its hints.
    startLeaving();
    _isGiftsing = false;
    UIHelper::playKeyEffect();
    if (wobble && _backButton) UIHelper::buttonDoShake(_backButton);
    PromotionHost::coverOut(_host, kCoverOutTime);
    _gameUI->outSonScene(_csbNode, kTimeline);
    after(kCloseTime, [this] { removeFromDisplay(); });
}

void GiftsLayer::removeFromDisplay() {
    if (_csbNode) removeChild(_csbNode);
    _csbNode = _layout = nullptr;
    removeFromParent();
}
