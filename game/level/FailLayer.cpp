#include "game/level/FailLayer.h"

#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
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

constexpr const char* kSound = "gameFail.mp3";
constexpr const char* kText = "fail_text";
constexpr const char* kRetryButton = "restart_button59";
constexpr const char* kAdsButton = "AdsBT";
constexpr int kAdsButtonTag = 101;
constexpr int kFailTexts = 5;

}  // namespace

FailLayer* FailLayer::create(BaseGameUI* gameUI, bool adsVariant) {
    return engine::createAutoreleased<FailLayer>(gameUI, adsVariant);
}

bool FailLayer::init(BaseGameUI* gameUI, bool adsVariant) {
    if (!Layer::init()) return false;
    _isCanClick = true;
    _isAdsLayer = adsVariant;
    _visibleSize = engine::Director::getInstance()->getVisibleSize();
    _gameUI = gameUI;
    TPlatform::umengFailLevel(result_dialog::levelName(BaseGameLogic::_bigLevel, BaseGameLogic::_smallLevel).c_str());
    if (!_isAdsLayer) _gameUI->doAdvert(true, false);
    doFail();
    return true;
}

void FailLayer::doFail() {
    if (!_isAdsLayer) board_sound::play(kSound);
    _gameUI->_gameLogic->removeHeros();
    _gameUI->fadeOutAll(false);
    _csbNode = result_dialog::loadLayout(
        this, _isAdsLayer ? std::string(result_dialog::kAdsLayout)
                          : formatToString("%dfail_layer.csb", player_place::mode));
    if (_isAdsLayer) showOurAds();
    setText();
    setBTsEvent();
    result_dialog::fadeInLater(this, _csbNode);
    result_dialog::addShareButton(_csbNode, _visibleSize.width, [this] { doShare(); });
}

void FailLayer::setText() {
    if (_isAdsLayer) {
        result_dialog::showAdsMessage(_csbNode, _visibleSize.width);
        return;
    }
    const int pick = static_cast<int>(engine::Random::instance().unit() * 1000) % kFailTexts;
    _shareText = dialog_text::fileTextAt(BaseFile::getFile("failScene") + ".json",
                                          formatToString("gameModle%d", player_place::mode), pick);
    result_dialog::setText(_csbNode, kText, _shareText);
}

void FailLayer::showOurAds() {
    result_dialog::onAdsPanelTouch(_csbNode, [this] {
        if (_isCanClick) downloadOurAds();
    });
    _appInfo = result_dialog::showOurAds(_csbNode);
}

void FailLayer::downloadOurAds() { TavixAdsUI::showOver(this, _appInfo, false); }

void FailLayer::doShare() { result_dialog::share(this, _shareText); }

void FailLayer::setBTsEvent() {
    auto onTap = [this](engine::ui::Widget* pressed) {
        if (!_isCanClick) return;
        UIHelper::playKeyEffect();
        UIHelper::buttonDoShake(pressed);
        if (pressed->getTag() == result_dialog::kMainButtonTag) doBack();
        if (pressed->getTag() == kAdsButtonTag) downloadOurAds();
    };
    level_dialog::hookButton(_csbNode, kRetryButton, result_dialog::kMainButtonTag, onTap);
    if (_isAdsLayer) level_dialog::hookButton(_csbNode, kAdsButton, kAdsButtonTag, onTap);
}

void FailLayer::doBack() {
    _isCanClick = false;
    if (result_dialog::variantDue(_isAdsLayer)) {
        const engine::RefPtr<FailLayer> self(this);
        getParent()->addChild(FailLayer::create(_gameUI, true), getLocalZOrder());
        removeFromParent();
        return;
    }
    UIHelper::runAfter(this, 0.3f, [this] {
        _csbNode->runAction(engine::FadeOut::create(0.6f));
        result_dialog::fadeOutIcon(_csbNode, 0.4f);
    });
    UIHelper::runAfter(this, 0.9f, [this] {
        _gameUI->_gameLogic->restart(false);
        _gameUI->fadeInAll();
        _gameUI->reSetHeroPost();
        removeFromParent();
    });
}

void FailLayer::onExit() {
    Layer::onExit();
    AdsMgr::getInstance()->hiddenBanner();
    if (_isAdsLayer) TavixAdsMgr::getInstance()->loadNextIconFile();
}
