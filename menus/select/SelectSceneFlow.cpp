// The level-select scene's sequences: the opening scroll, the return from a
// level with what the win opened (a level, a chapter or the all-cleared
// button), the pan that starts a level, and the scroll back before the menu.
// All run as delayed callbacks with input off.
#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionProgress.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Transition.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/board/BaseGameLogic.h"
#include "menus/select/BaseSelectScene.h"
#include "menus/select/ContinueLayer.h"
#include "menus/select/StoryScene.h"
#include "promotion/popups/DownTavixAppUI.h"
#include "ui/BackGround.h"
#include "ui/BoardSound.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"
#include "ui/flow/PlayerPlace.h"
#include "ui/flow/SceneFade.h"
#include "ui/flow/Screens.h"

namespace {

constexpr const char* kParticles = "openButtonParticle";
constexpr float kParticleEvery = 5.0f;
constexpr const char* kPassParticle = "passLevel.plist";
constexpr int kDialogZ = 3;
constexpr int kLineFillZ = 2;
constexpr float kLevelWait = 0.4f;

engine::Vec2 worldPosition(engine::Node* node) {
    engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

using Touch = engine::ui::Widget::TouchEventType;

}  // namespace

// ---- entry ----

void BaseSelectScene::update(float) {
    ++_updateCounts;
    if (_updateCounts == 5 && _whereToSelect == 3) {
        _whereToSelect = 0;
        gameSceneToHere();
    }
    if ((_whereToSelect == 1 || _whereToSelect == 2) && _updateCounts == 36) {
        doStartToSelect();
        _whereToSelect = 0;
    }
}

void BaseSelectScene::doStartToSelect() {
    engine::ui::Button* first = levelButton(_background->getMaxLevl(), 1);
    const float p = percentFor(first ? worldPosition(first).y : 0, 0.75f);
    const float seconds = p > 100 ? 0.01f : p > 70 ? 0.5f : 1.0f;
    _scrollView->scrollToPercentVertical(std::clamp(p, 0.0f, 100.0f), seconds, true);
    UIHelper::runAfter(this, 0.1f, [this] { _background->setBgCoverTrans(0.3f, 0.5f); });
    UIHelper::runAfter(this, seconds, [this] { startThings(); });
}

void BaseSelectScene::startThings() {
    // The offer takes the input while it is up and gives it back when it closes.
    const bool offered = DownTavixAppUI::show(this);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic(formatToString("selectMusic%d.mp3", player_place::mode), true);
    if (_backButton) _backButton->runAction(engine::FadeTo::create(0.8f, 255));
    if (!offered) setUIsEnabled(true);
    openButtonParticle(0);
    startParticleSchedule();
}

void BaseSelectScene::startParticleSchedule() {
    schedule([this](float dt) { openButtonParticle(dt); }, kParticleEvery, kParticles);
}

void BaseSelectScene::stopParticleSchedule() { unschedule(kParticles); }

// ---- back from a level ----

void BaseSelectScene::gameSceneToHere() {
    _background->setBgCoverTrans(0.3f, 0.5f);
    _isSelectToStart = false;

    // The picture the level scene closed on.
    const std::string file = _gameModle == 1 ? formatToString("replace_out_%d.png", _bigLevel)
                                             : formatToString("replace_out%d_%d.png", _gameModle, _bigLevel);
    engine::RefPtr<engine::Sprite> picture(BaseGameLogic::frameSprite(file));
    picture->setScale(_scrollScale);
    picture->setPosition(static_cast<float>(_visibleSize.width / 2), static_cast<float>(_visibleSize.height / 2));
    addChild(picture.get());

    // What the win opened (past the last chapter, the all-cleared button), or the level played.
    engine::ui::Button* shown = levelButton(BaseGameLogic::_bigLevel, BaseGameLogic::_smallLevel);
    if (shown) {
        const float p = std::clamp(percentFor(worldPosition(shown).y, 0.7f), 0.0f, 100.0f);
        _scrollView->jumpToPercentVertical(p);
        _scrollView->scrollToPercentVertical(p, 0.5f, false);
    }
    if (engine::ui::Button* played = levelButton(_bigLevel, _smallLevel)) {
        picture->runAction(engine::MoveTo::create(0.6f, convertToNodeSpace(worldPosition(played))));
    }

    UIHelper::runAfter(this, 0.6f, [this, picture] {
        picture->runAction(engine::FadeOut::create(0.6f));
        if (!BaseGameLogic::_isPassNewLevel) {
            openButtonParticle(0);
            startParticleSchedule();
        }
        _selectLayout->runAction(engine::FadeTo::create(1.0f, 255));
        if (_backButton) _backButton->runAction(engine::FadeTo::create(0.6f, 255));
        silhouetteDoFade(200, 1.0f);
        UIHelper::runAfter(this, 1.0f, [this, picture] {
            if (BaseGameLogic::_isPassNewLevel) {
                BaseGameLogic::_isPassNewLevel = false;
                // The level past the last chapter: the whole mode is passed.
                if (BaseGameLogic::_bigLevel > tableChapters()) doingClearance();
                else if (BaseGameLogic::_isPassBigLevel) passBigLevelAction();
                else selectLineAction();
            } else {
                setUIsEnabled(true);
            }
            picture->removeFromParent();
            for (const char* sheet : {"selectToGame", "selectToGame2", "selectToGame3"}) {
                engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(std::string(sheet) + ".plist");
                engine::TextureCache::getInstance()->removeTextureForKey(std::string(sheet) + ".png");
            }
        });
    });
}

// ---- what a win opened ----

void BaseSelectScene::playNewLevelSound() {
    const int n = static_cast<int>(engine::Random::instance().unit() * 1000) % 3 + 1;
    board_sound::play(formatToString("newLevelOpen_%d.mp3", n));
}

void BaseSelectScene::showPassParticle(engine::Node* at, float scale, bool removeLater) {
    engine::ParticleSystem* particle = engine::ParticleSystem::create(kPassParticle);
    if (!particle || !at->getParent()) return;
    particle->setPositionType(engine::ParticleSystem::PositionType::Grouped);
    particle->setScale(scale);
    particle->setPosition(at->getPosition());
    particle->setAutoRemoveOnFinish(true);
    at->getParent()->addChild(particle);
    if (!removeLater) return;
    engine::RefPtr<engine::ParticleSystem> kept(particle);
    UIHelper::runAfter(this, 1.0f, [kept] { kept->removeFromParent(); });
}

void BaseSelectScene::selectLineAction() {
    const int chapter = BaseGameLogic::_bigLevel;
    const int level = BaseGameLogic::_smallLevel;
    engine::ui::Button* button = levelButton(chapter, level);
    if (!button) {
        engine::logError("Select scene: the map of mode %d has no level %d-%d to open", _gameModle, chapter, level);
        setUIsEnabled(true);
        return;
    }
    engine::Node* line = mapNode(formatToString("line_sprite%d_%d", chapter, level));
    engine::RefPtr<engine::ProgressTimer> fill;
    if (line) {
        // The line's own picture fills over it, from the level before.
        std::string picture = formatToString("line_sprite_%d.png", chapter);
        setUIFile(picture);
        fill = engine::ProgressTimer::create(BaseGameLogic::frameSprite(picture));
        fill->setType(engine::ProgressTimerType::Bar);
        fill->setMidpoint({0, 1});
        fill->setBarChangeRate({0, 1});
        fill->setAnchorPoint(line->getAnchorPoint());
        fill->setPosition(_selectLayout->convertToNodeSpace(worldPosition(line)));
        fill->setScale(line->getScaleX() * _scrollScale, line->getScaleY() * _scrollScale);
        fill->setRotation(line->getRotation());
        _selectLayout->addChild(fill.get(), kLineFillZ);
        fill->runAction(engine::ProgressFromTo::create(1.0f, 0, 100));
    }
    doSpecialNewLevel();
    _openButton = button;
    engine::RefPtr<engine::ui::Button> opened(button);
    UIHelper::runAfter(this, 1.0f, [this, opened, fill, chapter, level] {
        playNewLevelSound();
        showPassParticle(opened.get(), _background->getScale(), true);
        UIHelper::setBTTexture(opened.get(), getBTFiles(chapter, 3), true);
        opened->setEnabled(true);
        // The newest record: the button's place among the records it opened.
        opened->setTag(_successValue[1]["succeedAllLevel"].asInt() - 1);
        openButtonListener(opened.get());
        startParticleSchedule();
        showLevelLine(chapter, level, true);
        if (fill) fill->removeFromParent();
        setUIsEnabled(true);
    });
}

void BaseSelectScene::passBigLevelAction() {
    const int chapter = BaseGameLogic::_bigLevel;
    _background->replaceSceneColor(_bigLevel, _background->getMaxLevl(), 2.0f);
    board_sound::play("intro_text.mp3");
    if (engine::ui::Button* lock = lockButton(chapter)) {
        clockDoShke(lock);
        return;
    }
    engine::logError("Select scene: the map of mode %d has no lock for chapter %d", _gameModle, chapter);
    selectLineAction();
}

void BaseSelectScene::clockDoShke(engine::ui::Button* lock) {
    using engine::RotateTo;
    lock->runAction(engine::Sequence::create({RotateTo::create(0.05f, 5), RotateTo::create(0.1f, -5),
                                              RotateTo::create(0.1f, 10), RotateTo::create(0.1f, -10),
                                              RotateTo::create(0.1f, 15), RotateTo::create(0.1f, -8),
                                              RotateTo::create(0.08f, 5), RotateTo::create(0.05f, 0)}));
    const int chapter = BaseGameLogic::_bigLevel;
    engine::RefPtr<engine::ui::Button> kept(lock);
    UIHelper::runAfter(this, 0.7f, [this, kept, chapter] {
        showPassParticle(kept.get(), _scrollScale, false);
        std::string opening = formatToString("lock_button%d2.png", chapter);
        setUIFile(opening);
        UIHelper::setBTTexture(kept.get(), opening, true);
        auto turnIntoKey = engine::CallFunc::create([this, kept, chapter] { setKeyLook(kept.get(), chapter); });
        kept->runAction(
            engine::Sequence::create(engine::FadeOut::create(0.8f), turnIntoKey, engine::FadeIn::create(0.8f)));
        UIHelper::runAfter(this, 2.3f, [this, kept, chapter] {
            kept->setEnabled(true);
            lockButtonListener(kept.get(), chapter);
            selectLineAction();
        });
    });
}

void BaseSelectScene::doingClearance() {
    engine::ui::Button* button = clearedButton();
    if (!button) {
        engine::logError("Select scene: the map of mode %d has no all-cleared button", _gameModle);
        setUIsEnabled(true);
        return;
    }
    _openButton = button;
    playNewLevelSound();
    showPassParticle(button, _background->getScale(), true);
    std::string look = formatToString("select_button%d_3.png", _bigLevelCounts);
    setUIFile(look);
    UIHelper::setBTTexture(button, look, true);
    button->setEnabled(true);
    button->setTag(static_cast<int>(_levelButtons.size()));
    getClearanceButton(button);
    startParticleSchedule();
    setUIsEnabled(true);
}

// ---- the buttons' handlers ----

const Json::Value* BaseSelectScene::recordOf(engine::ui::Button* button) const {
    const int i = button->getTag();
    if (i < 0 || i >= _successValue[1]["succeedAllLevel"].asInt()) return nullptr;
    return &_successValue[static_cast<Json::ArrayIndex>(i)];
}

bool BaseSelectScene::chooseLevel(engine::ui::Button* button, std::string* picture) {
    const Json::Value* record = recordOf(button);
    if (!record) return false;
    UIHelper::playKeyEffect();
    button->setEnabled(false);
    setUIsEnabled(false);
    UIHelper::buttonDoShake(button);
    stopParticleSchedule();
    _bigLevel = (*record)["bigLevel"].asInt();
    _smallLevel = (*record)["smallLevel"].asInt();
    *picture = getBTFiles(_bigLevel, (*record)["status"].asInt() == 2 ? 2 : 3);
    return true;
}

void BaseSelectScene::onLevelButton(engine::Ref* sender, Touch type) {
    if (type != Touch::ENDED) return;
    engine::RefPtr<engine::ui::Button> button(static_cast<engine::ui::Button*>(sender));
    std::string picture;
    if (!chooseLevel(button.get(), &picture)) return;
    UIHelper::runAfter(this, kLevelWait, [this, button, picture] { toGameScene(button.get(), picture); });
}

void BaseSelectScene::openButtonListener(engine::ui::Button* button) {
    button->addTouchEventListener([this](engine::Ref* sender, Touch type) {
        if (type != Touch::ENDED) return;
        engine::RefPtr<engine::ui::Button> pressed(static_cast<engine::ui::Button*>(sender));
        std::string picture;
        if (!chooseLevel(pressed.get(), &picture)) return;
        UIHelper::runAfter(this, kLevelWait, [this, pressed, picture] {
            // A chapter's first level opens with the chapter's story.
            if (_smallLevel == 1) replaceWithStory(0.5f);
            else toGameScene(pressed.get(), picture);
        });
    });
}

void BaseSelectScene::lockButtonListener(engine::ui::Button* button, int chapter) {
    button->addTouchEventListener([this, chapter](engine::Ref* sender, Touch type) {
        if (type != Touch::ENDED) return;
        setUIsEnabled(false);
        UIHelper::playKeyEffect();
        UIHelper::buttonDoShake(static_cast<engine::Node*>(sender));
        engine::AudioEngine::getInstance()->pauseBackgroundMusic();
        UIHelper::runAfter(this, kLevelWait, [chapter] {
            _bigLevel = chapter;
            replaceWithStory(1.0f);
        });
    });
}

void BaseSelectScene::getClearanceButton(engine::ui::Button* button) {
    button->addTouchEventListener([this](engine::Ref*, Touch type) {
        if (type != Touch::ENDED) return;
        UIHelper::playKeyEffect();
        setUIsEnabled(false);
        addChild(ContinueLayer::create(this, _gameModle == 1), kDialogZ);
    });
}

// ---- leaving ----

void BaseSelectScene::toGameScene(engine::ui::Button* button, const std::string& picture) {
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    _background->setBgCoverTrans(0, 1.0f);

    engine::Sprite* shown = BaseGameLogic::frameSprite(picture);
    shown->setAnchorPoint({0.5f, 0.5f});
    shown->setScale(_scrollScale);
    shown->setPosition(_selectLayout->convertToNodeSpace(worldPosition(button)));
    _selectLayout->addChild(shown);
    // The level's picture pans to the middle of the screen.
    const engine::Vec2 at = worldPosition(shown);
    const engine::Vec2 by(static_cast<float>(_visibleSize.width / 2) - at.x,
                          static_cast<float>(_visibleSize.height / 2) - at.y);
    _selectLayout->runAction(engine::MoveBy::create(0.8f, by));
    _silhouettes->runAction(engine::MoveBy::create(0.8f, by));

    _scrollView->runAction(engine::FadeOut::create(0.5f));
    _scrollView->getInnerContainer()->removeChildByName("openBTParticle");
    silhouetteDoFade(0, 0.5f);
    if (_backButton) _backButton->runAction(engine::FadeOut::create(0.1f));
    UIHelper::runAfter(this, 1.0f, [] {
        BaseGameLogic::_isSelectToGame = true;
        scene_fade::replaceThroughWhite(screens::level(), 0);
    });
}

void BaseSelectScene::onBackButton(engine::Ref*, Touch type) {
    if (type == Touch::ENDED) leaveForMenu();
}

void BaseSelectScene::leaveForMenu() {
    setUIsEnabled(false);
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    UIHelper::playKeyEffect();
    selectToStart();
}

void BaseSelectScene::selectToStart() {
    if (_backButton) {
        _backButton->stopAllActions();
        _backButton->setOpacity(0);
    }
    _isSelectToStart = true;
    _background->setBgCoverTrans(0.1f, 0.3f);

    // Back down to the bottom first: the longer the way, the longer it takes, at most 1.2 s.
    engine::ui::Button* firstLock = lockButton(1);
    const float d = firstLock ? _lockButtonY - worldPosition(firstLock).y : 0;
    const float total = d + static_cast<float>(_visibleSize.height);
    const float seconds = std::max(total > 0 ? d * 1.2f / total : 0.0f, 0.01f);
    _scrollView->scrollToBottom(seconds, false);
    UIHelper::runAfter(this, seconds > 0.5f ? seconds - 0.08f : seconds, [this] { replaceWithMenu(); });
}

void BaseSelectScene::replaceWithMenu() {
    engine::Scene* scene = screens::menu(_startNodes);
    if (!scene) return;
    engine::Director::getInstance()->replaceScene(
        engine::TransitionSlide::create(0.6f, scene, engine::TransitionSlide::From::Bottom));
}

void BaseSelectScene::replaceWithStory(float fadeSeconds) {
    scene_fade::replaceThroughWhite(StoryScene::createScene(), fadeSeconds);
}
