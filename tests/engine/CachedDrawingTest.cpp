/*
 * Checks that a part of the scene marked with setDrawnCached looks the same as when it is drawn
 * anew, and that it saves draw calls where it can be kept. Most tests draw a reference frame,
 * switch the caching on, let frames pass so that the picture is made, and compare the pixels.
 * Others change a node inside the kept part and expect the very next frame to show it.
 */
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/RenderFixture.h"

namespace {

using engine::Color4B;
using testing_support::kBlue;
using testing_support::kRed;
using testing_support::kWhite;
using testing_support::near;

// A backdrop as the game's: a picture scaled to the screen under a faint black cover.
class CachedDrawingTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        backdrop = engine::Layer::create();
        picture = engine::Sprite::createWithTexture(testing_support::solidTexture(64, 114, kRed, "red"));
        // 64 x 114 times 10 is 640 x 1140, enough to cover the 640 x 1136 screen from its centre.
        picture->setScale(10.0f);
        picture->setPosition(320, 568);
        backdrop->addChild(picture);
        cover = engine::LayerColor::create({0, 0, 0, 255}, 640, 1136);
        cover->setOpacity(25);
        backdrop->addChild(cover, 1);
        scene()->addChild(backdrop, -1);
    }
    std::vector<uint8_t> pixels() { return frame().getData(); }

    // Borrowed pointers: the scene holds the nodes, and SetUp sets all three afresh.
    engine::Layer* backdrop = nullptr;
    engine::Sprite* picture = nullptr;
    engine::LayerColor* cover = nullptr;
};

TEST_F(CachedDrawingTest, AKeptPictureShowsWhatDrawingAnewShowsAndCostsOneCopy) {
    auto* cell = engine::Sprite::createWithTexture(testing_support::solidTexture(50, 50, kWhite, "white50"));
    cell->setPosition(100.5f, 100.25f);
    scene()->addChild(cell);
    const std::vector<uint8_t> drawnAnew = pixels();
    const int callsAnew = renderer().getDrawCalls();
    backdrop->setDrawnCached(true);
    pixels();  // makes the picture
    EXPECT_TRUE(pixels() == drawnAnew);
    EXPECT_EQ(renderer().getDrawCalls(), callsAnew - 1);  // one copy for picture and cover, the cell as before
}

TEST_F(CachedDrawingTest, WhatChangesInTheKeptPartShowsInTheSameFrame) {
    backdrop->setDrawnCached(true);
    // Frames pass before the change, so that a stale kept picture would show up in the check.
    frame();
    frame();
    cover->setOpacity(200);  // the cover fading in
    // The comma draws one frame and then reads it, so this is the first frame after the change.
    // The reference is drawn afterwards with the caching off.
    const engine::Color4B covered = (frame(), pixelAt({320, 568}));
    backdrop->setDrawnCached(false);
    frame();
    EXPECT_EQ(covered, pixelAt({320, 568}));
    backdrop->setDrawnCached(true);

    picture->setTexture(testing_support::solidTexture(64, 114, kBlue, "blue"));
    frame();
    // The black cover at 200 of 255 leaves 255 - 200 = 55 of the blue.
    EXPECT_TRUE(near(pixelAt({320, 568}), {0, 0, 55, 255}, 2));  // blue under the cover at 200
}

TEST_F(CachedDrawingTest, APartOverOtherDrawingOrHoldingClipsOrTurnsShowsAsDrawn) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    // Each case makes the backdrop harder to keep: something already drawn beneath it, a stencil
    // inside it, or a child turned in depth. The lambdas reach the nodes through the fixture, so
    // they see those of the latest SetUp.
    const Case cases[] = {
        {"over other drawing", [this] { scene()->addChild(engine::LayerColor::create({255, 255, 255, 255}, 100, 100), -2); }},
        {"holding a clipping node",
         [this] {
             auto* stencil = engine::DrawNode::create();
             stencil->drawDot({320, 568}, 80, {1, 1, 1, 1});
             auto* clip = engine::ClippingNode::create(stencil);
             clip->addChild(engine::LayerColor::create({255, 255, 255, 255}, 640, 1136));
             backdrop->addChild(clip, 2);
         }},
        {"holding a card turn", [this] { picture->setRotation3DY(30); }},
    };
    for (const Case& c : cases) {
        // Rebuilds the fixture by hand, so that one case's nodes do not stay for the next.
        TearDown();
        SetUp();
        c.arrange();
        const std::vector<uint8_t> drawnAnew = pixels();
        backdrop->setDrawnCached(true);
        pixels();
        EXPECT_TRUE(pixels() == drawnAnew) << c.what;
    }
}

TEST_F(CachedDrawingTest, CoversOverOtherDrawingAreLaidOnAsOneSeeThroughPicture) {
    // A dialog's covers over the board: the chapter picture at 200 and a half-dark overlay at 230.
    auto* cell = engine::Sprite::createWithTexture(testing_support::solidTexture(50, 50, kWhite, "white50"));
    cell->setPosition(100, 100);
    scene()->addChild(cell);
    auto* covers = engine::Layer::create();
    auto* copy = engine::Sprite::createWithTexture(testing_support::solidTexture(64, 114, kBlue, "blue"));
    copy->setScale(10.0f);
    copy->setPosition(320, 568);
    copy->setOpacity(200);
    covers->addChild(copy);
    // Its own alpha of 128 and the opacity of 230 multiply, to about 115 of 255, so the board
    // shows through both covers.
    auto* overlay = engine::Sprite::createWithTexture(testing_support::solidTexture(32, 57, {20, 20, 40, 128}, "ink"));
    overlay->setScale(20.0f);
    overlay->setPosition(320, 568);
    overlay->setOpacity(230);
    covers->addChild(overlay);
    scene()->addChild(covers, 5);
    const std::vector<uint8_t> drawnAnew = pixels();
    const int callsAnew = renderer().getDrawCalls();

    covers->setDrawnCached(true);
    EXPECT_TRUE(pixels() == drawnAnew);  // first asked for: drawn as usual
    pixels();                            // asked for the same again: the picture is made
    const std::vector<uint8_t> laidOn = pixels();
    // The two cover sprites now cost one copy, which saves one call.
    EXPECT_EQ(renderer().getDrawCalls(), callsAnew - 1);
    int largestStep = 0;
    // Joining the covers first and laying the result over the board rounds differently from laying
    // them on one by one, so a channel may be off by up to 2. The bytes widen to int before the
    // subtraction, so a negative difference is kept.
    for (size_t i = 0; i < laidOn.size(); ++i) largestStep = std::max(largestStep, std::abs(laidOn[i] - drawnAnew[i]));
    EXPECT_LE(largestStep, 2);

    // Fading, the covers are drawn as usual, as they look.
    copy->setOpacity(100);
    // The opacity has just changed, so this frame must match uncached drawing exactly, without the
    // tolerance allowed above.
    const std::vector<uint8_t> fading = pixels();
    covers->setDrawnCached(false);
    EXPECT_TRUE(pixels() == fading);
}

}  // namespace
