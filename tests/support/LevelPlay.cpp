#include "tests/support/LevelPlay.h"

#include "game/level/BaseGameUI.h"
#include "game/level/GameScene.h"
#include "game/level/SuccessLayer.h"
#include "tools/previews/LevelAutoplay.h"

namespace testing_support {

SuccessLayer* solvedDialog() {
    GameScene* level = running<GameScene>();
    BaseGameUI* hud = level ? level->getHud() : nullptr;
    if (!hud) return nullptr;
    for (engine::Node* child : hud->getChildren()) {
        if (auto* dialog = dynamic_cast<SuccessLayer*>(child)) return dialog;
    }
    return nullptr;
}

Reached playToSolved(int most) {
    GameScene* level = running<GameScene>();
    if (!level || !level->getBoard()) return Reached::no("no level to play in " + whatRuns());
    LevelAutoplay* autoplay = LevelAutoplay::create(level->getBoard());
    if (!autoplay) return Reached::no("the level has no stored solution");
    level->addChild(autoplay);
    // A failure here carries runUntil's message.
    return runUntil([] { return solvedDialog() != nullptr; }, most, "the solved dialog");
}

}  // namespace testing_support
