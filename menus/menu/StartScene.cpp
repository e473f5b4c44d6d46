// The main menu's set-up, its pages and buttons, its input switch, its
// periodic effects and the dialogs and offers over it.
#include "menus/menu/StartScene.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/io/KeyValueStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Transition.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "game/board/BaseGameLogic.h"
#include "game/tutorial/BaseHelpScene.h"
#include "menus/menu/EndLayer.h"
#include "menus/menu/RateUI.h"
#include "menus/menu/SetupLayer.h"
#include "platform/PackageUtil.h"
#include "platform/TPlatform.h"
#include "promotion/list/TavixAdsUI.h"
#include "promotion/popups/DownOfficialVersionUI.h"
#include "services/AVOSConfigMgr.h"
#include "services/AdsMgr.h"
#include "services/UmengConfigMgr.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "storage/TipsDateMgr.h"
#include "ui/BackGround.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"
#include "ui/flow/PlayerPlace.h"
#include "ui/flow/SceneFade.h"
#include "ui/flow/Screens.h"

int& StartScene::_gameModle = player_place::mode;
bool& StartScene::_isStartBgFlipY = player_place::menuBackdropFlipped;

namespace {

using Touch = engine::ui::Widget::TouchEventType;

constexpr int kStartLayoutTag = 1;
constexpr int kRedPaperTag = 1874;
constexpr int kBackgroundZ = -2;
constexpr int kCoversZ = 1;
constexpr int kDialogZ = 3;
constexpr int kPopupZ = 100;
constexpr int kDotZ = 1;
constexpr float kSetUpDelay = 0.1f;
constexpr float kPromptDelay = 0.7f;
constexpr float kRateBackdropOpacity = 220;
constexpr float kRateBackdropCover = 0.5f, kRateBackdropFade = 0.6f;
constexpr float kArrowFade = 0.3f;
constexpr float kFirstPageSeconds = 0.01f;
constexpr float kPictureTurnSeconds = 12;
constexpr float kBackdropSeconds = 1;
constexpr float kDotScale = 0.6f;
constexpr uint8_t kDimDot = 80;
constexpr float kStartDelay = 0.4f;
constexpr float kTutorialFade = 1.0f;
constexpr float kSelectSlide = 0.6f;
constexpr float kSwipePoints = 30;
constexpr float kPageThreshold = 0.3f;
constexpr float kEffectsPeriod = 3.88f;
constexpr float kPageParticleScale = 0.591f;
constexpr const char* kSheet = "start.plist";
constexpr const char* kNewPageKey = "isInNewPage2";
constexpr const char* kRedPaperLayout = "Scene/tavixRedPackage.csb";

// The two texts of the red-envelope offer, three lines each.
constexpr const char* kGiftTips[2][3] = {
    {"你像学者，拆解世界真实", "然而这真实世界的礼盒，名为红包", "寻寻觅觅，这期许已成现实"},
    {"我跪伏在智慧前，祈求红包", "红包如约而至，只为验证你的预言", "现金就在眼前，打开支付宝，面向真理"}};

// The menu layout in the device's language.
const char* startLayoutFile() {
    return BaseFile::getFile("start_layer") == "start_layer" ? "start_layer.csb" : "start_layer_EN.csb";
}

template <typename T>
T* findIn(engine::Node* root, const char* name) {
    return dynamic_cast<T*>(UIHelper::getChild(root, name));
}

}  // namespace

int StartScene::getGameModle() { return player_place::mode; }

engine::Scene* StartScene::createScene(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3) {
    engine::Scene* scene = engine::Scene::create();
    if (StartScene* menu = create(layout1, layout2, layout3)) scene->addChild(menu);
    return scene;
}

StartScene* StartScene::create(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3) {
    return engine::createAutoreleased<StartScene>(layout1, layout2, layout3);
}

StartScene::~StartScene() = default;

// ---- creation ----

