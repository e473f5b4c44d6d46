#include "menus/menu/RateUI.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "platform/TPlatform.h"
#include "platform/settings/BuildSettings.h"
#include "platform/settings/PlatformSettings.h"
#include "storage/TextMgr.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"

namespace {

constexpr float kFrameShare = 0.8f;
constexpr float kLineWidth = 1.773f;
// The top and right lines stop this short of the corner where the close button sits.
constexpr float kCornerGap = 45.507f;
constexpr int kLineZOrder = 10;
constexpr int kCloseZOrder = 11;
constexpr const char* kClosePicture = "rate_close.png";
constexpr const char* kButtonPicture = "rate_bt_00.png";
constexpr const char* kStarsPicture = "rate_five_star.png";
constexpr const char* kTitleFont = "Arial-BoldItalicMT";
constexpr float kTitleSize = 35.46f;
constexpr float kButtonTitleSize = 29.55f;
// Buttons stand from 8 % of the page up, one every 10 %.
constexpr float kButtonBase = 0.08f, kButtonStep = 0.1f;
// Stored stamps beyond this are not times this game wrote (2^53 s: still whole in a double).
constexpr double kLatestStamp = 9007199254740992.0;

// The stamp of the last arming or showing in whole seconds. A stamp that is
// not a number of seconds since the epoch is replaced by now: the wait starts over.
int64_t stampSeconds(engine::KeyValueStore* store, int64_t now) {
    const double stored = store->getDoubleForKey(RateUI::kLastTimeKey, 0.0);
    if (!std::isfinite(stored) || stored < 0 || stored > kLatestStamp) {
        engine::logWarning("RateUI: the stored time of the last prompt is damaged; waiting from now");
        store->setDoubleForKey(RateUI::kLastTimeKey, static_cast<double>(now));
        return now;
    }
    return static_cast<int64_t>(stored);
}

std::string withAppName(const char* textId) {
    return fillText(TextMgr::VALUE(textId), {TextMgr::VALUE("TID_APP_NAME")});
}

}  // namespace

RateUI* RateUI::show(engine::Node* parent, engine::Node* content, int zOrder) {
    if (!UIHelper::isCanOpenUrl()) return nullptr;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const int64_t now = UIHelper::nowSeconds();
    if (store->getStringForKey(kVersionKey, "") != BuildSettings::kVersionName) {
        // A new version asks again, three days from now.
        store->setStringForKey(kVersionKey, BuildSettings::kVersionName);
        store->setBoolForKey(kEnableKey, true);
        store->setDoubleForKey(kLastTimeKey, static_cast<double>(now));
    }
    if (!store->getBoolForKey(kEnableKey, false)) return nullptr;
    // Whole seconds in 64 bits: a clock set back gives a negative wait and shows nothing.
    if (now - stampSeconds(store, now) < kWaitSeconds) return nullptr;
    if (!parent) {
        engine::logError("RateUI: no node to show the prompt on");
        return nullptr;
    }
    RateUI* prompt = engine::createAutoreleased<RateUI>(content);
    if (!prompt) return nullptr;
    parent->addChild(prompt, zOrder);
    store->setDoubleForKey(kLastTimeKey, static_cast<double>(now));
    return prompt;
}

bool RateUI::init(engine::Node* content) {
    if (!BaseLayer::init()) return false;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Every touch is the prompt's: the menu below hears none while it is up.
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    _keyListener = engine::EventListenerKeyboard::create();
    _keyListener->onKeyPressed = [](engine::KeyCode, engine::Event* event) { event->stopPropagation(); };
    _keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(_keyListener, this);

    if (content) addChild(content, -1);

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    _frameNode = engine::Node::create();
    _frameNode->setAnchorPoint({0.5f, 0.5f});
    _frameNode->setContentSize({visible.width * kFrameShare, visible.height * kFrameShare});
    _frameNode->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(_frameNode);
    createFrame(_frameNode, engine::Color3B::white());

    engine::ui::Button* close = engine::ui::Button::create(kClosePicture, kClosePicture, kClosePicture);
    engine::Size frame = _frameNode->getContentSize();
    close->setPosition(frame.width, frame.height);
    close->addTouchEventListener(onEnded([this] { back(); }));
    _frameNode->addChild(close, kCloseZOrder);

    initAskNode();
    initRateNode();
    initFeedbackNode();
    return true;
}

