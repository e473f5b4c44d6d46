#include "menus/menu/AboutLayer.h"

#include <json/value.h>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/level/LevelDialog.h"
#include "menus/menu/MenuDialogs.h"
#include "menus/menu/StartScene.h"
#include "platform/RemoteValues.h"
#include "platform/TPlatform.h"
#include "platform/settings/BuildSettings.h"
#include "platform/settings/PlatformSettings.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "ui/BackGround.h"
#include "ui/DialogText.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"

namespace {

constexpr const char* kLayout = "about_layer.csb";
constexpr int kLayoutZOrder = 3;
constexpr const char* kScrollView = "ScrollView_1";
constexpr const char* kBackButton = "back_button2491";
constexpr const char* kRateButton = "evaluation_button241";
constexpr const char* kShareButton = "share_button242";
constexpr const char* kMoreButton = "more_button243";
constexpr const char* kFacebookButton = "facebook_button";
constexpr const char* kBlogButton = "blog_button";
constexpr const char* kTwitterButton = "twitter_button";
constexpr const char* kWebSiteButton = "Button_1";
constexpr float kSkipSeconds = 0.5f;
constexpr float kBackFadeIn = 0.5f;
constexpr float kShareDelay = 0.5f;
constexpr float kCloseSeconds = 0.5f;
constexpr const char* kSharePicture = "BrightHarbor.jpg";

bool chinese() { return engine::Device::getLanguage() == engine::Language::Chinese; }

void hide(engine::Node* layout, const char* name) {
    if (engine::Node* node = UIHelper::getChild(layout, name)) node->setVisible(false);
}

}  // namespace

AboutLayer* AboutLayer::create(StartScene* menu) { return engine::createAutoreleased<AboutLayer>(menu); }

bool AboutLayer::init(StartScene* menu) {
    if (!BaseLayer::init() || !menu) return false;
    _isCanClick = true;
    _startScene = menu;
    gotoAbout();
    _keyListener = menu_dialogs::listenKeys(
        this, [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); });
    return true;
}

void AboutLayer::gotoAbout() {
    _aboutLayout = engine::LayoutLoader::createNodeWithVisibleSize(kLayout);
    // Just below the screen, to roll up.
    _aboutLayout->setPosition(0, -_aboutLayout->getContentSize().height);
    addChild(_aboutLayout, kLayoutZOrder);
    _scrollView = dynamic_cast<engine::ui::ScrollView*>(UIHelper::getChild(_aboutLayout, kScrollView));
    if (_scrollView) _scrollView->setEnabled(false);
    else engine::logError("About: %s has no %s", kLayout, kScrollView);
    setButtons();

    // Any touch skips the roll, and goes on to what it touched.
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        skipRoll();
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener,
                                                                                                 _aboutLayout);
    _aboutLayout->runAction(engine::Sequence::create(engine::MoveTo::create(kRollSeconds, {0, 0}),
                                                     engine::CallFunc::create([this] {
                                                         removeRollSkip();
                                                         openUp();
                                                     })));
    setBTsEvent();
    getAboutText();
}

void AboutLayer::setButtons() {
    auto button = [this](const char* name) {
        return dynamic_cast<engine::ui::Button*>(UIHelper::getChild(_aboutLayout, name));
    };
    _facebookButton = button(kFacebookButton);
    _blogButton = button(kBlogButton);
    _twitterButton = button(kTwitterButton);
    _backButton = button(kBackButton);
    if (!_backButton) {
        engine::logError("About: %s has no %s; only the back key closes it", kLayout, kBackButton);
        return;
    }
    _backButton->setOpacity(0);
    _backButton->setEnabled(false);
}

void AboutLayer::skipRoll() {
    if (!_touchListener) return;
    removeRollSkip();
    _aboutLayout->stopAllActions();
    _aboutLayout->runAction(engine::Sequence::create(engine::MoveTo::create(kSkipSeconds, {0, 0}),
                                                     engine::CallFunc::create([this] { openUp(); })));
}

