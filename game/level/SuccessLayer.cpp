#include "game/level/SuccessLayer.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Widget.h"
#include "game/board/BaseGameLogic.h"
#include "game/level/BaseGameUI.h"
#include "game/level/LevelDialog.h"
#include "game/level/ResultDialog.h"
#include "platform/TPlatform.h"
#include "promotion/list/TavixAdsUI.h"
#include "services/AdsMgr.h"
#include "storage/BaseFile.h"
#include "ui/BoardSound.h"
#include "ui/DialogText.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"
#include "ui/flow/PlayerPlace.h"

namespace {

constexpr const char* kSound = "gameSuccess.mp3";
constexpr const char* kText = "success_text";
constexpr const char* kSprite = "success_sprite";
constexpr const char* kLeaveButton = "back_button58";
constexpr const char* kVariantLeaveButton = "restart_button59";
constexpr const char* kAllBlackIcon = "success_lcon_black_3.png";
constexpr const char* kRipplePicture = "start_water.png";
constexpr const char* kEffects = "creatButtonParticle";
constexpr float kEffectsStart = 1.3f;
constexpr float kEffectsEvery = 5.0f;
constexpr int kRipples = 4;
constexpr float kRippleSeconds = 0.3f;
constexpr float kBubbleScale = 0.591f;

}  // namespace

SuccessLayer* SuccessLayer::create(BaseGameUI* gameUI, bool adsVariant) {
    return engine::createAutoreleased<SuccessLayer>(gameUI, adsVariant);
}

bool SuccessLayer::init(BaseGameUI* gameUI, bool adsVariant) {
    if (!Layer::init()) return false;
    _isCanClick = true;
    _isAdsLayer = adsVariant;
    _visibleSize = engine::Director::getInstance()->getVisibleSize();
    _isLeaving = false;
    _gameUI = gameUI;
    _bubbleParticle = nullptr;
    // The select scene's pair names the level just solved, even when the win opened the next.
    TPlatform::umengFinishLevel(
        result_dialog::levelName(player_place::chapter, player_place::level).c_str());
    if (!_isAdsLayer) _gameUI->doAdvert(true, false);
    initCsb();
    return true;
}

void SuccessLayer::initCsb() {
    const int mode = player_place::mode;
    if (!_isAdsLayer) board_sound::play(kSound);
    _gameUI->fadeOutAll(true);
    _csbNode = result_dialog::loadLayout(
        this, _isAdsLayer ? std::string(result_dialog::kAdsLayout) : formatToString("%dsuccess_layer.csb", mode));
    if (_isAdsLayer) showOurAds();
    setText();
    setBTsEvent();
    result_dialog::fadeInLater(this, _csbNode);
    result_dialog::addShareButton(_csbNode, _visibleSize.width, [this] { doShare(); });
    if (_isAdsLayer) return;

    auto* picture = dynamic_cast<engine::Sprite*>(_csbNode->getChildByName(kSprite));
    if (picture && mode == 1 && _gameUI->_gameLogic->_isAllBlack) picture->setSpriteFrame(kAllBlackIcon);
    engine::RefPtr<engine::Sprite> kept(picture);
    UIHelper::runAfter(this, kEffectsStart, [this, kept, mode] {
        creatButtonParticle(0.01f);
        schedule([this](float dt) { creatButtonParticle(dt); }, kEffectsEvery, kEffects);
        if (kept && (mode == 1 || mode == 2)) createParticle(kept.get());
    });
}

void SuccessLayer::setText() {
    if (_isAdsLayer) {
        result_dialog::showAdsMessage(_csbNode, _visibleSize.width);
        return;
    }
    const std::string file = BaseFile::getFile("successScene") + formatToString("%d.json", player_place::mode);
    _shareText = dialog_text::fileText(
        file, formatToString("story_%d_%d", player_place::chapter, player_place::level));
    result_dialog::setText(_csbNode, kText, _shareText);
}

void SuccessLayer::showOurAds() {
    result_dialog::onAdsPanelTouch(_csbNode, [this] {
        if (_isCanClick) downloadOurAds();
    });
    _appInfo = result_dialog::showOurAds(_csbNode);
}

void SuccessLayer::downloadOurAds() { TavixAdsUI::showOver(this, _appInfo, false); }

void SuccessLayer::doShare() { result_dialog::share(engine::Director::getInstance()->getRunningScene(), _shareText); }

void SuccessLayer::setBTsEvent() {
    engine::ui::Widget* button = level_dialog::hookButton(
        _csbNode, _isAdsLayer ? kVariantLeaveButton : kLeaveButton, result_dialog::kMainButtonTag,
        [this](engine::ui::Widget* pressed) {
            if (!_isCanClick) return;
            UIHelper::playKeyEffect();
            UIHelper::buttonDoShake(pressed);
            if (pressed->getTag() == result_dialog::kMainButtonTag) doBack();
        });
    _rippleTarget = button;
}

void SuccessLayer::createParticle(engine::Sprite* sprite) {
    const int mode = player_place::mode;
    const std::string file =
        mode == 1 ? std::string("success_bubble.plist") : formatToString("%dsuccess_bubble.plist", mode);
    engine::ParticleSystem* bubbles = engine::ParticleSystem::create(file);
    if (!bubbles || !sprite->getParent()) return;
    bubbles->setScale(kBubbleScale);
    bubbles->setPosition(sprite->getPosition());
    bubbles->setAutoRemoveOnFinish(true);
    sprite->getParent()->addChild(bubbles, -1);
    _bubbleParticle = bubbles;
}

void SuccessLayer::creatButtonParticle(float dt) {
    // The first burst comes at once, the later ones 0 to 2 s into their round.
    const float wait =
        dt < 0.1f ? 0.0f : static_cast<float>(static_cast<int>(engine::Random::instance().unit() * 1000) % 3);
    UIHelper::runAfter(this, wait, [this] {
        if (_isLeaving) return;
        UIHelper::particleEffect();
        for (int k = 0; k < kRipples; ++k) UIHelper::runAfter(this, k * kRippleSeconds, [this] { makeRipple(); });
    });
}

void SuccessLayer::makeRipple() {
    if (_isLeaving) return;
    engine::Sprite* ripple = UIHelper::createWartSprite(_rippleTarget, 0.85f, true, kRipplePicture, "");
    if (!ripple) return;
    ripple->setOpacity(120);
    ripple->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(1.5f, 2.0f), engine::FadeOut::create(1.2f)),
        engine::RemoveSelf::create()));
}

void SuccessLayer::doBack() {
    _isCanClick = false;
    _isLeaving = true;
    unschedule(kEffects);
    if (result_dialog::variantDue(_isAdsLayer)) {
        const engine::RefPtr<SuccessLayer> self(this);
        getParent()->addChild(SuccessLayer::create(_gameUI, true), getLocalZOrder());
        removeFromParent();
        return;
    }
    UIHelper::runAfter(this, 0.4f, [this] {
        _csbNode->runAction(engine::FadeOut::create(0.5f));
        result_dialog::fadeOutIcon(_csbNode, 0.4f);
        if (_bubbleParticle) _bubbleParticle->setVisible(false);
        UIHelper::runAfter(this, 0.6f, [this] {
            BaseGameUI* hud = _gameUI;
            _csbNode->removeFromParent();
            hud->removeChild(this);
            hud->goToSelectScene();
        });
    });
}

void SuccessLayer::onExit() {
    Layer::onExit();
    AdsMgr::getInstance()->hiddenBanner();
    if (_isAdsLayer) TavixAdsMgr::getInstance()->loadNextIconFile();
}