void RateUI::createFrame(engine::Node* node, engine::Color3B color) {
    const engine::Size size = node->getContentSize();
    const float w = size.width, h = size.height;
    auto line = [&](engine::Size lineSize, engine::Vec2 anchor, engine::Vec2 position) {
        engine::Sprite* sprite = createTextureSprite(lineSize);
        sprite->setColor(color);
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(position);
        node->addChild(sprite, kLineZOrder);
    };
    line({w - kCornerGap, kLineWidth}, {0, 0.5f}, {0, h});
    line({w, kLineWidth}, {0.5f, 0.5f}, {w / 2, 0});
    line({kLineWidth, h}, {0.5f, 0.5f}, {0, h / 2});
    line({kLineWidth, h - kCornerGap}, {0.5f, 0}, {w, 0});
}

engine::Label* RateUI::createLabel(engine::Node* node, const std::string& text) {
    const engine::Size size = node->getContentSize();
    engine::Label* label =
        engine::Label::createWithSystemFont(text, kTitleFont, kTitleSize, {size.width * 0.8f, size.height * 0.5f},
                                            engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setTextColor(engine::Color4B(engine::Color3B::white(), 255));
    label->setPosition(size.width * 0.5f, size.height * 0.75f);
    node->addChild(label);
    return label;
}

engine::ui::Button* RateUI::createButton(engine::Node* node, engine::ui::Widget::TouchCallback callback,
                                         const std::string& title, int index) {
    const engine::Size size = node->getContentSize();
    engine::ui::Button* button = engine::ui::Button::create(kButtonPicture);
    button->setTitleText(title);
    button->setTitleFontSize(kButtonTitleSize);
    button->setPosition(size.width * 0.5f, size.height * (kButtonBase + index * kButtonStep));
    button->addTouchEventListener(std::move(callback));
    node->addChild(button);
    return button;
}

engine::Node* RateUI::createPage(bool visible) {
    engine::Node* page = engine::Node::create();
    page->setAnchorPoint(_frameNode->getAnchorPoint());
    page->setContentSize(_frameNode->getContentSize());
    page->setPosition(_frameNode->getPosition());
    page->setVisible(visible);
    addChild(page);
    return page;
}

engine::ui::Widget::TouchCallback RateUI::onEnded(std::function<void()> then) {
    return [then = std::move(then)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        UIHelper::playKeyEffect();
        then();
    };
}

void RateUI::initAskNode() {
    _askNode = createPage(true);
    createLabel(_askNode, withAppName("TID_RATE_ARE_YOU_HAPPY"));
    auto turnTo = [this](engine::Node** page) {
        return onEnded([this, page] {
            _askNode->setVisible(false);
            (*page)->setVisible(true);
        });
    };
    createButton(_askNode, turnTo(&_feedbackNode), TextMgr::VALUE("TID_RATE_UNHAPPY"), 0);
    createButton(_askNode, turnTo(&_rateNode), TextMgr::VALUE("TID_RATE_HAPPY"), 1);
}

void RateUI::addLeavingButtons(engine::Node* page, const char* stayTextId, const char* rateTextId) {
    createButton(page, onEnded([this] {
                     back();
                     moreGame();
                 }),
                 TextMgr::VALUE("TID_RATE_CHG_PLAY"), 0);
    createButton(page, onEnded([this] { back(); }), TextMgr::VALUE(stayTextId), 1);
    createButton(page, onEnded([this] {
                     back();
                     rateGame();
                 }),
                 TextMgr::VALUE(rateTextId), 2);
}

void RateUI::initRateNode() {
    _rateNode = createPage(false);
    createLabel(_rateNode, withAppName("TID_RATE_RATE_TITLE"));
    addLeavingButtons(_rateNode, "TID_RATE_LATER", "TID_RATE_RATE");
    // Where a fourth button would stand.
    engine::Sprite* stars = engine::Sprite::create(kStarsPicture);
    if (!stars) return;
    const engine::Size size = _rateNode->getContentSize();
    stars->setPosition(size.width * 0.5f, size.height * (kButtonBase + 3 * kButtonStep));
    _rateNode->addChild(stars);
}

void RateUI::initFeedbackNode() {
    _feedbackNode = createPage(false);
    createLabel(_feedbackNode, TextMgr::VALUE("TID_RATE_FEEDBACK_TITLE"));
    addLeavingButtons(_feedbackNode, "TID_RATE_NO_THANKS", "TID_RATE_FEEDBACK");
}

void RateUI::rateGame() {
    TPlatform::openOutsideLink(PlatformSettings::kGameMarketPage, "the game's store page");
    // Whether or not the store opened: the player chose to rate, so it never asks again.
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setBoolForKey(kEnableKey, false);
    store->flush();
}

void RateUI::moreGame() { UIHelper::openMoreGames(); }

void RateUI::back() { removeFromParent(); }

void RateUI::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    UIHelper::playKeyEffect();
    event->stopPropagation();
    if (key == engine::KeyCode::Back) back();
}
