// The release: the rules play the path, the board flips what they report,
// then the heroes walk by the share of the majority colour and, when no move
// is left, the level ends.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"
#include "game/board/BaseGameLogic.h"
#include "game/board/LevelFlags.h"
#include "ui/BoardSound.h"
#include "ui/flow/SceneFade.h"
#include "ui/flow/Screens.h"

namespace {
constexpr int kGhostZ = 3;
constexpr float kHeroStepSeconds = 0.15f;
constexpr float kRestartFade = 0.3f;  // through white, as the restart button
}  // namespace

void BaseGameLogic::doTouchEnd() {
    if (!_isTouching || !_game) return;
    const bool mayPlay = doTipsTouchEnd();
    const bool isMove = _touchPath.size() >= 2;
    if (mayPlay && isMove) {
        _isCanTouch = false;
        unschedule("lineScroll");
        clearCilps();
        _release = _game->release();
        doActive();
        runAfter(_flipDelay + 0.3f, [this] { _isNeedCheckOver = true; });
    } else if (isMove) {
        // The path departs from the hint being traced: the level starts again
        // with the hint from its first move.
        _game->cancel();
        playNoWay();
        _isTouching = false;
        _touchPath.clear();
        // Should the level no longer build, the hint starts again on this board.
        if (!scene_fade::replaceThroughWhite(screens::level(), kRestartFade) && !doTips()) level_flags::tipsing = false;
        return;
    } else {
        _release = _game->release();
    }
    _isTouching = false;
    _touchPath.clear();
}

void BaseGameLogic::doActive() {
    if (_release.path.size() < 2) {
        _isCanTouch = true;
        return;
    }
    runAfter(_flipDelay, [this] { playEffect("cable_release_%d.mp3", 5); });
    PlaySprite* first = cellAt(_release.path.front());
    // Every flip of the move is asked for at once; none waits for another.
    for (const rules::CellFlip& flip : _release.flips) {
        if (PlaySprite* cell = cellAt(flip.index)) doFlip(first, cell);
    }
    doActiveAfter();
}

bool BaseGameLogic::playHintList(const std::vector<int>& cells, PlaySprite* first) {
    if (!_game || !first) return false;
    std::vector<int> path{placeOf(first)};
    for (int index : cells) {
        if (index != path.front()) path.push_back(index);
    }
    std::optional<rules::ReleaseResult> played = rules::playPath(*_game, path);
    if (!played) return false;
    _release = std::move(*played);
    return true;
}

void BaseGameLogic::dotipsFlip(const std::vector<int>& cells, PlaySprite* first) {
    if (playHintList(cells, first)) {
        for (const rules::CellFlip& flip : _release.flips) {
            if (PlaySprite* cell = cellAt(flip.index)) doFlip(first, cell, true);
        }
    }
    clearCilps();
}

void BaseGameLogic::doFlip(PlaySprite* first, PlaySprite* cell, bool) {
    const std::string picture = cell == first ? startFlip(cell) : getDoFlipFile(first, cell);
    doFlopAction(cell, picture);
}

std::string BaseGameLogic::startFlip(PlaySprite* cell) {
    const int before = cell->getCurrentColor();
    const int code = rules::usedStartCode(mode(), before);
    if (code == before) return {};
    cell->setCurrentColor(code);
    const auto used = std::find_if(_startSprites.begin(), _startSprites.end(),
                                   [cell](const engine::RefPtr<PlaySprite>& s) { return s.get() == cell; });
    if (used != _startSprites.end()) _startSprites.erase(used);
    // A plain cell of the same look, the white picture serving both colours.
    return cellPicture(_gameModle, code % 2 != 0 ? code + 1 : code);
}

std::string BaseGameLogic::getDoFlipFile(PlaySprite*, PlaySprite* cell) {
    cell->setCurrentColor(rules::flippedCode(mode(), cell->getCurrentColor()));
    return getSpriteFile(cell);
}

// ---- the end of a move ----

void BaseGameLogic::checkGameOver() {
    updateHeroSprites();
    if (!isGameOver()) return;
    _startSprites.clear();
    if (!isSucceessEnd()) return;
    onBoardSolved();
}

bool BaseGameLogic::isGameOver() { return !_game || _game->isGameOver(); }

bool BaseGameLogic::isSucceessEnd() {
    if (!_game) return false;
    const rules::EndTest end = _game->isSucceessEnd();
    if (end.solved) _isAllBlack = end.allBlack;
    return end.solved;
}

void BaseGameLogic::setHaveBorW(bool& black, bool& white, int code) {
    switch (rules::colourOf(mode(), code)) {
        case rules::Colour::Black: black = true; break;
        case rules::Colour::White: white = true; break;
        case rules::Colour::None: break;
    }
}

float BaseGameLogic::getHerosPercent() { return _game ? _game->getHerosPercent() : 1.0f; }

void BaseGameLogic::doHeroSpriteCounts(int code, int& black, int& white, int& empty) {
    switch (rules::colourOf(mode(), code)) {
        case rules::Colour::Black: ++black; break;
        case rules::Colour::White: ++white; break;
        case rules::Colour::None: ++empty; break;
    }
}

