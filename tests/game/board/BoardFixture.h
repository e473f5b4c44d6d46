#pragma once

// Plays a real board logic layer headless, as a player would: the level's
// files are written to a folder searched first, the layer runs in the scene on
// the stepped clock, and touches go in at the cells' centres.

#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/SDLRenderer.h"
#include "game/board/BaseGameLogic.h"
#include "game/rules/Board.h"
#include "game/rules/LevelFile.h"
#include "tests/game/rules/BoardPicture.h"
#include "tests/support/EngineFixture.h"

namespace board_test {

class BoardTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Files of the level chapter-level of a mode, in the folder searched first.
    void writeLevel(int mode, int chapter, int level, const rules::Board& board);
    void writeLevelPicture(int mode, int chapter, int level, const rules_test::Picture& picture);
    void writeHints(int mode, int chapter, int level, const rules::HintMoves& moves);
    void writeResource(const std::string& name, const std::string& text);
    // "levelNumber.json" with these chapters for every mode: [C, levels of chapter 1, ...].
    void writeLevelNumber(const std::vector<int>& chapters);
    // A mode's progress file in the writable folder, and its bytes.
    void writeProgress(int mode, const Json::Value& progress);
    std::string progressText(int mode) const;

    // Chooses the level, makes the mode's logic layer, adds it to the scene and
    // runs its first frames (by default until it takes touches, at frame 25).
    BaseGameLogic* start(int mode, int chapter, int level, int frames = 25);
    BaseGameLogic* logic() const { return _logic; }
    // Plays the board a scene made itself.
    void adopt(BaseGameLogic* logic);

    // The centre of a cell in design coordinates, and of a place of the grid
    // (where its cell stood when the level began).
    engine::Vec2 centreOf(int index) const;
    engine::Vec2 placeCentre(int index) const { return _placeCentres.at(static_cast<size_t>(index)); }
    // A finger: down on a cell, over to other cells one frame each, up.
    void press(int index);
    void moveTo(int index);
    void moveToPoint(engine::Vec2 point);
    void lift();
    // The whole path drawn and released.
    void drag(const std::vector<int>& path);
    // Runs frames until the move has played out: flips done, heroes settled.
    void settle(int mostFrames = 600);

    // The board as its cells show it (codes of the sprites, as a picture).
    rules_test::Picture shown() const;
    // Sounds the board played since the last call.
    std::vector<std::string> takeSounds();
    // Draws every frame from now on into a 640 x 1136 picture; snapshot() draws
    // one more frame and gives it.
    void drawFrames();
    const engine::Image& snapshot();
    engine::Color4B pixelAt(engine::Vec2 designPoint) const;

    // Lines logged at warning level or above since the test began.
    const std::vector<std::string>& problems() const { return _problems; }

private:
    std::string _resources;
    BaseGameLogic* _logic = nullptr;
    std::vector<std::string> _sounds;
    engine::Vec2 _finger;
    std::vector<engine::Vec2> _placeCentres;
    std::unique_ptr<engine::SDLRenderer> _renderer;
    engine::Image _frame;
    std::vector<std::string> _problems;
};

}  // namespace board_test