bool StartScene::init(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3) {
    if (!Layer::init()) return false;
    engine::AudioEngine::getInstance()->stopBackgroundMusic();

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    _visibleSize = {static_cast<int>(visible.width), static_cast<int>(visible.height)};
    _visibleOrigin = director->getVisibleOrigin();
    _startNodes[0] = layout1;
    _startNodes[1] = layout2;
    _startNodes[2] = layout3;
    _bgModle = _gameModle;
    _duangIndex = 1;
    _isStartNodeHidden = false;
    _isHaveOurAds = TavixAdsMgr::getInstance()->haveTavixAds();
    // Until the splash scene preloads it.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);

    _keyListener = engine::EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyListener, this);

    createBackGround();
    createStartRoot();
    createStartCSB();
    updateCenterParticle();
    schedule([this](float) { updateCenterParticle(); }, kEffectsPeriod, "centerParticle");

    UIHelper::runAfter(this, kPromptDelay, [this] {
        if (!showDownOfficialUI()) createRate();
    });
    TPlatform::startUmeng();
    showTavixRedPaper();
    return true;
}

void StartScene::createBackGround() {
    const int last = BaseFile::getLastGameModel();
    _background = BackGround::create();
    _background->createBgSprites(_background->setMaxLevl(last, false), 255);
    addChild(_background, kBackgroundZ);
    _covers = BackGround::create();
    _covers->createCovers(_background->getMaxLevl());
    addChild(_covers, kCoversZ);
    if (player_place::mapBackdropFlipped) {
        _isStartBgFlipY = false;
    } else {
        _background->setBgFlippedY(true);
        _isStartBgFlipY = true;
    }
}

void StartScene::createStartRoot() {
    _continueTexts = EncryptUtil::loadJsonFile(BaseFile::getFile("continueScene") + ".json", false);
}

void StartScene::createStartCSB() {
    _startLayout = engine::LayoutLoader::createNodeWithVisibleSize(startLayoutFile());
    _startLayout->setPositionX(_startLayout->getPositionX() +
                               (static_cast<float>(_visibleSize.width) - _startLayout->getContentSize().width) * 0.5f);
    _startLayout->setTag(kStartLayoutTag);
    addChild(_startLayout);
    setPageView();
    getAllUIS();
    UIHelper::runAfter(this, kSetUpDelay, [this] { setUpAfterOpening(); });
}

// ---- pages ----

void StartScene::setPageView() {
    _pageView = findIn<engine::ui::PageView>(_startLayout, "PageView_1");
    if (!_pageView) {
        engine::logError("Menu: the menu layout has no PageView_1; an empty page view is shown");
        _pageView = engine::ui::PageView::create();
        _startLayout->addChild(_pageView);
    }
    _pageView->setSwallowTouches(false);
    _pageView->setCustomScrollThreshold(kPageThreshold);
    _pageModles = {kModle1, kModle3, kModle2};
    for (int mode : _pageModles) addPagePanel(mode);

    // The dots, two dots' widths apart, centred on the screen on the row of "LineNode".
    engine::Node* line = UIHelper::getChild(_startLayout, "LineNode");
    engine::Node* dotParent = line && line->getParent() ? line->getParent() : _startLayout;
    const engine::Sprite* probe = BaseGameLogic::frameSprite("point1.png");
    const float b = probe->getContentSize().width;
    const float n = static_cast<float>(_pageModles.size());
    const float firstX = (static_cast<float>(_visibleSize.width) - b * (n - 1) * 2) * 0.5f;
    for (size_t i = 0; i < _pageModles.size(); ++i) {
        engine::Sprite* dot = BaseGameLogic::frameSprite("point1.png");
        dot->setScale(kDotScale);
        dot->setName(formatToString("LineSprite%d", _pageModles[i]));
        dot->setPosition(firstX + b * static_cast<float>(i) * 2, line ? line->getPositionY() : 0);
        dotParent->addChild(dot, kDotZ);
    }

    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        _touchBeganPoint = convertToNodeSpace(touch->getLocation());
        return true;
    };
    touches->onTouchMoved = [this](engine::Touch*, engine::Event*) {
        if (_leftButton) _leftButton->setOpacity(0);
        if (_rightButton) _rightButton->setOpacity(0);
    };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onPagesTouchEnded(touch); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, _pageView);
}

