#include "game/level/BaseGameUI.h"

#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Boxed.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "game/board/BaseGameLogic.h"
#include "game/board/LevelFlags.h"
#include "game/level/BuyLayer.h"
#include "game/level/FailLayer.h"
#include "game/level/GameScene.h"
#include "game/level/LevelDialog.h"
#include "game/level/ResultDialog.h"
#include "game/level/StopLayer.h"
#include "game/level/SuccessLayer.h"
#include "game/tutorial/BaseHelpScene.h"
#include "platform/NativeCalls.h"
#include "platform/TPlatform.h"
#include "promotion/popups/PromotionFollowUI.h"
#include "services/AdsMgr.h"
#include "storage/TipsDateMgr.h"
#include "ui/BackGround.h"
#include "ui/BoardSound.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"
#include "ui/flow/PlayerPlace.h"
#include "ui/flow/Screens.h"

bool& BaseGameUI::_isTipsing = level_flags::tipsing;
bool& BaseGameUI::_isRestart = level_flags::restart;
bool& BaseGameUI::_isSuspending = level_flags::suspending;
int BaseGameUI::_successOrFailCount = 0;

namespace {

constexpr int kButtonFrame = 20;   // of the board: the buttons fade in
constexpr float kResultWait = 0.5f;
constexpr int kCoversZ = 2;
constexpr int kButtonZ = 1;
constexpr int kClosingPictureZ = 0;
constexpr int kResultZ = 0;
constexpr int kInterstitialEvery = 4;
constexpr float kTipsFontSize = 32.505f;
constexpr const char* kTipsFont = "zumd.ttf";
constexpr const char* kTipsSound = "tips.mp3";
constexpr int kDialogZ = 3;
constexpr int kPopupZ = 100;  // promotion pop-ups and the free-hint offer
constexpr int kFailuresForFreeHint = 3;
constexpr const char* kLastGameTime = "lastGameTime";
constexpr int64_t kDay = 86400;
constexpr int kPulseTag = 0x5eed;
constexpr const char* kPulseBase = "labelDoShake.base";

std::string tipsCountText() { return formatToString("%d", TipsDateMgr::getInstance()->getTipsCount()); }

}  // namespace

// ---- set-up ----

bool BaseGameUI::init(GameScene* scene) {
    if (!Layer::init()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("success.plist");
    for (int i = 1; i <= 3; ++i) engine::AudioEngine::getInstance()->preloadEffect(formatToString("click_0%d.mp3", i));

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    _visibleSize = {static_cast<int>(visible.width), static_cast<int>(visible.height)};
    _visibleOrigin = director->getVisibleOrigin();
    _isSuspending = false;
    _gameScene = scene;

    _covers = BackGround::create();
    _covers->createCovers(BaseGameLogic::_bigLevel);
    addChild(_covers, kCoversZ);

    setBTsEvent();
    createTipsLabel();
    countStart();
    _isRestart = false;

    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    notices->addObserver(this, [this](engine::Ref* sender) { completedCallback(sender); },
                         PromotionFollowUI::kFollowCompletedNotification);
    notices->addObserver(this, [this](engine::Ref* sender) { doCompleteVideo(sender); }, NativeCalls::kVideoCompleted);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void BaseGameUI::countStart() {
    if (!_isRestart) {
        const std::string level = result_dialog::levelName(BaseGameLogic::_bigLevel, BaseGameLogic::_smallLevel);
        TPlatform::umengStartLevel(level.c_str());
        TipsDateMgr::getInstance()->setAdsIndex(0);
        return;
    }
    // A restart counts towards the interstitial, which comes a moment later.
    ++_successOrFailCount;
    UIHelper::runAfter(this, engine::Random::instance().unit(), [] {
        if (_successOrFailCount % kInterstitialEvery != 0) return;
        AdsMgr::getInstance()->showInterstitial();
        AdsMgr::getInstance()->hiddenBanner();
    });
}

engine::ui::Button* BaseGameUI::createBT(const std::string& picture) {
    engine::ui::Button* button = engine::ui::Button::create(picture);
    button->setOpacity(0);
    button->setEnabled(false);
    addChild(button, kButtonZ);
    return button;
}

void BaseGameUI::setBTsEvent() {
    const float W = static_cast<float>(_visibleSize.width);
    const float H = static_cast<float>(_visibleSize.height);
    const float ox = _visibleOrigin.x;
    const float oy = _visibleOrigin.y;
    _restartButton = createBT("restart_BT.png");
    _tipsButton = createBT("tips_BT.png");
    _suspendButton = createBT("suspend_BT.png");
    const engine::Size size = _restartButton->getContentSize();
    _restartButton->setPosition(ox + size.width / 2, oy + H - size.height / 2);
    const engine::Size tips = _tipsButton->getContentSize();
    _tipsButton->setPosition(ox + static_cast<float>(_visibleSize.width / 2), oy + H - tips.height / 2);
    const engine::Size suspend = _suspendButton->getContentSize();
    _suspendButton->setPosition(ox + W - suspend.width / 2, oy + H - suspend.height / 2);
    for (engine::ui::Button* button : {_restartButton, _tipsButton, _suspendButton}) {
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onButton(sender, type); });
    }
}

