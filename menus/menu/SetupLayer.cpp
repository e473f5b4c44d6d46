#include "menus/menu/SetupLayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/io/KeyValueStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "game/tutorial/BaseHelpScene.h"
#include "menus/menu/AboutLayer.h"
#include "menus/menu/HelpChoiceLayer.h"
#include "menus/menu/MenuDialogs.h"
#include "menus/menu/StartScene.h"
#include "platform/TPlatform.h"
#include "platform/settings/PlatformSettings.h"
#include "storage/BaseFile.h"
#include "ui/BackGround.h"
#include "ui/UIHelper.h"

namespace {

constexpr const char* kLayout = "setup_layer.csb";
constexpr const char* kTimeline = "setup_node.csb";
constexpr int kLayoutZOrder = 5;
constexpr int kNextDialogZOrder = 3;
constexpr const char* kMusicButton = "music_button";
constexpr const char* kSoundButton = "sound_button";
constexpr const char* kMoreGamesButton = "game_Button";
constexpr const char* kHelpButton = "help_button";
constexpr const char* kAboutButton = "about_button";
constexpr const char* kBackButton = "back_button";
constexpr float kMoreGamesBlock = 1.0f;
constexpr float kToNextDialog = 1.0f / 3;
constexpr float kLeaveSeconds = 0.5f;
constexpr float kBackSeconds = 25.0f / 60;
constexpr float kCoversOut = 0.5f;
// The privacy-policy link under the panel: its title, and its look while pressed.
constexpr float kPrivacyTitleSize = 24;
constexpr float kPrivacyY = 60;
constexpr float kUnderlineHeight = 1.5f;
constexpr uint8_t kPressedOpacity = 155;

// A stored volume is on unless it is 0.
bool storedOn(const char* key) { return engine::KeyValueStore::getInstance()->getFloatForKey(key, 1.0f) != 0; }

// The volume becomes 1 when it was 0 and 0 otherwise; stored as exactly that.
float switchedVolume(float volume, const char* key) {
    const float next = volume == 0 ? 1.0f : 0.0f;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setFloatForKey(key, next);
    store->flush();
    return next;
}

void showSwitch(engine::Node* layout, const char* button, bool on, const std::string& onFrame,
                const std::string& offFrame) {
    if (auto* shown = dynamic_cast<engine::ui::Button*>(UIHelper::getChild(layout, button)))
        shown->loadTextureNormal(on ? onFrame : offFrame, engine::ui::TextureResType::PLIST);
}

}  // namespace

SetupLayer* SetupLayer::create(StartScene* menu) { return engine::createAutoreleased<SetupLayer>(menu); }

bool SetupLayer::init(StartScene* menu) {
    if (!BaseLayer::init() || !menu) return false;
    _startScene = menu;
    _isCanClick = true;
    gotoSetup();
    menu_dialogs::listenKeys(
        this, [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); });
    return true;
}

void SetupLayer::gotoSetup() {
    _setupLayout = engine::LayoutLoader::createNodeWithVisibleSize(kLayout);
    addChild(_setupLayout, kLayoutZOrder);
    _startScene->inSonScene(_setupLayout, kTimeline);
    refreshMusicBTFile();
    refreshSoundBTFile();
    setBTsEvent();
    addPrivacyLink();
}

void SetupLayer::refreshMusicBTFile() {
    showSwitch(_setupLayout, kMusicButton, storedOn(kMusicVolumeKey), "music_button.png", "offmusic_button.png");
}

void SetupLayer::refreshSoundBTFile() {
    showSwitch(_setupLayout, kSoundButton, storedOn(kEffectVolumeKey), "sound_button.png", "offsound_button.png");
}

void SetupLayer::setBTsEvent() {
    menu_dialogs::hookButtons(_setupLayout,
                              {kMusicButton, kSoundButton, kMoreGamesButton, kHelpButton, kAboutButton, kBackButton},
                              _isCanClick, [this](const std::string& name) { onButton(name); });
    // Both lead outside the game, which only the online switch allows.
    const bool links = UIHelper::isCanOpenUrl();
    for (const char* name : {kMoreGamesButton, kAboutButton})
        if (engine::Node* button = UIHelper::getChild(_setupLayout, name)) button->setVisible(links);
}

