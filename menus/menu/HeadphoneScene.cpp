#include "menus/menu/HeadphoneScene.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/KeyValueStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "menus/menu/StartActionScene.h"
#include "storage/BaseFile.h"
#include "storage/SetUserAllFils.h"
#include "ui/BackGround.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"
#include "ui/flow/SceneFade.h"
#include "ui/flow/Screens.h"

namespace {
using Touch = engine::ui::Widget::TouchEventType;
constexpr const char* kLaunchPicture = "res/Default-568h@2x.png";
constexpr const char* kMusic = "gameIntro.mp3";
constexpr const char* kRipple = "start_water.png";
constexpr int kLaunchZ = 100;
constexpr float kLaunchSeconds = 2;
constexpr float kButtonDelay = 0.5f;
constexpr float kRipplePeriod = 5;
constexpr float kIntroFade = 1.2f;
constexpr float kIntroDelay = 0.5f;
constexpr const char* kRippleKey = "buttonParticle";

// The headset layout in the device's language.
const char* headsetLayoutFile() {
    return BaseFile::getFile("headset_layer") == "headset_layer" ? "headset_layer.csb" : "headset_layer_EN.csb";
}

// A stored volume from 0 to 1; anything else is a damaged setting, played at full volume.
float storedVolume(const char* key) {
    const float volume = engine::KeyValueStore::getInstance()->getFloatForKey(key, 1.0f);
    if (std::isfinite(volume) && volume >= 0 && volume <= 1) return volume;
    engine::logWarning("Splash: the stored %s reads %g; playing at full volume", key, static_cast<double>(volume));
    return 1.0f;
}
}  // namespace

engine::Scene* HeadphoneScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (HeadphoneScene* splash = create()) scene->addChild(splash);
    return scene;
}

HeadphoneScene* HeadphoneScene::create() { return engine::createAutoreleased<HeadphoneScene>(); }

bool HeadphoneScene::init() {
    if (!Layer::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _visibleWidth = static_cast<int>(visible.width);
    _visibleHeight = static_cast<int>(visible.height);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(storedVolume("music_volume"));
    audio->setEffectsVolume(storedVolume("effect_volume"));
    SetUserAllFils().init();

    if (engine::Sprite* launch = engine::Sprite::create(kLaunchPicture)) {
        const engine::Size size = launch->getContentSize();
        if (size.width > 0 && size.height > 0)
            launch->setScale(std::max(visible.width / size.width, visible.height / size.height));
        launch->setPosition(visible.width / 2, visible.height / 2);
        addChild(launch, kLaunchZ);
        launch->runAction(engine::Sequence::create(engine::DelayTime::create(kLaunchSeconds), engine::RemoveSelf::create()));
    } else {
        engine::logError("Splash: no launch picture %s", kLaunchPicture);
    }
    UIHelper::runAfter(this, kLaunchSeconds, [] { engine::AudioEngine::getInstance()->playBackgroundMusic(kMusic, true); });
    doCSB();
    screens::loadMaps(checkpointLayouts);
    return true;
}

void HeadphoneScene::createBackGround() {
    _background = BackGround::create();
    _background->createBgSprites(_background->setMaxLevl(BaseFile::getLastGameModel(), true), 255);
    addChild(_background, -1);
}

void HeadphoneScene::doCSB() {
    createBackGround();
    _headsetLayout = engine::LayoutLoader::createNodeWithVisibleSize(headsetLayoutFile());
    addChild(_headsetLayout, 1);
    _startButton = dynamic_cast<engine::ui::Button*>(UIHelper::getChild(_headsetLayout, "back_button"));
    engine::Node* text = _headsetLayout->getChildByName("Text_1");
    engine::Node* down = _headsetLayout->getChildByName("DownText");
    if (!_startButton) engine::logError("Splash: the headset layout has no back_button; the game cannot go on");
    if (!text) engine::logError("Splash: the headset layout has no Text_1");
    for (engine::Node* node : {static_cast<engine::Node*>(_startButton), text, down}) {
        if (node) node->setOpacity(0);
    }
    // The button takes no touch until it shows.
    if (_startButton) _startButton->setEnabled(false);
    UIHelper::runAfter(this, kButtonDelay, [this, text, down] {
        loadResource();
        getButton();
        for (engine::Node* node : {text, down}) {
            if (node) node->runAction(engine::FadeIn::create(0.2f));
        }
        creatButtonParticle(0.01f);
        schedule([this](float dt) { creatButtonParticle(dt); }, kRipplePeriod, kRippleKey);
    });
}

void HeadphoneScene::loadResource() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    audio->preloadBackgroundMusic(kMusic);
    frames->addSpriteFramesWithFile("action.plist");
    textures->addImage("start-black_hero1.png");
    textures->addImage("start-black_hero2.png");
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA4444);
    // The game ships no "cuts.plist" or "about.plist": nothing draws from them.
    for (const char* sheet : {"start.plist", "checkpoint.plist", "setup.plist"}) frames->addSpriteFramesWithFile(sheet);
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
    for (const char* sheet : {"silhouette1~9.plist", "silhouette10~.plist"}) frames->addSpriteFramesWithFile(sheet);
    textures->addImage("cover_cover.png");
    textures->addImage(kRipple);
    for (int i = 1; i <= 4; ++i) audio->preloadEffect(formatToString("startDuang_%02d.mp3", i));
    for (int i = 1; i <= 3; ++i) audio->preloadBackgroundMusic(formatToString("selectMusic%d.mp3", i));
    audio->preloadEffect("intro_text.mp3");
    for (int i = 1; i <= 3; ++i) audio->preloadEffect(formatToString("newLevelOpen_%d.mp3", i));
}