void BaseGameUI::createTipsLabel() {
    _tipsLabel = engine::Label::createWithTTF(tipsCountText(),
                                              kTipsFont, kTipsFontSize, {0, 0}, engine::TextHAlignment::Center,
                                              engine::TextVAlignment::Top);
    _tipsLabel->setOpacity(0);
    _tipsLabel->setAnchorPoint({0.5f, 0.5f});
    const float below = _tipsButton->getPositionY() - 0.4f * _tipsButton->getContentSize().height -
                        0.5f * _tipsLabel->getContentSize().height;
    _tipsLabel->setPosition(static_cast<float>(_visibleSize.width / 2), below);
    addChild(_tipsLabel, kButtonZ);
}

BaseGameUI::~BaseGameUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void BaseGameUI::onExit() {
    Layer::onExit();
    for (auto& layout : _startNodes) layout = nullptr;
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

// ---- per frame and the end of the level ----

void BaseGameUI::update(float) {
    if (_gameLogic->getCount() == kButtonFrame) {
        fadeButtons(true, 0.5f);
        for (engine::ui::Button* button : {_restartButton, _tipsButton, _suspendButton}) button->setEnabled(true);
        shareToGifts();
        addFollowWeixin();
    }
    updatDoEndTouch();
    setVisible(!_gameLogic->isAllUIBTsEnabeld());
}

void BaseGameUI::updatDoEndTouch() {
    if (!_gameLogic->_isResultReady) return;
    unscheduleUpdate();
    ++_successOrFailCount;
    ++UIHelper::m_gameOverCounts;
    UIHelper::runAfter(this, kResultWait, [this] { doSuccessOrFail(); });
}

void BaseGameUI::doSuccessOrFail() {
    engine::AudioEngine::getInstance()->stopAllEffects();
    if (BaseGameLogic::_isPass) doScceed();
    else doFail();
}

void BaseGameUI::doScceed() { addChild(SuccessLayer::create(this, false), kResultZ); }

void BaseGameUI::doFail() {
    addChild(FailLayer::create(this, false), kResultZ);
    TipsDateMgr* tips = TipsDateMgr::getInstance();
    tips->setAdsIndex(tips->getAdsIndex() + 1);
}

// ---- buttons and the back key ----

bool BaseGameUI::isBTCanTouch() {
    return !_gameLogic->isAllUIBTsEnabeld() && !_gameLogic->_isResultReady && _gameLogic->_isCanTouch &&
           !_gameLogic->isGameOver();
}

void BaseGameUI::onButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !isBTCanTouch()) return;
    UIHelper::buttonDoShake(static_cast<engine::Node*>(sender));
    if (sender == _restartButton) {
        UIHelper::playKeyEffect();
        _isRestart = true;
        _isTipsing = false;
        if (!GameScene::replaceRunning(GameScene::create(), 0.3f)) _isRestart = false;
    } else if (sender == _tipsButton) {
        board_sound::play(kTipsSound);
        // Asked again during a replay, the replay starts over for free.
        if (!_isTipsing) setTipsCount();
        else if (!_gameLogic->doTips()) _isTipsing = false;
    } else if (sender == _suspendButton) {
        UIHelper::playKeyEffect();
        _isSuspending = true;
        doSuspend();
    }
}

void BaseGameUI::doSuspend() { addChild(StopLayer::create(this), kDialogZ, StopLayer::kName); }

void BaseGameUI::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (key != engine::KeyCode::Back) return;
    event->stopPropagation();
    // An open pause dialog takes the key itself; one that is closing goes at once
    // (what its closing still has to do runs on this display).
    if (engine::Node* dialog = getChildByName(StopLayer::kName)) {
        removeChild(dialog);
        _isSuspending = false;
        return;
    }
    // Not before the buttons take presses, nor under a first-level guide, where
    // the dialog would wait hidden with the display.
    if (!_suspendButton->isEnabled() || _gameLogic->isAllUIBTsEnabeld()) return;
    doSuspend();
}

