#include "menus/menu/HelpChoiceLayer.h"

#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "menus/menu/MenuDialogs.h"
#include "menus/menu/StartScene.h"
#include "storage/BaseFile.h"
#include "ui/BackGround.h"
#include "ui/DialogText.h"
#include "ui/UIHelper.h"

namespace {

constexpr const char* kLayout = "helpchoice_layer.csb";
constexpr const char* kTimeline = "helpchoice_node.csb";
constexpr int kLayoutZOrder = 3;
constexpr const char* kScrollView = "ScrollView";
constexpr const char* kModeOneButton = "modleBT1";
constexpr const char* kModeTwoButton = "modleBT2";
constexpr const char* kContinueButton = "continueBT";
constexpr const char* kBackButton = "backBT";
constexpr float kToTutorial = 0.4f;
constexpr float kCloseSeconds = 0.5f;

}  // namespace

HelpChoiceLayer* HelpChoiceLayer::create(StartScene* menu) {
    return engine::createAutoreleased<HelpChoiceLayer>(menu);
}

bool HelpChoiceLayer::init(StartScene* menu) {
    if (!BaseLayer::init() || !menu) return false;
    _startScene = menu;
    _isCanClick = true;
    menu_dialogs::listenKeys(
        this, [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); });
    gotoChoice();
    return true;
}

void HelpChoiceLayer::gotoChoice() {
    _choiceLayout = engine::LayoutLoader::createNodeWithVisibleSize(kLayout);
    addChild(_choiceLayout, kLayoutZOrder);
    _startScene->inSonScene(_choiceLayout, kTimeline);
    if (auto* scroll = dynamic_cast<engine::ui::ScrollView*>(UIHelper::getChild(_choiceLayout, kScrollView)))
        scroll->setClippingEnabled(true);
    setBTsEvent();
}

void HelpChoiceLayer::setBTsEvent() {
    const std::string file = BaseFile::getFile("continueScene") + ".json";
    const std::pair<const char*, const char*> titles[] = {{kModeOneButton, "hlepChoiceModle_1"},
                                                          {kModeTwoButton, "hlepChoiceModle_2"},
                                                          {kContinueButton, "hlepChoiceContinue"}};
    for (const auto& [button, member] : titles)
        if (auto* shown = dynamic_cast<engine::ui::Button*>(UIHelper::getChild(_choiceLayout, button)))
            shown->setTitleText(dialog_text::fileText(file, member));
    menu_dialogs::hookButtons(_choiceLayout, {kModeOneButton, kModeTwoButton, kContinueButton, kBackButton},
                              _isCanClick, [this](const std::string& name) {
                                  if (name == kModeOneButton) chgToHelp(1);
                                  else if (name == kModeTwoButton) chgToHelp(2);
                                  else if (name == kBackButton) doExitLayer();
                                  // The third button only clicks.
                              });
}

void HelpChoiceLayer::chgToHelp(int mode) {
    _isCanClick = false;
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    _startScene->outSonScene(_choiceLayout, kTimeline);
    startNodeFadeOut();
    // The tutorial of modes 1 and 3 is mode 1's; it ends in that mode's select scene.
    const int tutorial = mode == 2 ? 2 : 1;
    StartScene::_gameModle = tutorial;
    UIHelper::runAfter(this, kToTutorial,
                       [tutorial] { StartScene::startTutorial(tutorial, menu_dialogs::kTutorialFade); });
}

void HelpChoiceLayer::doExitLayer() {
    _isCanClick = false;
    _choiceLayout->runAction(engine::FadeOut::create(kCloseSeconds));
    _startScene->_covers->coverOutAction(kCloseSeconds);
    startNodeFadeIn();
    UIHelper::runAfter(this, kCloseSeconds, [this] {
        _startScene->setBTsEnabled(true);
        removeFromParent();
    });
}

void HelpChoiceLayer::startNodeFadeOut() { menu_dialogs::fadeOutStartNode(_startScene); }

void HelpChoiceLayer::startNodeFadeIn() { menu_dialogs::showStartNode(_startScene); }

void HelpChoiceLayer::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    menu_dialogs::onBackKey(key, event, _isCanClick, [this] { doExitLayer(); });
}

void HelpChoiceLayer::onExit() { BaseLayer::onExit(); }
