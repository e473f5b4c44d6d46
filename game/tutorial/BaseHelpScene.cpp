// The tutorial board: its boards and captions, the demos, the release and the
// replay of a board's solution, and the way out.
#include "game/tutorial/BaseHelpScene.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "game/rules/LevelFile.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "ui/BackGround.h"
#include "ui/BoardSound.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"
#include "ui/flow/PlayerPlace.h"
#include "ui/flow/SceneFade.h"
#include "ui/flow/Screens.h"

bool BaseHelpScene::_isStartToHelp = false;

namespace {

// The side of a tutorial cell drawn at scale 1: its cells stand a little apart.
constexpr float kHelpCellSide = 162.1113052368164f;
constexpr float kCaptionFontSize = 31.914f;
constexpr int kCaptionZ = 1;
constexpr int kHandZ = 1000;
constexpr float kDemoWait = 0.6f;
constexpr float kReplayWait = 0.6f;
// Actions on the caption label: a caption change, and the return after a brief caption.
constexpr int kCaptionTag = 0x4e1;
constexpr int kBriefTag = 0x4e2;
constexpr const char* kTipsLineUpdate = "updateTipsSprite";

}  // namespace

bool BaseHelpScene::init() {
    // The board's init has added the common sheet.
    if (!BaseGameLogic::init()) return false;
    removeTipsSprites();
    _handSprite = nullptr;
    _bigLevel = 1;
    _helpStep = 1;
    _helpFailCount = 0;
    _isHelpTipsing = false;
    _flipDelay = 0;
    _isCanTouch = false;
    const std::string name = BaseFile::getFile("helpText") + ".json";
    _helpTexts = EncryptUtil::loadJsonResource(name);
    if (!_helpTexts.isObject()) {
        engine::logError("Tutorial: no captions in %s; the captions stay empty", name.c_str());
        _helpTexts = Json::Value(Json::objectValue);
    }
    createBackGround();
    return true;
}

void BaseHelpScene::createBackGround() {
    _backGround = BackGround::create();
    _backGround->createBgSprites(_backGround->getMaxLevl(), 255);
    addChild(_backGround, -1);
}

void BaseHelpScene::onExit() {
    BaseGameLogic::onExit();
    for (auto& layout : checkpointLayouts) layout = nullptr;
    freeResources();
}

void BaseHelpScene::freeResources() {
    if (_resourcesFreed) return;
    _resourcesFreed = true;
    doResouce();
}

void BaseHelpScene::doResouce() {
    unloadSheet("gameCommon");
}

std::string BaseHelpScene::boardFileName() const { return formatToString("helpLevel%d_%d", _gameModle, _helpStep); }

std::string BaseHelpScene::tipsFileName() const { return formatToString("helpTips%d_%d", _gameModle, _helpStep); }

// ---- captions ----

std::string BaseHelpScene::helpText(const std::string& key) const {
    const Json::Value& value = _helpTexts[key];
    if (!value.isString()) {
        engine::logWarning("Tutorial: no caption %s", key.c_str());
        return {};
    }
    std::string text = value.asString();
    BaseFile::stringReplace(text, "\\n", "\n");
    return text;
}

void BaseHelpScene::createLabel() {
    _helpLabel = engine::Label::createWithTTF("", "zumd.ttf", kCaptionFontSize);
    _helpLabel->setHorizontalAlignment(engine::TextHAlignment::Center);
    _helpLabel->setAnchorPoint({0.5f, 0});
    _helpLabel->setOpacity(0);
    _helpLabel->setPosition(static_cast<float>(_visibleSize.width / 2), static_cast<float>(_visibleSize.height / 2));
    addChild(_helpLabel, kCaptionZ);
    setHelpText(formatToString("welcome%d_1", _gameModle), 0, true);
    runAfter(2.0f, [this] { setHelpText(formatToString("welcome%d_2", _gameModle), 0.8f, true); });
    _helpLabel->runAction(engine::Sequence::create(engine::DelayTime::create(5.0f), engine::FadeOut::create(0.5f)));
}