void StartScene::addPagePanel(int mode) {
    auto* page = engine::ui::Layout::create();
    page->setContentSize(_pageView->getContentSize());
    page->setTag(mode);
    _pageView->addPage(page);
    const engine::Vec2 middle(page->getContentSize().width / 2, page->getContentSize().height / 2);
    engine::Sprite* picture = BaseGameLogic::frameSprite(formatToString("start_picture%d.png", mode));
    picture->setName(formatToString("rotate_sprite%d", mode));
    picture->setPosition(middle);
    page->addChild(picture);
    if (mode == kModleAds) {
        engine::Sprite* mask = BaseGameLogic::frameSprite("startads_mask.png");
        mask->setName("startads_mask");
        mask->setPosition(middle);
        page->addChild(mask);
    }
}

int StartScene::pageOfModle(int mode) const {
    auto found = std::find(_pageModles.begin(), _pageModles.end(), mode);
    return found == _pageModles.end() ? 0 : static_cast<int>(found - _pageModles.begin());
}

int StartScene::currentPageModle() const {
    const int page = _pageView->getCurrentPageIndex();
    return page >= 0 && page < static_cast<int>(_pageModles.size()) ? _pageModles[static_cast<size_t>(page)] : kModle1;
}

bool StartScene::getIsInedNewPage() { return engine::KeyValueStore::getInstance()->getBoolForKey(kNewPageKey, false); }

const char* StartScene::getIsInedNewPageKey() { return kNewPageKey; }

bool StartScene::isSwipe(engine::Vec2 began, engine::Vec2 ended) {
    return std::fabs(ended.x - began.x) > kSwipePoints;
}

void StartScene::getAllUIS() {
    _startButton = findIn<engine::ui::Button>(_startLayout, "start_button");
    _setupButton = findIn<engine::ui::Button>(_startLayout, "setup_button");
    _leftButton = findIn<engine::ui::Button>(_startLayout, "left_button");
    _rightButton = findIn<engine::ui::Button>(_startLayout, "right_button");
    _modeText = findIn<engine::ui::Text>(_startLayout, "continue_text");
    if (!_startButton || !_setupButton || !_leftButton || !_rightButton || !_modeText)
        engine::logError("Menu: the menu layout lacks a button or continue_text; those parts are left out");
}

void StartScene::setUpAfterOpening() {
    const bool firstRun = BaseFile::getIsNotInedGame(1);
    if (firstRun) {
        _pageView->setEnabled(false);
        for (engine::ui::Button* arrow : {_leftButton, _rightButton}) {
            if (!arrow) continue;
            arrow->setEnabled(false);
            arrow->setVisible(false);
        }
    }
    setPageViewIndex();
    const int page = pageOfModle(_gameModle);
    const int last = static_cast<int>(_pageModles.size()) - 1;
    setTittleSprite(page);
    const bool seenLast = getIsInedNewPage();
    if (_leftButton && (page == 0 || seenLast)) {
        _leftButton->setOpacity(0);
        _leftButton->setEnabled(false);
    }
    if (_rightButton && (page == last || seenLast)) {
        _rightButton->setOpacity(0);
        _rightButton->setEnabled(false);
    }
    rotatAnimation();
    _pageView->addEventListener([this](engine::Ref*, engine::ui::PageView::EventType) { onPageTurned(); });
    setStayTunedText();
    setBTsEvent();
    newBTAction();
    if (_isHaveOurAds) showOurAds();
}

void StartScene::setPageViewIndex() {
    int mode = BaseFile::getLastGameModel();
    if (mode < kModle1 || mode > kModleAds) {
        engine::logWarning("Menu: the last mode played reads %d; showing mode 1", mode);
        mode = kModle1;
    }
    const int page = pageOfModle(mode);
    // The page shown sets the mode, whether or not the scroll ends with a page-turn event.
    _gameModle = _pageModles[static_cast<size_t>(page)];
    _pageView->scrollToPage(page, kFirstPageSeconds);
}