void HeadphoneScene::getButton() {
    if (!_startButton) return;
    _startButton->runAction(engine::FadeIn::create(0.2f));
    _startButton->setEnabled(true);
    _startButton->addTouchEventListener([this](engine::Ref*, Touch type) {
        if (type == Touch::ENDED) onStart();
    });
}

void HeadphoneScene::creatButtonParticle(float dt) {
    if (!_startButton) return;
    // The first round after 1 s, later ones 0 to 2 s into their period.
    const float wait = dt < 0.1f ? 1.0f : static_cast<float>(engine::Random::instance().next() % 3);
    UIHelper::runAfter(_headsetLayout, wait, [this] {
        if (_isStartPressed) return;
        UIHelper::particleEffect();
        for (int i = 0; i < 4; ++i) {
            UIHelper::runAfter(_headsetLayout, 0.3f * static_cast<float>(i), [this, i] {
                if (_isStartPressed) return;
                engine::Sprite* ripple = UIHelper::createWartSprite(_startButton, 0.85f, true, kRipple,
                                                                    formatToString("wartSprite%d", i + 1));
                if (!ripple) return;
                // Under the button, spreading out from behind it.
                ripple->setLocalZOrder(_startButton->getLocalZOrder() - 1);
                ripple->setOpacity(120);
                ripple->runAction(engine::Sequence::create(
                    engine::Spawn::create(engine::ScaleTo::create(1.5f, 2.0f), engine::FadeOut::create(1.2f)),
                    engine::RemoveSelf::create()));
            });
        }
    });
}

void HeadphoneScene::fadeOutWaterSprite() {
    for (int i = 1; i <= 4; ++i) {
        engine::Node* ripple = UIHelper::getChild(this, formatToString("wartSprite%d", i));
        if (!ripple) continue;
        ripple->stopAllActions();
        ripple->runAction(engine::FadeOut::create(0.3f));
    }
}

void HeadphoneScene::onStart() {
    _isStartPressed = true;
    _startButton->setEnabled(false);
    UIHelper::playKeyEffect();
    UIHelper::buttonDoShake(_startButton);
    unschedule(kRippleKey);
    fadeOutWaterSprite();
    UIHelper::runAfter(this, kIntroDelay, [this] {
        scene_fade::replaceThroughWhite(StartActionScene::createScene(checkpointLayouts[0].get(),
                                                                      checkpointLayouts[1].get(),
                                                                      checkpointLayouts[2].get()),
                                        kIntroFade);
    });
}

void HeadphoneScene::onExit() {
    Layer::onExit();
    for (auto& layout : checkpointLayouts) layout = nullptr;
}
