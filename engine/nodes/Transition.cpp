/*
 * Runs a scene change as a scene of its own that holds the outgoing and the incoming one.
 * onEnter() starts the timed actions, and visit() draws the held scenes itself because they are
 * not added as children. The last callback calls finish(), which passes the incoming scene to the
 * director.
 */
#include "engine/nodes/Transition.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    _duration = duration;
    _inScene = scene;
    _outScene = Director::getInstance()->getRunningScene();
    // With no running scene an empty one fills in, so the other methods can use _outScene without
    // null tests. It has not been entered, so the isRunning() tests skip its exit calls.
    if (!_outScene) _outScene = Scene::create();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (_outScene->isRunning()) _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (_outScene->isRunning()) _outScene->onExit();
    _outScene->cleanup();
    _inScene->onEnterTransitionDidFinish();
}

void TransitionScene::finish() { Director::getInstance()->replaceScene(_inScene.get()); }

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
    auto* t = new TransitionFade();
    if (!t->initWithDuration(duration, scene)) {
        delete t;
        return nullptr;
    }
    t->_color = color;
    t->_curtain = LayerColor::create(Color4B(color, 0));
    t->addChild(t->_curtain);
    t->autorelease();
    return t;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    float half = _duration / 2;
    // In a fade of 1 second the curtain closes for 0.5, the scenes switch while it hides them, and
    // it opens for 0.5.
    _curtain->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] { _showingIn = true; }),
                                         FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    (_showingIn ? _inScene : _outScene)->visit(renderer, parentToWorld);
    // Comes after the held scene so that the curtain, a child, is drawn over it.
    Scene::visit(renderer, parentToWorld);
}

TransitionSlide* TransitionSlide::create(float duration, Scene* scene, From from) {
    auto* t = new TransitionSlide();
    if (!t->initWithDuration(duration, scene)) {
        delete t;
        return nullptr;
    }
    t->_from = from;
    t->autorelease();
    return t;
}

void TransitionSlide::onEnter() {
    TransitionScene::onEnter();
    float height = Director::getInstance()->getWinSize().height;
    // In a window 720 high, From::Bottom starts at y = -720 and slides up to 0.
    _inScene->setPosition(0, _from == From::Top ? height : -height);
    _inScene->runAction(MoveTo::create(_duration, {0, 0}));
    runAction(Sequence::create(DelayTime::create(_duration), CallFunc::create([this] { finish(); })));
}

void TransitionSlide::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    _outScene->visit(renderer, parentToWorld);
    _inScene->visit(renderer, parentToWorld);
}

}  // namespace engine
