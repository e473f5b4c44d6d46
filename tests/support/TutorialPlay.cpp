#include "tests/support/TutorialPlay.h"

#include <vector>

#include "engine/core/Director.h"
#include "game/board/PlaySprite.h"
#include "game/rules/LevelFile.h"
#include "game/tutorial/BaseHelpScene.h"
#include "storage/EncryptUtil.h"
#include "tests/support/Touches.h"

namespace testing_support {

namespace {

bool playable(BaseHelpScene* help) {
    return !help->_playSprites.empty() && help->_isCanTouch && !help->isGameOver() && !help->_isHelpTipsing;
}

// One move traced over the cells, a touch phase a frame.
void trace(BaseHelpScene* help, const std::vector<int>& cells) {
    // The position is looked up again for each touch, since a touch steps a frame in which cells
    // may move. An index without a cell gives the world origin.
    auto at = [help](int index) {
        const PlaySprite* cell = help->cellAt(index);
        return cell ? help->convertToWorldSpace(cell->getPosition()) : engine::Vec2{};
    };
    touchDown(at(cells.front()));
    for (size_t i = 1; i < cells.size(); ++i) touchMove(at(cells[i]));
    touchUp(at(cells.back()));
}

}  // namespace

Reached playTutorialThrough(int most) {
    engine::Director* director = engine::Director::getInstance();
    BaseHelpScene* help = running<BaseHelpScene>();
    if (!help) return Reached::no("no tutorial in " + whatRuns());
    const engine::Scene* own = settledScene();
    const uint64_t last = director->getTotalFrames() + static_cast<uint64_t>(most);
    auto left = [own] { return engine::Director::getInstance()->getRunningScene() != own; };
    while (!left()) {
        if (director->getTotalFrames() > last)
            return Reached::no("the tutorial was not over after " + std::to_string(most) + " frames, on board " +
                               std::to_string(help->_helpStep));
        if (!playable(help)) {
            director->step();
            continue;
        }
        // Kept by value, as _helpStep moves on once the board is solved and the wait below
        // compares the two.
        const int board = help->_helpStep;
        const rules::HintRead solution = rules::readHints(EncryptUtil::loadJsonResource(help->tipsFileName()));
        if (!solution || solution.moves->empty())
            return Reached::no("tutorial board " + std::to_string(board) + " has no stored solution");
        for (const std::vector<int>& move : *solution.moves) {
            const Reached ready = runUntil([help] { return playable(help); }, 600,
                                           "tutorial board " + std::to_string(board) + " taking a move");
            if (!ready) return ready;
            trace(help, move);
        }
        // left() comes first so that _helpStep is not read through help after its scene has been
        // replaced.
        const Reached next = runUntil([help, board, &left] { return left() || help->_helpStep != board; }, 900,
                                      "tutorial board " + std::to_string(board) + " solved");
        if (!next) return next;
    }
    return {};
}

}  // namespace testing_support
