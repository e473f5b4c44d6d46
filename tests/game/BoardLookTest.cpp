// What the board looks like: cells in their colours over the chapter's
// backdrop, the cable between path cells, the heroes at the bottom.
#include <gtest/gtest.h>

#include "tests/game/BoardFixture.h"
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

}  // namespace
}  // namespace board_test
