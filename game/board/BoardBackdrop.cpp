// The backdrop behind the board, the zoom-in entry from the level-select
// scene, the ripple under a start cell and the first-level guides' cover.
#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/nodes/Label.h"
#include "game/board/BaseGameLogic.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "ui/BackGround.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"
#include "ui/flow/PlayerPlace.h"

namespace {
constexpr int kGuideCoverTag = 1000;
constexpr int kGuideTextTag = 1001;
constexpr int kRaisedZ = 100;
constexpr int kCellZ = 1;
}  // namespace

void BaseGameLogic::createBackGround() {
    _backGround = BackGround::create();
    addChild(_backGround, -1);
    if (!_isSelectToGame) {
        _backGround->createBgSprites(_bigLevel, 255);
        return;
    }
    // From the select scene: its chapter first, turning into the one played.
    _isSelectToGame = false;
    _backGround->createBgSprites(_backGround->getMaxLevl(), 255);
    _backGround->replaceSceneColor(_backGround->getMaxLevl(), _bigLevel, 2.0f);
    inSceneAction();
}

void BaseGameLogic::inSceneAction() {
    const std::string name = _gameModle == 1 ? formatToString("replace_out_%d.png", _bigLevel)
                                             : formatToString("replace_out%d_%d.png", _gameModle, _bigLevel);
    engine::Sprite* picture = frameSprite(name);
    const float W = static_cast<float>(_visibleSize.width);
    const float H = static_cast<float>(_visibleSize.height);
    picture->setPosition(static_cast<float>(_visibleSize.width / 2), static_cast<float>(_visibleSize.height / 2));
    addChild(picture);
    const float width = picture->getContentSize().width;
    // Large enough to cover the screen whichever way it is turned.
    if (width > 0) picture->runAction(engine::ScaleTo::create(0.3f, (std::sqrt(W * W + H * H) + 200) / width));
    engine::RefPtr<engine::Sprite> kept(picture);
    runAfter(0.35f, [this, kept] {
        if (player_place::lastColor != _bigLevel) {
            _backGround->replaceSceneColor(player_place::lastColor, _bigLevel, 2.0f);
        }
        removeChild(kept.get());
    });
}

void BaseGameLogic::onBoardSolved() {
    if (_backGround) _backGround->setBgCoverTrans(0, 0.5f);
    saveBigLevel();
    player_place::chapter = _bigLevel;
    player_place::level = _smallLevel;
    if (_isPassNewLevel) {
        _bigLevel = _nextBigLevel;
        _smallLevel = _nextSmallLevel;
    }
}

void BaseGameLogic::playStartBlip() { UIHelper::particleEffect(); }

void BaseGameLogic::makeRipple(PlaySprite* cell) {
    engine::Sprite* ripple = UIHelper::createWartSprite(cell, 0.7f, false, "start_water.png", "");
    if (!ripple) return;
    ripple->setOpacity(100);
    ripple->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(1.5f, 1.2f), engine::FadeOut::create(1.2f)),
        engine::RemoveSelf::create()));
}

void BaseGameLogic::createGuide(const std::string& key) {
    auto* cover = BackGround::create();
    cover->setTag(kGuideCoverTag);
    cover->createCovers(_bigLevel);
    cover->coverInAction(0.5f, 200);
    addChild(cover, 2);
    for (const auto& cell : _guideSprites) cell->setLocalZOrder(kRaisedZ);

    const std::string name = BaseFile::getFile("guide") + ".json";
    const Json::Value texts = EncryptUtil::loadJsonResource(name);
    std::string text;
    if (texts.isObject() && texts[key].isString()) {
        text = texts[key].asString();
        BaseFile::stringReplace(text, "\\n", "\n");
    } else {
        engine::logWarning("Board: no guide text %s in %s", key.c_str(), name.c_str());
    }
    engine::Label* label = engine::Label::createWithTTF(text, "zumd.ttf", 35);
    label->setAnchorPoint({0.5f, 1});
    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    label->setVerticalAlignment(engine::TextVAlignment::Center);
    label->setColor(engine::Color3B::white());
    label->setTag(kGuideTextTag);
    float y = _visibleSize.height / 2.0f;
    if (!_guideSprites.empty()) {
        // One cell below the first raised cell's centre.
        const PlaySprite* first = _guideSprites.front().get();
        y = first->getPositionY() - first->getContentSize().height * _cellScale;
    }
    label->setPosition(static_cast<float>(_visibleSize.width / 2), y);
    addChild(label, 2);
}

void BaseGameLogic::removeGuide() {
    removeChildByTag(kGuideTextTag);
    removeChildByTag(kGuideCoverTag);
    for (const auto& cell : _guideSprites) cell->setLocalZOrder(kCellZ);
    _guideSprites.clear();
    setIsFirstInGuide(false);
}
