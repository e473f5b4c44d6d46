/*
 * Draws filled, bordered and round shapes with a DrawNode and samples pixels just inside and just
 * outside their edges. Shapes are given in node space and pixels are read in scene space, so the
 * node's position has to be added in between.
 */
#include "engine/nodes/DrawNode.h"

#include "tests/support/RenderFixture.h"

using engine::Color4B;
using engine::Color4F;
using engine::DrawNode;
using engine::Vec2;
using testing_support::near;

namespace {

using testing_support::kBlack;
using testing_support::kRed;
constexpr Color4F kRedF{1, 0, 0, 1};

class DrawNodeTest : public testing_support::RenderTest {};

TEST_F(DrawNodeTest, FillsConvexAndConcavePolygons) {
    DrawNode* shapes = DrawNode::create();
    scene()->addChild(shapes);
    Vec2 quad[4] = {{100, 100}, {200, 100}, {200, 150}, {100, 150}};
    shapes->drawPolygon(quad, 4, kRedF, 0, {0, 1, 0, 1});
    // An L: the notch at the top right must stay empty.
    Vec2 ell[6] = {{300, 100}, {400, 100}, {400, 150}, {350, 150}, {350, 200}, {300, 200}};
    shapes->drawSolidPoly(ell, 6, kRedF);
    frame();
    EXPECT_TRUE(near(pixelAt({150, 125}), kRed));
    EXPECT_TRUE(near(pixelAt({150, 160}), kBlack));
    EXPECT_TRUE(near(pixelAt({325, 180}), kRed));
    EXPECT_TRUE(near(pixelAt({375, 125}), kRed));
    EXPECT_TRUE(near(pixelAt({375, 180}), kBlack));
}

TEST_F(DrawNodeTest, DotsSegmentsAndBordersHaveTheirSize) {
    DrawNode* shapes = DrawNode::create();
    shapes->setPosition(50, 50);  // drawn in node space
    scene()->addChild(shapes);
    shapes->drawDot({100, 100}, 10, kRedF);
    shapes->drawSegment({200, 100}, {300, 100}, 5, kRedF);
    Vec2 box[4] = {{400, 50}, {500, 50}, {500, 150}, {400, 150}};
    shapes->drawPolygon(box, 4, {0, 0, 0, 0}, 4, kRedF);
    frame();
    EXPECT_TRUE(near(pixelAt({150, 150}), kRed));
    EXPECT_TRUE(near(pixelAt({158, 150}), kRed));
    // The dot's centre lands on (150, 150) with a radius of 10, so x 158 is inside and 163 is
    // outside.
    EXPECT_TRUE(near(pixelAt({163, 150}), kBlack));
    EXPECT_TRUE(near(pixelAt({300, 153}), kRed));
    // The 5 given to drawSegment is a radius: y 153 is inside and 158 is outside.
    EXPECT_TRUE(near(pixelAt({300, 158}), kBlack));
    EXPECT_TRUE(near(pixelAt({451, 150}), kRed)) << "border on the left edge";
    EXPECT_TRUE(near(pixelAt({500, 150}), kBlack)) << "transparent fill";
    // The bounds stay in node space: 100 - 10 = 90, without the node's offset of 50.
    EXPECT_EQ(shapes->getGeometryBounds().minX(), 90);

    // Clearing takes effect on the next frame drawn.
    shapes->clear();
    frame();
    EXPECT_TRUE(near(pixelAt({150, 150}), kBlack));
}

}  // namespace
