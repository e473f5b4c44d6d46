/*
 * Shows sprites, labels, particles, touches and sound working together around a card that keeps
 * turning. init builds the nodes at rising depths, from -1 for the backdrop to 4 for the bursts at
 * a touch; onEnter then starts the music and the endless loop that calls turnCard. _turns links
 * one turn to the next: it gives the starting angle and, by being odd or even, the face to show.
 */
#include "app/SampleScene.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

namespace {
// Has to stay below kTurnEvery so that one turn ends before the next begins: 0.5 s of turning,
// then 0.7 s of rest.
constexpr float kTurnSeconds = 0.5f;
constexpr float kTurnEvery = 1.2f;
}  // namespace

SampleScene* SampleScene::create() { return createAutoreleased<SampleScene>(); }

bool SampleScene::init() {
    Scene::init();
    Size size = Director::getInstance()->getVisibleSize();
    Vec2 centre = size.asVec2() / 2;

    if (Sprite* backdrop = Sprite::create("sample/backdrop.jpg")) {
        Size picture = backdrop->getContentSize();
        // The larger ratio fills the screen in both directions. An 800 x 600 picture on 640 x 1136
        // needs 0.8 across and about 1.89 upwards, so 1.89 is used and the sides run over.
        backdrop->setScale(std::max(size.width / picture.width, size.height / picture.height));
        backdrop->setPosition(centre);
        addChild(backdrop, -1);
    }

    // The frames have to be in the cache before a sprite is made from a frame name, and turnCard
    // later takes both faces from there.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sample/sample.plist");
    _card = Sprite::createWithSpriteFrameName("card_black.png");
    if (_card) {
        _card->setPosition(centre);
        _card->setScale(1.6f);
        addChild(_card, 1);
    }

    Label* title = Label::createWithTTF("黑白翻转 · Flip it", "zumd.ttf", 52);
    title->setPosition(centre.x, size.height * 0.82f);
    addChild(title, 2);
    Label* hint = Label::createWithSystemFont("点一下屏幕 — tap anywhere", "Arial", 28, {size.width * 0.8f, 0},
                                              TextHAlignment::Center);
    hint->setTextColor({255, 201, 60, 255});
    hint->setPosition(centre.x, size.height * 0.74f);
    addChild(hint, 2);

    if (ParticleSystem* fountain = ParticleSystem::create("sample/spark.plist")) {
        fountain->setPosition(centre.x, size.height * 0.12f);
        addChild(fountain, 3);
    }

    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        if (ParticleSystem* burst = ParticleSystem::create("sample/burst.plist")) {
            // Each touch adds a new system, and without this the finished ones would pile up as
            // children.
            burst->setAutoRemoveOnFinish(true);
            burst->setPosition(touch->getLocation());
            addChild(burst, 4);
        }
        AudioEngine::getInstance()->playEffect("sample/flip.mp3");
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void SampleScene::onEnter() {
    Scene::onEnter();
    AudioEngine::getInstance()->playBackgroundMusic("sample/music.mp3", true);
    runAction(RepeatForever::create(Sequence::create(DelayTime::create(kTurnEvery),
                                                     CallFunc::create([this] { turnCard(); }))));
}

void SampleScene::turnCard() {
    if (!_card) return;
    // Half a turn from where the last one stopped; the picture changes edge-on.
    _card->runAction(OrbitCamera::create(kTurnSeconds, 0.1f, 0, float(_turns) * 180, 180, 0, 0));
    // Raised after the orbit took its starting angle from the old count: the first turn starts at
    // 0 degrees, the second at 180. The first turn then counts as odd and ends on the white face.
    ++_turns;
    bool odd = _turns % 2 == 1;
    // After 0.25 s the card has done 90 of its 180 degrees. odd is captured by value, so the
    // callback keeps this turn's face whatever _turns holds by then.
    _card->runAction(Sequence::create(DelayTime::create(kTurnSeconds / 2), CallFunc::create([this, odd] {
        _card->setFlippedX(odd);  // seen from behind: mirror so it reads right
        _card->setSpriteFrame(odd ? "card_white.png" : "card_black.png");
        AudioEngine::getInstance()->playEffect("sample/flip.mp3", false, 1.0f, 0.0f, 0.5f);
    })));
}