void BaseHelpScene::setHelpText(const std::string& key, float duration, bool fade) {
    if (!_helpLabel) return;
    cancelBriefCaption();
    // The newest caption wins over one still fading in.
    _helpLabel->stopActionByTag(kCaptionTag);
    engine::Label* label = _helpLabel;
    auto* change = engine::CallFunc::create([label, text = helpText(key)] { label->setString(text); });
    engine::Action* action =
        fade ? static_cast<engine::Action*>(engine::Sequence::create(engine::FadeOut::create(duration), change,
                                                                     engine::DelayTime::create(0.2f),
                                                                     engine::FadeIn::create(duration)))
             : engine::Sequence::create(change, engine::FadeIn::create(duration));
    action->setTag(kCaptionTag);
    _helpLabel->runAction(action);
}

void BaseHelpScene::showBriefly(const std::string& key, float seconds, const std::string& back) {
    setHelpText(key, 0.8f, true);
    engine::Action* ret = engine::Sequence::create(engine::DelayTime::create(seconds),
                                                   engine::CallFunc::create([this, back] { setHelpText(back, 0.8f, true); }));
    ret->setTag(kBriefTag);
    _helpLabel->runAction(ret);
}

void BaseHelpScene::cancelBriefCaption() {
    if (_helpLabel) _helpLabel->stopActionByTag(kBriefTag);
}

void BaseHelpScene::refreshLabelPostY(float y) {
    if (_helpLabel) _helpLabel->setPositionY(y);
}

// ---- boards ----

void BaseHelpScene::creatSprites(bool) {
    _startSprites.clear();
    const std::string name = boardFileName();
    const Json::Value level = EncryptUtil::loadJsonResource(name);
    rules::LevelRead read = rules::readLevel(mode(), level);
    if (!read) {
        engine::logError("Tutorial: board %s cannot be played (%s); the tutorial ends", name.c_str(),
                         level == Json::Value(0) ? "missing" : read.error.c_str());
        _game.reset();
        runAfter(0.5f, [this] { chgScene(); });
        return;
    }
    const int cols = read.board->cols();
    const int rows = read.board->rows();
    const float W = static_cast<float>(_visibleSize.width);
    const float H = static_cast<float>(_visibleSize.height);
    float cell = std::min((H - 0.2f * H - 0.2f * H) / static_cast<float>(rows), 0.9f * W / static_cast<float>(cols));
    float scale = cell / kHelpCellSide;
    if (scale > 1) {
        cell = kHelpCellSide;
        scale = 1;
    }
    _game.emplace(std::move(*read.board));
    _game->playAsTutorial();
    _release = {};
    placeCells(cols, rows, cell, scale, level);

    // The caption stands one cell above the top row.
    for (int k = 0; k < _cols; ++k) {
        const PlaySprite* top = cellAt(k + (_rows - 1) * _cols);
        if (top->getCurrentColor() == _emptyColor) continue;
        refreshLabelPostY(top->getPositionY() + top->getContentSize().height * _cellScale);
    }
    runAfter(kDemoWait, [this] { showDemo(); });
}

void BaseHelpScene::initHelp() {
    BaseFile::setIsInedGame(_gameModle);
    creatSprites();
    setHelpText(formatToString("level%d_1", _gameModle), 0, true);
    fadePlayVector(true, 0.5f);
    _isCanTouch = true;
    createListenerTouch();
    scheduleUpdate();
}

void BaseHelpScene::createListenerTouch() {
    if (!_touchListener) _touchListener = addTouchListener();
}

void BaseHelpScene::removeTouchListener() {
    if (!_touchListener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
    _touchListener = nullptr;
}

void BaseHelpScene::restartSprites() {
    clearCilps();
    removeSprite();
    creatSprites();
    if (!_game) return;
    setHelpText(formatToString("level%d_%d", _gameModle, _helpStep), 0.5f, false);
    fadePlayVector(true, 0.8f);
    if (_helpFailCount < 2) {
        _isCanTouch = true;
        _isHelpTipsing = false;
        return;
    }
    _isCanTouch = false;
    runAfter(kReplayWait, [this] {
        _isHelpTipsing = true;
        doTips();
    });
}

void BaseHelpScene::fadeAll(bool fadeIn, float seconds) {
    fadePlayVector(fadeIn, seconds);
    if (!fadeIn) removeTipsSprites();
    if (_helpLabel) {
        _helpLabel->runAction(fadeIn ? static_cast<engine::FiniteTimeAction*>(engine::FadeIn::create(seconds))
                                     : engine::FadeOut::create(seconds));
    }
}

void BaseHelpScene::clearForEnd() {
    removeSprite();
    refreshLabelPostY(static_cast<float>(_visibleSize.height / 2));
}

void BaseHelpScene::update(float) {
    if (!_isNeedCheckOver) return;
    _isNeedCheckOver = false;
    checkHelpGameOver();
}

// ---- touches, the release and the replay ----

bool BaseHelpScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!_isCanTouch || _isTouching) return false;
    return pressCell(touch);
}

void BaseHelpScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (dragTo(touch).outcome != rules::StepOutcome::OlderCell) return;
    showBriefly("error", 1.5f, formatToString("level%d_%d", _gameModle, _helpStep));
}

void BaseHelpScene::doTouchEnd() {
    if (!_isTouching || !_game) return;
    _isTouching = false;
    removeTipsSprites();
    const bool isMove = _touchPath.size() >= 2;
    if (isMove && doTipsTouchEnd()) {
        unschedule("lineScroll");
        clearCilps();
        // Input stays off from here until the flips have been asked for and
        // the replay (if any) has moved on.
        _isCanTouch = false;
        playEffect("cable_release_%d.mp3", 5);
        _release = _game->release();
        doActive();
        _isNeedCheckOver = true;
    } else if (isMove) {
        // Off the solution being replayed: the board starts again.
        _game->cancel();
        playNoWay();
        _touchPath.clear();
        restartSprites();
    } else {
        _game->release();
    }
    _touchPath.clear();
}

std::string BaseHelpScene::getDoFlipFile(PlaySprite*, PlaySprite* cell) {
    cell->setCurrentColor(_game->board().code(placeOf(cell)));
    return getSpriteFile(cell);
}

bool BaseHelpScene::doTipsTouchEnd() {
    if (!_isHelpTipsing) return true;
    return _tipsIndex >= 0 && _tipsIndex < static_cast<int>(_tipsMoves.size()) &&
           _touchPath == _tipsMoves[static_cast<size_t>(_tipsIndex)];
}

void BaseHelpScene::doActiveAfter() {
    // Deferred even without a delay, so it runs after the release is done.
    runAction(engine::Sequence::create(engine::DelayTime::create(_flipDelay * 1.2f), engine::CallFunc::create([this] {
        ++_tipsIndex;
        if (_isHelpTipsing && _tipsIndex < static_cast<int>(_tipsMoves.size())) {
            doOneTips();
            return;
        }
        _isHelpTipsing = false;
        _isCanTouch = true;
    })));
}

bool BaseHelpScene::doTips() {
    _tipsMoves.clear();
    _tipsIndex = 0;
    clearCilps();
    const std::string name = tipsFileName();
    const Json::Value hints = EncryptUtil::loadJsonResource(name);
    rules::HintRead read = rules::readHints(hints);
    if (hints == Json::Value(0) || !read || read.moves->empty()) {
        // Without moves to show the board is simply played on.
        engine::logError("Tutorial: no solution to replay in %s%s%s", name.c_str(), read ? "" : ": ",
                         read ? "" : read.error.c_str());
        _isHelpTipsing = false;
        _isCanTouch = true;
        return false;
    }
    _tipsMoves = std::move(*read.moves);
    doOneTips();
    return true;
}

// ---- the demos ----

engine::Vec2 BaseHelpScene::cellCentre(int index) const {
    if (const PlaySprite* cell = cellAt(index)) return cell->getPosition();
    return {static_cast<float>(_visibleSize.width / 2), static_cast<float>(_visibleSize.height / 2)};
}

void BaseHelpScene::showDemo() {
    if (_playSprites.empty() || _gameModle != 1) return;
    const int last = static_cast<int>(_playSprites.size()) - 1;
    if (!_tipsClipper && _helpStep == 1) {
        createTipsSprites(last);
        return;
    }
    switch (_helpStep) {
        case 2: moveHand(cellCentre(last), cellCentre(0)); break;
        case 3: moveHand(cellCentre(2), cellCentre(last)); break;
        case 4: moveHand(cellCentre(last), cellCentre(1)); break;
        case 5: moveHand(cellCentre(3), cellCentre(5)); break;
        default: break;
    }
}

engine::Sprite* BaseHelpScene::getHand() {
    if (!_handSprite) {
        _handSprite = engine::Sprite::create("res/common/shou.png");
        if (!_handSprite) {
            engine::logError("Tutorial: no hand picture res/common/shou.png");
            _handSprite = engine::Sprite::create();
        }
        _handSprite->setAnchorPoint({0.5f, 1});
        addChild(_handSprite, kHandZ);
    }
    return _handSprite;
}