void StartScene::setTittleSprite(int page) {
    const bool firstRun = BaseFile::getIsNotInedGame(1);
    for (size_t i = 0; i < _pageModles.size(); ++i) {
        engine::Node* dot = UIHelper::getChild(_startLayout, formatToString("LineSprite%d", _pageModles[i]));
        if (!dot) continue;
        dot->setOpacity(firstRun ? 0 : static_cast<int>(i) == page ? 255 : kDimDot);
    }
}

void StartScene::setStayTunedText() {
    if (!_modeText) return;
    if (_gameModle == kModleAds) {
        _modeText->setString(TavixAdsMgr::getInstance()->getAdsMsg(_appInfo));
        return;
    }
    const Json::Value& text = _continueTexts[formatToString("start_gameModle_%d", _gameModle)];
    std::string shown = text.isString() ? text.asString() : "";
    if (!text.isString()) engine::logWarning("Menu: no text start_gameModle_%d in the menu texts", _gameModle);
    BaseFile::stringReplace(shown, "\\n", "\n");
    _modeText->setString(shown);
}

void StartScene::rotatAnimation() {
    for (int mode : _pageModles) {
        engine::Node* picture = UIHelper::getChild(_pageView, formatToString("rotate_sprite%d", mode));
        if (picture) picture->runAction(engine::RepeatForever::create(engine::RotateBy::create(kPictureTurnSeconds, 360)));
    }
}

void StartScene::newBTAction() {
    auto bob = [](engine::ui::Button* arrow, float sign) {
        if (!arrow) return;
        const float w = arrow->getContentSize().width;
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Spawn::create(engine::MoveBy::create(0.8f, {sign * 0.1f * w, 0}), engine::ScaleTo::create(0.8f, 0.88f)),
            engine::Spawn::create(engine::MoveBy::create(0.8f, {-sign * 0.1f * w, 0}),
                                  engine::ScaleTo::create(0.8f, 0.72f)))));
    };
    bob(_leftButton, -1);
    bob(_rightButton, 1);
}

void StartScene::showArrow(engine::ui::Button* arrow, bool shown) {
    if (!arrow) return;
    arrow->runAction(shown ? static_cast<engine::Action*>(engine::FadeIn::create(kArrowFade))
                           : static_cast<engine::Action*>(engine::FadeOut::create(kArrowFade)));
    arrow->setEnabled(shown);
}

void StartScene::onPageTurned() {
    _gameModle = currentPageModle();
    const int page = _pageView->getCurrentPageIndex();
    const int last = static_cast<int>(_pageModles.size()) - 1;
    const bool seenLast = getIsInedNewPage();
    auto showText = [this] {
        if (_modeText) _modeText->runAction(engine::FadeIn::create(kArrowFade));
    };
    if (page == 0) {
        showArrow(_leftButton, false);
        showText();
        if (!seenLast) showArrow(_rightButton, true);
    } else if (page == last) {
        showArrow(_rightButton, false);
        showText();
        if (!seenLast) showArrow(_leftButton, true);
    } else if (!seenLast) {
        showArrow(_leftButton, true);
        showArrow(_rightButton, true);
    }
    changeBgs(_bgModle, _gameModle, kBackdropSeconds);
    setTittleSprite(page);
    setStayTunedText();
}

void StartScene::changeBgs(int fromModle, int toModle, float seconds) {
    const int from = _background->setMaxLevl(fromModle, true);
    const int to = _background->setMaxLevl(toModle, true);
    if (from == to) return;
    _background->replaceSceneColor(from, to, seconds);
    _covers->setCoversColor();
    _bgModle = toModle;
}

