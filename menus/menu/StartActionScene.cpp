#include "menus/menu/StartActionScene.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutPlacement.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Layout.h"
#include "game/board/BaseGameLogic.h"
#include "menus/menu/StartScene.h"
#include "storage/BaseFile.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"
#include "ui/flow/SceneFade.h"

namespace {
constexpr int kParticles = 6;
constexpr int kMoonZ = 2;
// The master timeline's steps, from the start.
constexpr float kTitleAt = 1.5f;
constexpr float kPanAt = 3;
constexpr float kPanSeconds = 5;
constexpr float kMoonAt = 9;  // the second timeline starts with the moon
constexpr float kDeadAfterMoon = 4.5f;
}  // namespace

engine::Scene* StartActionScene::createScene(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3) {
    engine::Scene* scene = engine::Scene::create();
    if (StartActionScene* intro = create(layout1, layout2, layout3)) scene->addChild(intro);
    return scene;
}

StartActionScene* StartActionScene::create(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3) {
    return engine::createAutoreleased<StartActionScene>(layout1, layout2, layout3);
}

bool StartActionScene::init(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3) {
    if (!Layer::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _visibleWidth = static_cast<int>(visible.width);
    _visibleHeight = static_cast<int>(visible.height);
    engine::AudioEngine::getInstance()->playBackgroundMusic("gameIntro.mp3", true);
    checkpointLayouts[0] = layout1;
    checkpointLayouts[1] = layout2;
    checkpointLayouts[2] = layout3;
    // Until the splash preloads it (an intro opened on its own).
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("action.plist");
    getStartCSB();
    createTouchEvent();
    return true;
}

void StartActionScene::getStartCSB() {
    _actionLayout = engine::LayoutLoader::createNodeWithVisibleSize("action_layer.csb");
    const float width = _actionLayout->getContentSize().width;
    _layoutScale = width > 0 ? static_cast<float>(_visibleWidth) / width : 1.0f;
    _actionLayout->setScale(_layoutScale);
    engine::doLayout(_actionLayout);
    _actionNode = _actionLayout->getChildByName("action_node");
    _panel = _actionNode ? dynamic_cast<engine::ui::Layout*>(_actionNode->getChildByName("Panel_1")) : nullptr;
    _actionNode2 = _actionLayout->getChildByName("action_node2");
    if (!_actionNode || !_panel || !_actionNode2)
        engine::logError("Intro: action_layer.csb lacks action_node, Panel_1 or action_node2; those parts stay still");
    particleVisible();
    addChild(_actionLayout);

    if (engine::Node* sea = _panel ? _panel->getChildByName("sea_2") : nullptr) {
        sea->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeIn::create(3), engine::FadeOut::create(3))));
    }
    _moon = BaseGameLogic::frameSprite("moon.png");
    _moon->setOpacity(0);
    _moon->setScale(0.8f);
    const engine::Size moon = _moon->getContentSize();
    _moon->setPosition(static_cast<float>(_visibleWidth) - 0.8f * moon.width,
                       static_cast<float>(_visibleHeight) - 0.6f * moon.height);
    addChild(_moon, kMoonZ);
    playMaster();
}

void StartActionScene::playMaster() {
    UIHelper::runAfter(this, kTitleAt, [this] { titleSpriteDoAction(); });
    auto at = [](float seconds) { return engine::DelayTime::create(seconds); };
    runAction(engine::Sequence::create(
        engine::CallFunc::create([this] {
            engine::ActionTimeline* first = engine::LayoutLoader::createTimeline("action_node.csb");
            _actionLayout->runAction(first);
            first->gotoFrameAndPlay(0, 60, false);
        }),
        at(kPanAt), engine::CallFunc::create([this] {
            if (!_panel || !_actionNode2) return;
            const float y = _panel->getParent()->convertToWorldSpace(_panel->getPosition()).y;
            const engine::Vec2 by(0, -y / _layoutScale);
            _panel->runAction(engine::MoveBy::create(kPanSeconds, by));
            _actionNode2->runAction(engine::MoveBy::create(kPanSeconds, by));
        }),
        at(kMoonAt - kPanAt), engine::CallFunc::create([this] {
            _moon->runAction(engine::FadeIn::create(1.6f));
            engine::ActionTimeline* second = engine::LayoutLoader::createTimeline("action_node2.csb");
            _actionLayout->runAction(second);
            second->gotoFrameAndPlay(230, 1000, false);
        }),
        at(kDeadAfterMoon), engine::CallFunc::create([this] {
            engine::AudioEngine::getInstance()->playEffect("intro_text.mp3");
            deadParticle();
            whiteBallMove();
        }),
        at(kIntroSeconds - kMoonAt - kDeadAfterMoon), engine::CallFunc::create([this] { toMenu(); })));
}