// ---- the heroes ----

void BaseGameLogic::createMotionStreaks() {
    const int W = _visibleSize.width;
    _lightSprite = frameSprite("Game_light.png");
    _lightSprite->setOpacity(0);
    if (_lightSprite->getContentSize().width > 0) _lightSprite->setScale(W / _lightSprite->getContentSize().width);
    _lightSprite->setAnchorPoint({0.5f, 0});
    _lightSprite->setPosition(static_cast<float>(W / 2), 0);
    addChild(_lightSprite, 1);

    _leftHero = frameSprite("leftSprite.png");
    _leftHero->setOpacity(0);
    _leftHero->setScale(1.2f);
    _leftHero->setAnchorPoint({0.5f, 0});
    _leftHero->setPosition(_leftHero->getContentSize().width / 2, 0);
    addChild(_leftHero, 1);

    _rightHero = frameSprite("rightSprite.png");
    _rightHero->setOpacity(0);
    _rightHero->setScale(1.2f);
    _rightHero->setAnchorPoint({0.5f, 0});
    _rightHero->setPosition(W - _rightHero->getContentSize().width / 2, 0);
    addChild(_rightHero, 1);

    _successHero = frameSprite("successHero.png");
    _successHero->setVisible(false);
    _successHero->setScale(1.2f);
    _successHero->setAnchorPoint({0.5f, 0});
    _successHero->setPosition(static_cast<float>(W / 2), 0);
    addChild(_successHero);
}

void BaseGameLogic::updateHeroSprites() {
    _isCanTouch = false;
    const float p = getHerosPercent();
    const float s = _leftHero->getScale();
    const float wl = _leftHero->getContentSize().width;
    const float wr = _rightHero->getContentSize().width;
    const float half = static_cast<float>(_visibleSize.width / 2);
    _leftHeroTargetX = p * (half - 0.5f * wl * s);
    _rightHeroTargetX = _visibleSize.width - p * (half - 0.5f * wr * s);

    const float step = 1.5f * wl;
    const int steps = step > 0 ? static_cast<int>((_leftHeroTargetX - _leftHero->getPositionX()) / step) : 0;
    if (steps == 0) {
        doLastHerosFadeOut(0.6f);
        setHerosPostion();
        updateHeroVisible();
        return;
    }
    const int count = std::abs(steps);
    const float direction = steps > 0 ? 1.0f : -1.0f;
    for (int i = 0; i < count; ++i) {
        runAfter(i * kHeroStepSeconds, [this, i, count, step, direction] {
            doLastHerosFadeOut(0.3f);
            if (std::fabs(_leftHeroTargetX - _leftHero->getPositionX()) < step || i == count - 1) {
                setHerosPostion();
                updateHeroVisible();
                return;
            }
            _leftHero->setPositionX(_leftHero->getPositionX() + direction * step);
            _rightHero->setPositionX(_rightHero->getPositionX() - direction * step);
        });
    }
}

void BaseGameLogic::updateHeroVisible() {
    if (!level_flags::tipsing) _isCanTouch = true;
    if (!isGameOver()) return;
    // The board decides the win (one colour); the heroes meet because of it.
    _isPass = isSucceessEnd();
    if (_isPass) {
        _leftHero->setVisible(false);
        _rightHero->setVisible(false);
        _successHero->setVisible(true);
    }
    _isResultReady = true;
}

void BaseGameLogic::doLastHerosFadeOut(float seconds) {
    auto leave = [&](engine::Sprite*& hero, std::vector<engine::RefPtr<engine::Sprite>>& ghosts, const char* name) {
        hero->runAction(engine::FadeOut::create(seconds));
        ghosts.emplace_back(hero);
        hero = createNewHeroSprite(hero, name);
    };
    leave(_leftHero, _leftHeroGhosts, "leftSprite.png");
    leave(_rightHero, _rightHeroGhosts, "rightSprite.png");
}

engine::Sprite* BaseGameLogic::createNewHeroSprite(engine::Sprite* sprite, const std::string& name) {
    engine::Sprite* hero = frameSprite(name);
    hero->setScale(sprite->getScaleX(), sprite->getScaleY());
    hero->setOpacity(255);
    hero->setAnchorPoint(sprite->getAnchorPoint());
    hero->setPosition(sprite->getPosition());
    addChild(hero, kGhostZ);
    return hero;
}

void BaseGameLogic::removeHeros() {
    for (const auto& ghost : _leftHeroGhosts) removeChild(ghost.get());
    for (const auto& ghost : _rightHeroGhosts) removeChild(ghost.get());
    _leftHeroGhosts.clear();
    _rightHeroGhosts.clear();
}

void BaseGameLogic::setHerosPostion() {
    _leftHero->setPositionX(_leftHeroTargetX);
    _rightHero->setPositionX(_rightHeroTargetX);
}

void BaseGameLogic::resetHeroPost() {
    _leftHero->setPositionX(_leftHero->getContentSize().width / 2);
    _rightHero->setPositionX(_visibleSize.width - _rightHero->getContentSize().width / 2);
}
