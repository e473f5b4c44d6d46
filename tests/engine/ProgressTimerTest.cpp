/*
 * Checks which part of a white square a progress timer shows, as a bar and as a radial sweep, and
 * that an action moves its percentage at an even pace. The helper places the square so that it
 * spans 100 to 300 on both axes, with its centre at (200, 200). Pixel tests set the type and
 * percentage, draw a frame and read points just inside and just outside the expected edge.
 */
#include "engine/nodes/ProgressTimer.h"

#include "engine/actions/ActionProgress.h"
#include "tests/support/RenderFixture.h"

using engine::Color4B;
using engine::ProgressTimer;
using engine::ProgressTimerType;
using engine::Vec2;
using testing_support::near;

namespace {

using testing_support::kBlack;
using testing_support::kWhite;

class ProgressTimerTest : public testing_support::RenderTest {
protected:
    // A 200 x 200 white timer with its bottom-left corner at (100, 100).
    ProgressTimer* timer(ProgressTimerType type) {
        auto* sprite = engine::Sprite::createWithTexture(testing_support::solidTexture(200, 200, kWhite, "w200"));
        ProgressTimer* t = ProgressTimer::create(sprite);
        t->setType(type);
        t->setAnchorPoint({0, 0});
        t->setPosition(100, 100);
        scene()->addChild(t);
        return t;
    }
};

TEST_F(ProgressTimerTest, HorizontalBarGrowsFromTheLeft) {
    ProgressTimer* bar = timer(ProgressTimerType::Bar);
    // The midpoint fixes the left edge and the change rate lets only the width vary. 25 percent of
    // 200 is 50, so the bar ends at x 150, between the points read at 140 and 160.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(25);
    frame();
    EXPECT_TRUE(near(pixelAt({140, 200}), kWhite));
    EXPECT_TRUE(near(pixelAt({160, 200}), kBlack));
    EXPECT_TRUE(near(pixelAt({140, 295}), kWhite)) << "whole height";
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelve) {
    ProgressTimer* radial = timer(ProgressTimerType::Radial);
    radial->setPercentage(25);
    frame();
    // The top-right quarter only.
    EXPECT_TRUE(near(pixelAt({250, 250}), kWhite));
    EXPECT_TRUE(near(pixelAt({150, 250}), kBlack));
    EXPECT_TRUE(near(pixelAt({250, 150}), kBlack));

    // 62.5 percent is 225 degrees clockwise from twelve. Seen from the centre, (160, 110) lies at
    // about 204 degrees and is lit, while (110, 160) lies at about 246 and is not yet reached.
    radial->setPercentage(62.5f);  // through the bottom-left corner's diagonal
    frame();
    EXPECT_TRUE(near(pixelAt({250, 150}), kWhite));
    EXPECT_TRUE(near(pixelAt({160, 110}), kWhite));
    EXPECT_TRUE(near(pixelAt({110, 160}), kBlack));
    EXPECT_TRUE(near(pixelAt({150, 250}), kBlack));

    // The same quarter is now swept anticlockwise, which swaps the lit top quarter from right to
    // left.
    radial->setReverseDirection(true);
    radial->setPercentage(25);
    frame();
    EXPECT_TRUE(near(pixelAt({150, 250}), kWhite));
    EXPECT_TRUE(near(pixelAt({250, 250}), kBlack));
}

TEST_F(ProgressTimerTest, ProgressToReachesItsValueOnTime) {
    ProgressTimer* bar = timer(ProgressTimerType::Bar);
    bar->runAction(engine::ProgressTo::create(0.5f, 80));
    step(15);
    // Half of 30 frames gives half of 80. One frame is worth about 2.7 percent, so the tolerance
    // of 0.5 catches an action that is a frame early or late.
    EXPECT_NEAR(bar->getPercentage(), 40, 0.5);
    step(15);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80);
}

}  // namespace