void SetupLayer::onButton(const std::string& name) {
    if (name == kMusicButton) doMusicBT();
    else if (name == kSoundButton) doSoundBT();
    else if (name == kMoreGamesButton) doMoreGameBT();
    else if (name == kHelpButton) doHelpBT();
    else if (name == kAboutButton) doAboutBT();
    else if (name == kBackButton) doExitLayer();
}

void SetupLayer::doMusicBT() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(switchedVolume(audio->getBackgroundMusicVolume(), kMusicVolumeKey));
    refreshMusicBTFile();
}

void SetupLayer::doSoundBT() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setEffectsVolume(switchedVolume(audio->getEffectsVolume(), kEffectVolumeKey));
    refreshSoundBTFile();
}

void SetupLayer::doMoreGameBT() {
    setNodeEnable(_isCanClick, false, true, kMoreGamesBlock);
    UIHelper::openMoreGames();
}

void SetupLayer::doHelpBT() {
    _isCanClick = false;
    if (BaseFile::getIsNotInedGame(1)) {
        // Never played: the first tutorial, which goes on to the first story.
        BaseHelpScene::_isStartToHelp = true;
        UIHelper::runAfter(this, kToNextDialog, [] { StartScene::startTutorial(1, menu_dialogs::kTutorialFade); });
        return;
    }
    _startScene->outSonScene(_setupLayout, kTimeline);
    // The covers stay dimmed for the choice.
    StartScene* menu = _startScene;
    UIHelper::runAfter(this, kToNextDialog,
                       [menu] { menu->addChild(HelpChoiceLayer::create(menu), kNextDialogZOrder); });
    UIHelper::runAfter(this, kLeaveSeconds, [this] { removeFromParent(); });
}

void SetupLayer::doAboutBT() {
    _isCanClick = false;
    _startScene->outSonScene(_setupLayout, kTimeline);
    startNodeFadeOut();
    UIHelper::runAfter(this, kLeaveSeconds, [this] {
        _startScene->addChild(AboutLayer::create(_startScene), kNextDialogZOrder);
        removeFromParent();
    });
}

void SetupLayer::doExitLayer() {
    _isCanClick = false;
    _startScene->_covers->coverOutAction(kCoversOut);
    _startScene->outSonScene(_setupLayout, kTimeline);
    UIHelper::runAfter(this, kBackSeconds, [this] {
        _startScene->setBTsEnabled(true);
        removeFromParent();
    });
}

void SetupLayer::startNodeFadeOut() {
    if (_startScene->_startLayout) _startScene->_startLayout->setVisible(false);
    _startScene->_isStartNodeHidden = true;
    menu_dialogs::fadeOutStartNode(_startScene);
}

void SetupLayer::addPrivacyLink() {
    const bool chinese = engine::Device::getLanguage() == engine::Language::Chinese;
    engine::ui::Button* link = engine::ui::Button::create();
    link->setTitleFontSize(kPrivacyTitleSize);
    link->setTitleText(chinese ? "隐私政策" : "Privacy Policy");
    link->setPosition(_setupLayout->getContentSize().width * 0.5f, kPrivacyY);
    _setupLayout->addChild(link);
    const float titleWidth = link->getTitleRenderer()->getContentSize().width;
    engine::Sprite* underline = createTextureSprite({titleWidth, kUnderlineHeight});
    underline->setPosition(link->getContentSize().width * 0.5f, 0);
    link->addChild(underline);
    // Its own handler: it neither clicks nor waits for the dialog's buttons.
    using Phase = engine::ui::Widget::TouchEventType;
    link->addTouchEventListener([link](engine::Ref*, Phase phase) {
        if (phase == Phase::BEGAN) link->setOpacity(kPressedOpacity);
        else if (phase == Phase::CANCELED) link->setOpacity(255);
        else if (phase == Phase::ENDED) {
            link->setOpacity(255);
            TPlatform::openOutsideLink(PlatformSettings::kPrivacyPolicyPage, "the privacy policy");
        }
    });
}

void SetupLayer::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    menu_dialogs::onBackKey(key, event, _isCanClick, [this] { doExitLayer(); });
}

void SetupLayer::onExit() { BaseLayer::onExit(); }
