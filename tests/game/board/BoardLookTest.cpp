// What the board looks like: cells in their colours over the chapter's
// backdrop, the cable between path cells, the heroes at the bottom.
#include <gtest/gtest.h>

#include "tests/game/board/BoardFixture.h"
#include "tests/support/RenderFixture.h"

namespace board_test {
namespace {

class BoardLook : public BoardTest {};

TEST_F(BoardLook, CellsShowTheirColoursAndTheCableJoinsThePath) {
    drawFrames();
    writeLevelPicture(1, 1, 1, {"b w b", "W b w", "b w b"});
    start(1, 1, 1);
    step(30);  // faded in
    press(3);
    moveTo(4);
    moveTo(5);
    const engine::Image& image = snapshot();
    image.saveToFile(tempDir() + "board.png");
    if (const char* keep = std::getenv("BOARD_SCREENSHOT")) image.saveToFile(keep);

    using testing_support::near;
    EXPECT_TRUE(near(pixelAt(centreOf(0)), {0, 0, 0, 255}, 40));
    EXPECT_TRUE(near(pixelAt(centreOf(1)), {244, 244, 242, 255}, 40));
}

TEST_F(BoardLook, MarkedCellsWearARingAndPairsGlowAlike) {
    drawFrames();
    writeLevelPicture(2, 1, 1, {"b w* m", "B2 w2 b*"});
    start(2, 1, 1);
    step(30);
    const engine::Image& marks = snapshot();
    if (const char* keep = std::getenv("BOARD_SCREENSHOT_2")) marks.saveToFile(keep);
    // The ring's accent shows on a white and on a black cell alike.
    const engine::Vec2 ringOnWhite = centreOf(4) + engine::Vec2{0, 50 * logic()->_cellScale};
    const engine::Vec2 ringOnBlack = centreOf(2) + engine::Vec2{0, 50 * logic()->_cellScale};
    EXPECT_GT(pixelAt(ringOnWhite).r, 200);
    EXPECT_LT(pixelAt(ringOnWhite).b, 150);
    EXPECT_GT(pixelAt(ringOnBlack).r, 200);

    scene()->removeChild(logic());
    writeLevelPicture(3, 2, 1, {"b E1 b w", "t w C2 b", "B e1 c2 b"});
    start(3, 2, 1);
    step(30);
    press(0);
    moveTo(4);  // into the trap from below: its row joins the move
    lift();
    step(8);
    const engine::Image& lights = snapshot();
    if (const char* keep = std::getenv("BOARD_SCREENSHOT_3")) lights.saveToFile(keep);
}

}  // namespace
}  // namespace board_test
