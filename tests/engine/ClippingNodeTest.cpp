#include "engine/nodes/ClippingNode.h"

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
    Sprite* stencil = Sprite::createWithTexture(mask);
    stencil->setAnchorPoint({0, 0});
    stencil->setPosition(100, 100);
    ClippingNode* clip = clipWithWhiteChild(stencil);
    clip->setAlphaThreshold(0.5f);
    frame();
    EXPECT_TRUE(near(pixelAt({150, 150}), kWhite));
    EXPECT_TRUE(near(pixelAt({250, 150}), kBlack));
    EXPECT_TRUE(near(pixelAt({150, 250}), kBlack));

    clip->setAlphaThreshold(0.05f);
    frame();
    EXPECT_TRUE(near(pixelAt({250, 150}), kWhite));
}

TEST_F(ClippingNodeTest, MovingTheClippingNodeMovesStencilAndChildren) {
    ClippingNode* clip = clipWithWhiteChild(band());
    clip->setPosition(0, 300);
    frame();
    EXPECT_TRUE(near(pixelAt({200, 500}), kWhite));
    EXPECT_TRUE(near(pixelAt({200, 200}), kBlack));
}

}  // namespace