void AboutLayer::removeRollSkip() {
    if (!_touchListener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
    _touchListener = nullptr;
}

void AboutLayer::openUp() {
    if (_scrollView) _scrollView->setEnabled(true);
    if (!_backButton) return;
    _backButton->runAction(engine::FadeTo::create(kBackFadeIn, 255));
    _backButton->setEnabled(true);
}

void AboutLayer::setBTsEvent() {
    menu_dialogs::hookButtons(_aboutLayout,
                              {kBackButton, kRateButton, kShareButton, kMoreButton, kFacebookButton, kBlogButton,
                               kTwitterButton, kWebSiteButton},
                              _isCanClick, [this](const std::string& name) { onButton(name); });
    // hookButtons enables what it hooks; the back button waits for the roll.
    if (_backButton) _backButton->setEnabled(false);
    hide(_aboutLayout, kShareButton);
    if (!chinese()) {
        hide(_aboutLayout, kBlogButton);
        hide(_aboutLayout, kWebSiteButton);
        // The two left close ranks in the middle.
        if (_facebookButton && _twitterButton) {
            _facebookButton->setPositionX(_facebookButton->getPositionX() +
                                          1.5f * _twitterButton->getContentSize().width);
            _twitterButton->setPositionX(_twitterButton->getPositionX() -
                                         1.5f * _twitterButton->getContentSize().width);
        }
    }
    if (!UIHelper::isCanOpenUrl()) {
        for (const char* name :
             {kRateButton, kMoreButton, kFacebookButton, kBlogButton, kTwitterButton, kWebSiteButton})
            hide(_aboutLayout, name);
    }
}

void AboutLayer::getAboutText() {
    const std::string file = BaseFile::getFile("aboutScene") + ".json";
    const std::pair<const char*, const char*> texts[] = {
        {"about_text_2", "assessText"},  {"about_text_3", "shareText"},      {"about_text_4", "moreText"},
        {"list_text", "makeText"},       {"about_text_10", "followText"},    {"about_text_11", "qqText"},
        {"about_text_12", "websiteText"}, {"about_text_13", "forHappyText"}, {"about_text_14", "tavixGameText"}};
    for (const auto& [node, member] : texts) {
        if (!UIHelper::setText(UIHelper::getChild(_aboutLayout, node), dialog_text::fileText(file, member)))
            engine::logWarning("About: %s has no text %s", kLayout, node);
    }
    // The version line of the channel; the version is the build's, never a format from the file.
    const std::string version = fillText(dialog_text::fileText(file, "Version"), {BuildSettings::kVersionName}) +
                                dialog_text::fileText(file, "xiaomi");
    UIHelper::setText(UIHelper::getChild(_aboutLayout, "Ver_text"), version);
    hide(_aboutLayout, "about_text_15");
    if (!chinese()) {
        hide(_aboutLayout, "about_text_11");
        hide(_aboutLayout, "about_text_12");
    }
    if (!UIHelper::isCanOpenUrl()) {
        for (const char* name : {"about_text_2", "about_text_4", "about_text_12"}) hide(_aboutLayout, name);
    }
}

void AboutLayer::onButton(const std::string& name) {
    if (name == kBackButton) {
        doExitLayer(true);
    } else if (name == kRateButton) {
        openUrl(PlatformSettings::kGameMarketPage);
    } else if (name == kShareButton) {
        setTouchEnable(false, true);
        UIHelper::runAfter(this, kShareDelay, [this] { doShare(); });
    } else if (name == kMoreButton) {
        setTouchEnable(false, true);
        UIHelper::openMoreGames();
    } else if (name == kFacebookButton) {
        openUrl(PlatformSettings::kFacebookPageUrl);
    } else if (name == kBlogButton) {
        openUrl(PlatformSettings::kMakerBlogPage);
    } else if (name == kTwitterButton) {
        openUrl(PlatformSettings::kMakerTwitterPage);
    } else if (name == kWebSiteButton) {
        openUrl(PlatformSettings::kMakerWebSite);
    }
}

void AboutLayer::setTouchEnable(bool on, bool restoreLater) {
    _isCanClick = on;
    if (_scrollView) _scrollView->setEnabled(on);
    if (!restoreLater) return;
    UIHelper::runAfter(this, kLinkBlock, [this] {
        _isCanClick = true;
        if (_scrollView) _scrollView->setEnabled(true);
    });
}

void AboutLayer::openUrl(const std::string& url) {
    setTouchEnable(false, true);
    TPlatform::openOutsideLink(url, "an about link");
}

void AboutLayer::doShare() {
    const std::string file = BaseFile::getFile("shareTitle") + ".json";
    const Json::Value root = EncryptUtil::loadJsonFile(file, false);
    const Json::Value& mode = platform::member(root, formatToString("gameModle%d", StartScene::_gameModle).c_str());
    const Json::Value& message = platform::member(mode, "aboutShareMSG");
    const Json::Value& title = platform::member(root, "shareTitle");
    if (!message.isString() || !title.isString()) {
        engine::logWarning("About: %s has no share text for mode %d; nothing shared", file.c_str(),
                           StartScene::_gameModle);
        return;
    }
    engine::Sprite* picture = engine::Sprite::create(kSharePicture);
    if (!picture) return;
    level_dialog::shareScreenshot(picture, title.asString(), message.asString());
}

void AboutLayer::startNodeFadeIn() {
    _startScene->_isStartNodeHidden = false;
    menu_dialogs::showStartNode(_startScene);
}

void AboutLayer::doExitLayer(bool) {
    _isCanClick = false;
    // A touch while it fades must not stop the fade to skip a roll that is over.
    removeRollSkip();
    if (_scrollView) _scrollView->setEnabled(false);
    _aboutLayout->runAction(engine::FadeOut::create(kCloseSeconds));
    _startScene->_covers->coverOutAction(kCloseSeconds);
    startNodeFadeIn();
    UIHelper::runAfter(this, kCloseSeconds, [this] {
        _aboutLayout->stopAllActions();
        _aboutLayout->removeFromParent();
        _startScene->setBTsEnabled(true);
        removeFromParent();
    });
}

void AboutLayer::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    menu_dialogs::onBackKey(key, event, _isCanClick, [this] { doExitLayer(false); });
}

void AboutLayer::onExit() { BaseLayer::onExit(); }