// ---- around the result dialogs ----

void BaseGameUI::fadeButtons(bool in, float seconds) {
    const std::initializer_list<engine::Node*> shown{_restartButton, _tipsButton, _suspendButton, _tipsLabel};
    for (engine::Node* node : shown) {
        node->runAction(in ? static_cast<engine::FiniteTimeAction*>(engine::FadeIn::create(seconds))
                           : engine::FadeOut::create(seconds));
    }
}

void BaseGameUI::fadeOutAll(bool all) {
    _gameLogic->fadePlayVector(false, 0.5f);
    fadeButtons(false, 0.5f);
    for (engine::ui::Button* button : {_restartButton, _tipsButton, _suspendButton}) button->setTouchEnabled(false);
    for (engine::Sprite* figure : {_gameLogic->_leftHero, _gameLogic->_rightHero, _gameLogic->_lightSprite}) {
        figure->runAction(engine::FadeOut::create(0.5f));
    }
    if (all) _gameLogic->_successHero->runAction(engine::FadeOut::create(0.5f));
}

void BaseGameUI::fadeInAll() {
    for (engine::ui::Button* button : {_restartButton, _tipsButton, _suspendButton}) button->setTouchEnabled(true);
    fadeButtons(true, 0.5f);
    for (engine::Sprite* figure : {_gameLogic->_leftHero, _gameLogic->_rightHero, _gameLogic->_lightSprite}) {
        figure->runAction(engine::FadeIn::create(0.5f));
    }
    _gameLogic->_isResultReady = false;
    scheduleUpdate();
    TipsDateMgr* tips = TipsDateMgr::getInstance();
    if (tips->getAdsIndex() >= kFailuresForFreeHint) {
        showHintTips();
        tips->setAdsIndex(0);
    }
}

void BaseGameUI::reSetHeroPost() { _gameLogic->resetHeroPost(); }

// ---- the way back ----

std::string BaseGameUI::getReplaceOutFile() const {
    const int mode = player_place::mode;
    if (mode == 1) return formatToString("replace_out_%d.png", player_place::chapter);
    return formatToString("replace_out%d_%d.png", mode, player_place::chapter);
}

void BaseGameUI::goToSelectScene() {
    // Twice would replace the scene twice and keep a second set of maps.
    if (_isLeavingLevel) return;
    _isLeavingLevel = true;
    _gameLogic->removeAllStartParticles();

    // The chapter's picture, covering the screen at any angle, shrinks to the
    // size the select scene's return animation begins with.
    engine::Sprite* picture = BaseGameLogic::frameSprite(getReplaceOutFile());
    const float W = static_cast<float>(_visibleSize.width);
    const float H = static_cast<float>(_visibleSize.height);
    const float width = picture->getContentSize().width;
    if (width > 0) picture->setScale((std::sqrt(W * W + H * H) + 200) / width);
    picture->setPosition(static_cast<float>(_visibleSize.width / 2), static_cast<float>(_visibleSize.height / 2));
    addChild(picture, kClosingPictureZ);
    picture->runAction(engine::ScaleTo::create(0.3f, player_place::scrollScale));

    _gameLogic->fadePlayVector(false, 0.2f);
    for (engine::Sprite* figure :
         {_gameLogic->_lightSprite, _gameLogic->_leftHero, _gameLogic->_rightHero, _gameLogic->_successHero}) {
        figure->setOpacity(0);
    }
    fadeButtons(false, 0.1f);

    UIHelper::runAfter(this, 0.3f, [] {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        if (BaseHelpScene::_isStartToHelp) {
            BaseHelpScene::_isStartToHelp = false;
            audio->playBackgroundMusic(formatToString("selectMusic%d.mp3", player_place::mode), true);
        } else {
            audio->resumeBackgroundMusic();
        }
    });
    UIHelper::runAfter(this, 0.4f, [this] {
        player_place::whereToSelect = 3;
        screens::loadMaps(_startNodes);
        repalceSelectScene();
    });
}

void BaseGameUI::repalceSelectScene() { removeResource(); }

void BaseGameUI::removeResource() {
    if (player_place::whereToSelect != 3) return;
    BaseGameLogic::unloadSheet("gameCommon");
    BaseGameLogic::unloadSheet("success");
}

// ---- dialogs over the level ----

