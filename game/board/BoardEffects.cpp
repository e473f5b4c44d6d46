// The board's own effects: the fades of the whole board and the ripples that
// call attention to the start cells not used yet.
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Random.h"
#include "game/board/BaseGameLogic.h"
#include "game/board/LevelFlags.h"
#include "promotion/gifts/GiftsLayer.h"

namespace {
constexpr int kPairLightTag = 500;
constexpr int kRipples = 4;
constexpr float kRippleSeconds = 0.4f;
}  // namespace

void BaseGameLogic::fadePlayVector(bool fadeIn, float seconds) {
    for (const auto& cell : _playSprites) {
        if (cell->getCurrentColor() == _emptyColor) continue;
        cell->runAction(fadeIn ? static_cast<engine::FiniteTimeAction*>(engine::FadeIn::create(seconds))
                               : engine::FadeOut::create(seconds));
        if (engine::Node* light = cell->getChildByTag(kPairLightTag)) light->setVisible(fadeIn);
    }
}

void BaseGameLogic::creatStartParticle(PlaySprite* cell) {
    if (!cell) return;
    const int wait = static_cast<int>(engine::Random::instance().unit() * 1000.0f) % 4;
    // The ripple timers run on the board, so they hold the cell; the first
    // wait runs on the cell and dies with it.
    cell->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(wait)),
                                             engine::CallFunc::create([this, cell] {
                                                 if (!isCanCreateParticle(cell)) return;
                                                 playStartBlip();
                                                 engine::RefPtr<PlaySprite> kept(cell);
                                                 for (int k = 0; k < kRipples; ++k) {
                                                     runAfter(k * kRippleSeconds, [this, kept] {
                                                         if (isCanCreateParticle(kept.get())) makeRipple(kept.get());
                                                     });
                                                 }
                                             })));
}

void BaseGameLogic::startSpriteParticle(float) {
    const auto starts = _startSprites;
    for (const auto& cell : starts) creatStartParticle(cell.get());
}

bool BaseGameLogic::isCanCreateParticle(PlaySprite* cell) {
    return !_startSprites.empty() && !_isTouching && !level_flags::suspending && !level_flags::tipsing &&
           !GiftsLayer::_isGiftsing && cell &&
           cell->getParent() == this && isStart(cell->getCurrentColor());
}

void BaseGameLogic::removeAllStartParticles() {
    for (const auto& cell : _startSprites) cell->removeAllChildren();
}