void BaseHelpScene::moveHand(engine::Vec2 from, engine::Vec2 to) {
    engine::Sprite* hand = getHand();
    hand->stopAllActions();
    hand->setPosition(from);
    hand->setVisible(true);
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(1.0f, to), engine::DelayTime::create(0.5f), engine::Place::create(from))));
}

void BaseHelpScene::createTipsSprites(int index) {
    const PlaySprite* first = cellAt(0);
    if (!first) return;
    const engine::Vec2 p0 = first->getPosition();
    const engine::Vec2 pT = cellCentre(index);
    const float w = first->getContentSize().width;
    moveHand(p0, pT);

    _tipsClipper = engine::ClippingNode::create();
    _tipsStencil = engine::DrawNode::create(2);
    const float left = p0.x + 0.3f * w * _cellScale;
    const engine::Vec2 corners[4] = {{left, p0.y - 10}, {pT.x, pT.y - 10}, {pT.x, pT.y + 10}, {left, p0.y + 10}};
    _tipsStencil->drawPolygon(corners, 4, engine::Color4F(1, 0, 0, 1), 0, engine::Color4F(0, 1, 0, 1));
    _tipsClipper->setStencil(_tipsStencil.get());
    _tipsClipper->setPosition(0, 0);
    addChild(_tipsClipper.get(), kCaptionZ);

    for (int i = 0; i < 3; ++i) {
        engine::Sprite* dot = frameSprite("tips_sprite.png");
        dot->setAnchorPoint({0, 0.5f});
        dot->setPosition(p0);
        _tipsClipper->addChild(dot);
        _tipsDots.emplace_back(dot);
    }
    _tipsLine = frameSprite("line1.png");
    _tipsLine->setAnchorPoint({1, 0.5f});
    _tipsLine->setPosition(pT);
    _tipsClipper->addChild(_tipsLine.get());

    // The dots follow each other a second apart.
    tipsAction(_tipsDots[0].get(), p0);
    for (int i = 1; i < 3; ++i) {
        engine::RefPtr<engine::Sprite> dot = _tipsDots[static_cast<size_t>(i)];
        dot->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(i)),
                                                engine::CallFunc::create([this, dot, p0] { tipsAction(dot.get(), p0); })));
    }
    schedule([this](float dt) { updateTipsSprite(dt); }, 0, kTipsLineUpdate);
}

void BaseHelpScene::tipsAction(engine::Sprite* sprite, engine::Vec2 start) {
    sprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(2.0f, cellCentre(2)), engine::Place::create(start))));
}

void BaseHelpScene::updateTipsSprite(float) {
    if (!_tipsLine || _playSprites.empty()) return;
    _tipsLine->setPositionX(_tipsLine->getPositionX() + _cellSize * 0.02f);
    if (_tipsLine->getPositionX() - 0.95f * _tipsLine->getContentSize().width > _playSprites.front()->getPositionX()) {
        _tipsLine->setPositionX(_playSprites.back()->getPositionX());
    }
}

void BaseHelpScene::removeTipsSprites() {
    unschedule(kTipsLineUpdate);
    if (_tipsClipper) _tipsClipper->removeFromParent();
    _tipsClipper = nullptr;
    _tipsStencil = nullptr;
    _tipsDots.clear();
    _tipsLine = nullptr;
    if (_handSprite) {
        _handSprite->stopAllActions();
        _handSprite->setVisible(false);
    }
}

// ---- the way out ----

void BaseHelpScene::chgScene() {
    // The sheets go before the next scene is made: a level made next loads
    // them again and keeps them.
    freeResources();
    if (_isStartToHelp) {
        // The level scene clears the flag on its first way back to the map.
        player_place::chapter = 1;
        scene_fade::replaceThroughWhite(screens::story(), 1.0f);
        return;
    }
    screens::loadMaps(checkpointLayouts);
    player_place::whereToSelect = 2;
    replaceSelect();
}

void BaseHelpScene::openSelectScene(int mode) {
    player_place::mode = mode;
    engine::Scene* scene = screens::map(mode, checkpointLayouts);
    // A map that could not be built leaves its scene empty: never land there.
    if (!scene || scene->getChildren().empty()) {
        engine::logError("Tutorial: the select scene of mode %d cannot be made; opening its first level", mode);
        player_place::chapter = 1;
        scene_fade::replaceThroughWhite(screens::story(), 1.0f);
        return;
    }
    scene_fade::replaceThroughWhite(scene, 1.0f);
}