void BaseGameUI::showGiftedTips(float factor) {
    labelDoShake(_tipsLabel, factor);
    showTipsCount();
}

void BaseGameUI::inSonScene(engine::Node* node, const std::string& timelineFile) {
    UIHelper::playDialogOpening(node, timelineFile);
}

void BaseGameUI::outSonScene(engine::Node* node, const std::string& timelineFile) {
    UIHelper::playDialogClosing(this, node, timelineFile);
}

void BaseGameUI::labelDoShake(engine::Node* label, float f) {
    if (!label) return;
    if (engine::Action* running = label->getActionByTag(kPulseTag)) {
        label->stopAction(running);
        if (auto* base = dynamic_cast<engine::Boxed<float>*>(label->getComponent(kPulseBase))) {
            label->setScale(base->value());
        }
    }
    const float b = label->getScaleX();
    label->setComponent(kPulseBase, engine::Boxed<float>::create(b));
    using engine::ScaleTo;
    engine::Action* pulse = engine::Sequence::create(
        {ScaleTo::create(0.04f, 0.9f * b * f), ScaleTo::create(0.06f, 1.1f * b * f),
         ScaleTo::create(0.06f, 0.85f * b * f), ScaleTo::create(0.08f, 1.12f * b * f),
         ScaleTo::create(0.08f, 0.92f * b * f), ScaleTo::create(0.05f, b * f), ScaleTo::create(0.08f, b)});
    pulse->setTag(kPulseTag);
    label->runAction(pulse);
}

// ---- counters ----

void BaseGameUI::addFollowWeixin() { PromotionFollowUI::showUI(this, kPopupZ); }

void BaseGameUI::shareToGifts() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const int64_t now = UIHelper::nowSeconds();
    // Seconds since the epoch need a double: a float is off by up to a minute.
    const auto last = static_cast<int64_t>(store->getDoubleForKey(kLastGameTime, static_cast<double>(now)));
    const int64_t since = now - last;
    if (since <= 0 || since > kDay) store->setDoubleForKey(kLastGameTime, static_cast<double>(now));
}

void BaseGameUI::doAdvert(bool showBanner, bool always) {
    AdsMgr* ads = AdsMgr::getInstance();
    if (showBanner) ads->showBannner(true);
    if (_successOrFailCount % kInterstitialEvery != 0 && !always) return;
    ads->showInterstitial();
    ads->hiddenBanner();
}

// ---- hints ----

void BaseGameUI::showTipsCount() { _tipsLabel->setString(tipsCountText()); }

void BaseGameUI::setTipsCount() {
    TipsDateMgr* tips = TipsDateMgr::getInstance();
    const int held = tips->getTipsCount();
    if (held <= 0) {
        openBuyLayer();
        _covers->coverInAction(0.3f, 200);
        return;
    }
    // Spent only once there is a move to show.
    if (!_gameLogic->doTips()) return;
    tips->setTipsCount(held - 1);
    showTipsCount();
    _isTipsing = true;
}

void BaseGameUI::openBuyLayer() { addChild(BuyLayer::create(this), kDialogZ, BuyLayer::kName); }

void BaseGameUI::doCompleteVideo(engine::Ref*) {
    TipsDateMgr::getInstance()->addTips(1);
    labelDoShake(_tipsLabel, 2);
    showTipsCount();
    auto* buy = dynamic_cast<BuyLayer*>(getChildByName(BuyLayer::kName));
    if (buy && buy->_isShowAgainVideo) buy->showAgainVideo();
    if (auto* stop = dynamic_cast<StopLayer*>(getChildByName(StopLayer::kName))) stop->showAgainVideo();
}

void BaseGameUI::completedCallback(engine::Ref*) {
    labelDoShake(_tipsLabel, 2);
    showTipsCount();
}

void BaseGameUI::showHintTips() {
    engine::Node* offer = level_dialog::openMsgTips(this, [this](engine::ui::Widget* b) { onHintOfferButton(b); });
    level_dialog::showFreeHintOffer(offer, static_cast<float>(_visibleSize.width));
}

void BaseGameUI::onHintOfferButton(engine::ui::Widget* button) {
    if (button->getName() == "PlayVideoBT") {
        if (AdsMgr::getInstance()->showVideo()) removeChildByName(level_dialog::kMsgTipsName);
        else level_dialog::showNoVideo(getChildByName(level_dialog::kMsgTipsName));
    } else if (button->getName() == "closeBtn") {
        removeChildByName(level_dialog::kMsgTipsName);
    }
}
