/*
 * Checks which pixels of a child a clipping node lets through, for drawn shapes and for sprites as
 * stencils, inverted or not, and for different alpha thresholds. A stencil that is one upright
 * filled rectangle can be clipped without masks, so the later tests pin down what getFilledRect
 * accepts and that both ways give the same pixels. The tests share a white child over a black
 * screen: white means shown and black means cut away.
 */
#include "engine/nodes/ClippingNode.h"

#include <array>
#include <functional>
#include <vector>

#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "tests/support/RenderFixture.h"

using engine::ClippingNode;
using engine::Color4B;
using engine::DrawNode;
using engine::Sprite;
using engine::Vec2;
using testing_support::near;

namespace {

using testing_support::kBlack;
using testing_support::kWhite;

class ClippingNodeTest : public testing_support::RenderTest {
protected:
    // A white sprite covering 0..400 x 0..400, inside a clipping node.
    ClippingNode* clipWithWhiteChild(engine::Node* stencil) {
        // The clipping node takes the stencil apart from its children, so the white sprite is its
        // only child.
        ClippingNode* clip = ClippingNode::create(stencil);
        Sprite* child = Sprite::createWithTexture(testing_support::solidTexture(400, 400, kWhite, "white400"));
        child->setAnchorPoint({0, 0});
        clip->addChild(child);
        scene()->addChild(clip);
        return clip;
    }
    static DrawNode* band() {
        // The game's cable band: a quadrilateral.
        DrawNode* stencil = DrawNode::create();
        // Spans x 100 to 300 and y 180 to 220. The border colour has no effect at a border width
        // of 0.
        Vec2 corners[4] = {{100, 180}, {300, 180}, {300, 220}, {100, 220}};
        stencil->drawPolygon(corners, 4, {1, 0, 0, 1}, 0, {0, 1, 0, 1});
        return stencil;
    }
};

TEST_F(ClippingNodeTest, ChildIsInvisibleOutsideADrawNodeStencil) {
    clipWithWhiteChild(band());
    frame();
    EXPECT_TRUE(near(pixelAt({200, 200}), kWhite));
    EXPECT_TRUE(near(pixelAt({102, 182}), kWhite));
    // One point 10 beyond each side of the band, and one far from it. All lie under the white
    // child, so only the clipping can make them black.
    for (Vec2 outside : {Vec2{200, 230}, Vec2{200, 170}, Vec2{90, 200}, Vec2{310, 200}, Vec2{50, 50}})
        EXPECT_TRUE(near(pixelAt(outside), kBlack)) << outside.x << "," << outside.y;
}

TEST_F(ClippingNodeTest, InvertedShowsOnlyOutsideTheStencil) {
    ClippingNode* clip = clipWithWhiteChild(band());
    clip->setInverted(true);
    frame();
    EXPECT_TRUE(near(pixelAt({200, 200}), kBlack));
    EXPECT_TRUE(near(pixelAt({200, 300}), kWhite));
    EXPECT_TRUE(near(pixelAt({50, 50}), kWhite));
}

TEST_F(ClippingNodeTest, SpriteStencilCountsPixelsAboveTheAlphaThreshold) {
    // Left half opaque, right half nearly transparent.
    auto* mask = engine::TextureCache::getInstance()->addImage(
        testing_support::splitImage(200, 100, {255, 255, 255, 255}, {255, 255, 255, 20}), "mask");
    // The mask covers x 100 to 300 and y 100 to 200, with its halves meeting at x 200. The right
    // half's alpha of 20 is about 0.08 of full, which lies between the two thresholds tried here.
    Sprite* stencil = Sprite::createWithTexture(mask);
    stencil->setAnchorPoint({0, 0});
    stencil->setPosition(100, 100);
    ClippingNode* clip = clipWithWhiteChild(stencil);
    clip->setAlphaThreshold(0.5f);
    frame();
    EXPECT_TRUE(near(pixelAt({150, 150}), kWhite));
    EXPECT_TRUE(near(pixelAt({250, 150}), kBlack));
    // Above the mask there is no stencil pixel at all.
    EXPECT_TRUE(near(pixelAt({150, 250}), kBlack));

    clip->setAlphaThreshold(0.05f);
    frame();
    EXPECT_TRUE(near(pixelAt({250, 150}), kWhite));
}

TEST_F(ClippingNodeTest, MovingTheClippingNodeMovesStencilAndChildren) {
    ClippingNode* clip = clipWithWhiteChild(band());
    clip->setPosition(0, 300);
    frame();
    // The band moves up by 300 to y 480 to 520, and the child with it to y 300 to 700.
    EXPECT_TRUE(near(pixelAt({200, 500}), kWhite));
    EXPECT_TRUE(near(pixelAt({200, 200}), kBlack));
}

TEST_F(ClippingNodeTest, OnlyOneUprightRectangleCountsAsARectangle) {
    struct Case {
        const char* what;
        std::function<void(DrawNode*)> shapes;
        bool rect;
    };
    const Case cases[] = {
        {"a filled rectangle", [](DrawNode* d) { d->drawSolidRect({10, 20}, {110, 70}, {0, 0, 1, 1}); }, true},
        {"the cable's four-cornered band", [](DrawNode* d) { d->drawPolygon(std::array<Vec2, 4>{Vec2{100, 180}, {300, 180}, {300, 220}, {100, 220}}.data(), 4, {1, 0, 0, 1}, 0, {}); }, true},
        {"half of one", [](DrawNode* d) { d->drawTriangle({0, 0}, {100, 0}, {100, 50}, {1, 1, 1, 1}); }, false},
        {"the same half twice",
         [](DrawNode* d) {
             d->drawTriangle({0, 0}, {100, 0}, {100, 50}, {1, 1, 1, 1});
             // The same corners in another order. The two triangles have 2500 each, together the
             // 5000 of their 100 x 50 bounds, so comparing areas alone would wrongly take them for
             // a rectangle.
             d->drawTriangle({100, 50}, {0, 0}, {100, 0}, {1, 1, 1, 1});
         },
         false},
        {"a turned square", [](DrawNode* d) { d->drawPolygon(std::array<Vec2, 4>{Vec2{50, 0}, {100, 50}, {50, 100}, {0, 50}}.data(), 4, {1, 1, 1, 1}, 0, {}); }, false},
        {"a rectangle and a dot",
         [](DrawNode* d) {
             d->drawSolidRect({0, 0}, {100, 50}, {1, 1, 1, 1});
             d->drawDot({50, 25}, 5, {1, 1, 1, 1});
         },
         false},
        {"a bordered rectangle", [](DrawNode* d) { d->drawPolygon(std::array<Vec2, 4>{Vec2{0, 0}, {100, 0}, {100, 50}, {0, 50}}.data(), 4, {1, 1, 1, 1}, 2, {1, 1, 1, 1}); }, false},
    };
    for (const Case& c : cases) {
        DrawNode* shapes = DrawNode::create();
        c.shapes(shapes);
        engine::Rect rect;
        uint8_t alpha = 0;
        EXPECT_EQ(shapes->getFilledRect(rect, alpha), c.rect) << c.what;
    }
}

TEST_F(ClippingNodeTest, AnUprightRectangleClipsTheStencilsOwnPixelsWithoutLayers) {
    // Edges between pixels, as cells laid out on a scaled board have them.
    const engine::Rect rects[] = {{100.3f, 180.6f, 200.5f, 40.2f}, {10.8f, 500.2f, 20.3f, 30.3f},
                                  {10.5f, 300.5f, 33.49f, 17.51f}, {0, 0, 640, 90.9f}};
    // Draws each rectangle twice, first by the direct way and then through masks, and compares the
    // whole frames.
    for (const engine::Rect& r : rects) {
        std::vector<uint8_t> drawn[2];
        for (int masked = 0; masked < 2; ++masked) {
            DrawNode* stencil = DrawNode::create();
            stencil->drawSolidRect(r.origin, {r.maxX(), r.maxY()}, {1, 1, 1, 1});
            // With a child the stencil is no longer one rectangle: it draws through masks.
            if (masked) stencil->addChild(engine::Node::create());
            ClippingNode* clip = clipWithWhiteChild(stencil);
            // At its 400 x 400 the child would not fill the rectangles that reach x 640 or y
            // 530.5. Doubled from its corner at the origin it covers them all.
            clip->getChildren().front()->setScale(2);
            drawn[masked] = frame().getData();
            if (!masked) {
                // Only the child is drawn, already cut to the rectangle.
                EXPECT_EQ(renderer().getDrawCalls(), 1);
            }
            // Removed so that the next drawing does not land on top of this one.
            clip->removeFromParent();
        }
        // Byte for byte: the edges must fall on the same pixels both ways.
        EXPECT_TRUE(drawn[0] == drawn[1]) << r.origin.x << "," << r.origin.y;
    }
}

TEST_F(ClippingNodeTest, AStencilRectangleBelowTheAlphaThresholdShowsNothing) {
    DrawNode* stencil = DrawNode::create();
    // An alpha of 0.3 lies between the thresholds 0.5 and 0.2. The rectangle has one alpha
    // throughout, so it shows either nothing or everything.
    stencil->drawSolidRect({100, 100}, {300, 300}, {1, 1, 1, 0.3f});
    ClippingNode* clip = clipWithWhiteChild(stencil);
    clip->setAlphaThreshold(0.5f);
    frame();
    EXPECT_TRUE(near(pixelAt({200, 200}), kBlack));
    clip->setAlphaThreshold(0.2f);
    frame();
    EXPECT_TRUE(near(pixelAt({200, 200}), kWhite));
}

}  // namespace