void StartActionScene::setParticlesVisible(bool on) {
    if (!_panel) return;
    for (int i = 1; i <= kParticles; ++i) {
        if (engine::Node* particle = _panel->getChildByName(formatToString("Particle_%d", i))) particle->setVisible(on);
    }
}

void StartActionScene::particleVisible() { setParticlesVisible(false); }

void StartActionScene::titleSpriteDoAction() {
    if (engine::Node* title = _panel ? _panel->getChildByName("title_sprite") : nullptr)
        title->runAction(engine::FadeIn::create(0.5f));
    UIHelper::runAfter(this, 0.5f, [this] { setParticlesVisible(true); });
}

void StartActionScene::deadParticle() {
    engine::Node* woman = _actionNode2 ? _actionNode2->getChildByName("woman_sprite2") : nullptr;
    engine::ParticleSystem* particle = woman ? engine::ParticleSystem::create("dead.plist") : nullptr;
    if (!particle) return;
    particle->setAutoRemoveOnFinish(true);
    particle->setAnchorPoint(woman->getAnchorPoint());
    const engine::Vec2 at = woman->getParent()->convertToWorldSpace(woman->getPosition());
    particle->setPosition(convertToNodeSpace({at.x - 0.2f * woman->getContentSize().width, at.y}));
    addChild(particle);
}

void StartActionScene::whiteBallMove() {
    engine::Node* from = _actionNode2 ? _actionNode2->getChildByName("dead_2") : nullptr;
    engine::Node* to = _actionNode2 ? _actionNode2->getChildByName("dead_1") : nullptr;
    if (!from || !to) return;
    engine::Sprite* ball = engine::Sprite::create("dead.png");
    if (!ball) return;
    const engine::Vec2 start = from->getPosition();
    const engine::Vec2 end = to->getPosition();
    ball->setPosition(start);
    from->getParent()->addChild(ball);
    const engine::BezierConfig path{start, {start.x, end.y + 0.2f * (start.y - end.y)}, end};
    ball->runAction(engine::Sequence::create(engine::DelayTime::create(0.8f), engine::BezierTo::create(2.5f, path),
                                             engine::FadeOut::create(0.8f)));
}

void StartActionScene::createTouchEvent() {
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        // On the very first start the intro plays to its end.
        if (BaseFile::getIsNotInedGame(1)) return false;
        stopAllActions();
        toMenu();
        return false;
    };
    engine::Node* target = _actionNode2 ? _actionNode2 : this;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener,
                                                                                                   target);
}

void StartActionScene::toMenu() {
    if (_touchListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    scene_fade::replaceThroughWhite(StartScene::createScene(checkpointLayouts[0].get(), checkpointLayouts[1].get(),
                                                            checkpointLayouts[2].get()),
                                    kMenuFade);
}

void StartActionScene::onExit() {
    Layer::onExit();
    for (auto& layout : checkpointLayouts) layout = nullptr;
    doResources();
}

void StartActionScene::doResources() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->removeSpriteFramesFromFile("action.plist");
    frames->removeSpriteFramesFromFile("success.plist");
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const char* texture : {"action.png", "success.png", "start-black_hero1.png", "start-black_hero2.png"})
        textures->removeTextureForKey(texture);
}