void StartScene::onPagesTouchEnded(engine::Touch* touch) {
    const int page = _pageView->getCurrentPageIndex();
    if (page == static_cast<int>(_pageModles.size()) - 1) {
        engine::KeyValueStore::getInstance()->setBoolForKey(kNewPageKey, true);
    }
    if (isSwipe(_touchBeganPoint, convertToNodeSpace(touch->getLocation()))) return;
    engine::Node* shown = _pageView->getPage(page);
    if (!shown) return;
    auto hit = [touch](engine::Node* node) {
        if (!node || !node->getParent()) return false;
        return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(touch->getLocation()));
    };
    if (shown->getTag() == kModleSequel && hit(shown->getChildByName("rotate_sprite4"))) {
        UIHelper::gotoGlintCove2();
    } else if (shown->getTag() == kModleAds && hit(shown->getChildByName("startads_mask"))) {
        addChild(TavixAdsUI::create(_appInfo, false), kPopupZ);
    }
}

// ---- buttons ----

void StartScene::setBTsEvent() {
    for (engine::ui::Button* button : {_startButton, _setupButton, _leftButton, _rightButton}) {
        if (button)
            button->addTouchEventListener(
                [this](engine::Ref* sender, Touch type) { btsEventCallback(sender, type); });
    }
}

void StartScene::btsEventCallback(engine::Ref* sender, Touch type) {
    if (type != Touch::ENDED) return;
    auto* button = static_cast<engine::ui::Button*>(sender);
    UIHelper::playKeyEffect();
    setBTsEnabled(false);
    UIHelper::buttonDoShake(button);
    if (button == _startButton) {
        engine::AudioEngine::getInstance()->stopBackgroundMusic();
        BaseFile::setLastGameModel(_gameModle);
        if (_gameModle == kModleAds) {
            addChild(TavixAdsUI::create(_appInfo, false), kPopupZ);
            setBTsEnabled(true);
        } else if (_gameModle == kModleSequel) {
            UIHelper::gotoGlintCove2();
            setBTsEnabled(true);
        } else {
            if (engine::Node* redPaper = getChildByTag(kRedPaperTag)) redPaper->setVisible(false);
            doStartToSelect();
        }
    } else if (button == _setupButton) {
        UIHelper::runAfter(this, kSetUpDelay, [this] { openSetup(); });
    } else if (button == _leftButton || button == _rightButton) {
        const bool left = button == _leftButton;
        button->runAction(engine::FadeOut::create(kArrowFade));
        const int page = _pageView->getCurrentPageIndex() + (left ? -1 : 1);
        if (page >= 0 && page < static_cast<int>(_pageView->getPageCount())) _pageView->scrollToPage(page);
        UIHelper::runAfter(this, left ? 0.3f : 0.1f, [this] { setBTsEnabled(true); });
    }
}

void StartScene::openSetup() { addChild(SetupLayer::create(this), kDialogZ); }

void StartScene::doStartToSelect() {
    const bool firstStart = BaseFile::getIsNotInedGame(1);
    UIHelper::runAfter(this, kStartDelay, [this, firstStart] {
        if (firstStart) {
            BaseFile::setIsInedGame(_gameModle);
            BaseHelpScene::_isStartToHelp = true;
            replaceHelp();
        } else {
            replaceSelect();
        }
    });
}

void StartScene::replaceHelp() { startTutorial(_gameModle == kModle2 ? 2 : 1, kTutorialFade); }

void StartScene::replaceSelect() {
    player_place::whereToSelect = 1;
    engine::Scene* scene = screens::map(_gameModle, _startNodes);
    if (!scene) return;
    engine::Director::getInstance()->replaceScene(
        engine::TransitionSlide::create(kSelectSlide, scene, engine::TransitionSlide::From::Top));
}

void StartScene::startTutorial(int mode, float fadeSeconds) {
    scene_fade::replaceThroughWhite(screens::tutorial(mode == 2 ? 2 : 1), fadeSeconds);
}

// ---- prompts and offers ----

bool StartScene::showDownOfficialUI() { return DownOfficialVersionUI::showDownOfficialVersionUI(this); }

void StartScene::createRate() {
    // The prompt's backdrop: the chapter picture, dimmed; dropped when the prompt is not due.
    BackGround* backdrop = BackGround::create();
    backdrop->createBgSprites(backdrop->getMaxLevl(), kRateBackdropOpacity);
    backdrop->setBgCoverTrans(kRateBackdropCover, kRateBackdropFade);
    RateUI::show(this, backdrop, kPopupZ);
}

void StartScene::showOurAds() {
    // Only a promoted app's page has something to fill; the pages 1, 3, 2 have none.
    auto mode = std::find(_pageModles.begin(), _pageModles.end(), static_cast<int>(kModleAds));
    if (mode == _pageModles.end()) return;
    engine::Node* page = _pageView->getPage(static_cast<int>(mode - _pageModles.begin()));
    engine::Node* mask = page ? page->getChildByName("startads_mask") : nullptr;
    engine::Node* picture = page ? page->getChildByName("rotate_sprite5") : nullptr;
    if (!mask || !picture) return;
    TavixAdsMgr* ads = TavixAdsMgr::getInstance();
    const TavixAdsMgr::AppInfo current = ads->m_curAppInfo;
    engine::Sprite* icon = engine::Sprite::create(ads->getIconFile(current, false));
    if (!icon) return;
    mask->setVisible(false);
    const engine::Size maskSize = mask->getContentSize();
    const engine::Size iconSize = icon->getContentSize();
    const float shorter = std::min(iconSize.width, iconSize.height);
    if (shorter > 0) icon->setScale(maskSize.width / shorter);
    engine::Sprite* stencil = BaseGameLogic::frameSprite("startads_mask.png");
    stencil->setPosition(maskSize.width / 2, maskSize.height / 2);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.1f);
    clip->setInverted(false);
    clip->setContentSize(maskSize);
    icon->setPosition(maskSize.width / 2 + 1, maskSize.height / 2 - 1);
    clip->addChild(icon);
    clip->setPosition(picture->convertToNodeSpace(mask->getParent()->convertToWorldSpace(mask->getPosition())) -
                      engine::Vec2(maskSize.width / 2, maskSize.height / 2));
    picture->addChild(clip, -1);
    _appInfo = current;
}

void StartScene::showTavixRedPaper() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int day = local.tm_mday;
    if (day == TipsDateMgr::getInstance()->getConcessionsDate()) {
        engine::logDebug(" ------------------- 今天显示过了");
        return;
    }
    if (!UmengConfigMgr::getInstance()->isShowGift()) {
        engine::logDebug(" ------------------- 后面配置不显示");
        return;
    }
    if (!AVOSConfigMgr::getInstance()->getIsShowRedpack()) {
        engine::logDebug(" ------------------- 后台没配置东西");
        return;
    }
    TipsDateMgr::getInstance()->setConcessionsDate(day);
    engine::Node* offer = engine::LayoutLoader::createNodeWithVisibleSize(kRedPaperLayout);
    offer->setTag(kRedPaperTag);
    addChild(offer);
    engine::Node* root = UIHelper::getChild(offer, "root");
    engine::Node* image = root ? root->getChildByName("Image_1") : nullptr;
    if (!image) {
        engine::logError("Menu: %s has no Image_1 under root; the offer shows without its text", kRedPaperLayout);
        return;
    }
    const auto& lines = kGiftTips[engine::Random::instance().next() & 1u];
    if (engine::Node* tips = image->getChildByName("giftTips"))
        UIHelper::setText(tips, std::string(lines[0]) + "\n\n" + lines[1] + "\n\n" + lines[2]);
    auto* give = dynamic_cast<engine::ui::Widget*>(image->getChildByName("btnGive"));
    if (!give) return;
    give->addTouchEventListener([this](engine::Ref*, Touch type) {
        if (type != Touch::ENDED) return;
        UIHelper::playKeyEffect();
        const std::string event = "OpenRedPackets_" + UmengConfigMgr::getUmengConfigKey();
        engine::logDebug(" ---------------------红包开了:%s", event.c_str());
        TPlatform::umengEvent(event.c_str());
        AVOSConfigMgr* config = AVOSConfigMgr::getInstance();
        TPlatform::copyMgr(config->getRedpackStr());
        // Opened only under a package name of the Android grammar.
        PackageUtil::openApp(config->getRedPackPkgeName());
        removeChildByTag(kRedPaperTag);
    });
}

// ---- periodic effects ----

void StartScene::updateCenterParticle() {
    engine::AudioEngine::getInstance()->playEffect(formatToString("startDuang_%02d.mp3", _duangIndex));
    _duangIndex = _duangIndex % 4 + 1;
    creatCenterParticle();
}

void StartScene::creatCenterParticle() {
    engine::Node* centre = UIHelper::getChild(_pageView, "rotate_sprite1");
    for (int i = 0; i < 4; ++i) {
        engine::RefPtr<engine::Node> picture(centre);
        UIHelper::runAfter(this, 0.4f * static_cast<float>(i), [this, picture] {
            // A ripple made while the layout is hidden would never play, nor go.
            if (_isStartNodeHidden) return;
            engine::Sprite* ripple = UIHelper::createWartSprite(picture.get(), 0.01f, false, "start_water.png", "");
            if (!ripple) return;
            // Under the picture, spreading out from behind it.
            ripple->setLocalZOrder(picture->getLocalZOrder() - 1);
            ripple->setOpacity(180);
            ripple->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::ScaleTo::create(2.0f, 3.0f), engine::FadeOut::create(1.5f)),
                engine::RemoveSelf::create()));
        });
    }
    if (_isStartNodeHidden) return;
    for (size_t i = 1; i < _pageModles.size(); ++i) {
        engine::Node* picture = UIHelper::getChild(_pageView, formatToString("rotate_sprite%d", _pageModles[i]));
        if (picture) createParticle(formatToString("startParticle_%d.plist", _pageModles[i]), kPageParticleScale, picture);
    }
}

void StartScene::createParticle(const std::string& file, float scale, engine::Node* parent) {
    engine::ParticleSystem* particle = engine::ParticleSystem::create(file);
    if (!particle || !parent) return;
    particle->setScale(scale);
    particle->setPositionType(engine::ParticleSystem::PositionType::Grouped);
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(parent->getContentSize().width / 2, parent->getContentSize().height / 2);
    parent->addChild(particle);
}

// ---- input, dialogs, exit ----

void StartScene::inSonScene(engine::Node* dialog, const std::string& timeline) {
    _covers->coverInAction(0.5f, 200);
    UIHelper::playDialogOpening(dialog, timeline);
}

void StartScene::outSonScene(engine::Node* dialog, const std::string& timeline) {
    UIHelper::playDialogClosing(this, dialog, timeline);
}

void StartScene::setBTsEnabled(bool on) {
    if (_startButton) _startButton->setEnabled(on);
    if (_setupButton) _setupButton->setEnabled(on);
    _keyListener->setEnabled(on);
    if (!BaseFile::getIsNotInedGame(1)) {
        if (_leftButton) _leftButton->setEnabled(on);
        if (_rightButton) _rightButton->setEnabled(on);
        _pageView->setEnabled(on);
    }
    if (getIsInedNewPage()) {
        if (_leftButton) _leftButton->setEnabled(false);
        if (_rightButton) _rightButton->setEnabled(false);
    }
}

void StartScene::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (key != engine::KeyCode::Back || !_keyListener->isEnabled()) return;
    event->stopPropagation();
    if (UmengConfigMgr::getInstance()->isADEnabled()) {
        UIHelper::playKeyEffect();
        setBTsEnabled(false);
        AdsMgr::getInstance()->showInterstitial();
        addChild(EndLayer::create(this), kDialogZ);
    } else {
        TPlatform::exitGame();
    }
}

void StartScene::onExit() {
    Layer::onExit();
    for (auto& layout : _startNodes) layout = nullptr;
    BaseFile::setLastGameModel(_gameModle);
    TavixAdsMgr::getInstance()->loadNextIconFile();
}
