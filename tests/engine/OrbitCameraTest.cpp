/*
 * Checks how a two-coloured card looks while it turns about its vertical axis, and compares a
 * playing card at 45 degrees with a stored picture. The turn comes either from a running action or
 * from setting the angle directly. Where an action drives it, step() advances the time first; the
 * card is then drawn and its pixels are read back. The picture test draws into a render texture
 * instead, so its card does not join the scene.
 */
#include "engine/actions/OrbitCamera.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "tests/support/RenderFixture.h"

using engine::Color4B;
using engine::OrbitCamera;
using engine::Sprite;
using testing_support::near;

namespace {

using testing_support::kBlack;
using testing_support::kRed;
using testing_support::kBlue;

class OrbitCameraTest : public testing_support::RenderTest {
protected:
    // A card red on its left half, blue on its right, centred at (320, 568).
    Sprite* card() {
        Sprite* s = Sprite::createWithTexture(engine::TextureCache::getInstance()->addImage(
            testing_support::splitImage(100, 140, {255, 0, 0, 255}, {0, 0, 255, 255}), "card"));
        s->setPosition(320, 568);
        scene()->addChild(s);
        return s;
    }
    // Samples every second point each way, 80 by 90 samples, in a window that encloses the
    // unturned card (x 270 to 370, y 498 to 638). The count is thus about a quarter of the lit
    // area.
    int litPixels() {
        int lit = 0;
        for (int y = 480; y < 660; y += 2)
            for (int x = 240; x < 400; x += 2)
                if (!near(pixelAt({float(x), float(y)}), kBlack)) ++lit;
        return lit;
    }
};

TEST_F(OrbitCameraTest, EdgeOnAtNinetyDegreesDrawsNothing) {
    Sprite* c = card();
    // The 180 degree turn takes 0.5 s, which is 30 steps, so 15 steps leave the card at 90.
    c->runAction(OrbitCamera::create(0.5f, 0.1f, 0, 0, 180, 0, 0));
    step(15);  // half way: 90 degrees
    EXPECT_FLOAT_EQ(c->getRotation3DY(), 90);
    c->stopAllActions();  // hold it edge-on for the frame below
    frame();
    EXPECT_EQ(litPixels(), 0);
    // At 80 degrees the card is still about 17 points wide (100 times cos 80), which gives several
    // hundred lit samples.
    c->setRotation3DY(80);
    frame();
    EXPECT_GT(litPixels(), 100) << "a little way off edge-on it shows again";
}

TEST_F(OrbitCameraTest, HalfTurnShowsTheCardMirrored) {
    Sprite* c = card();
    frame();
    // The colours meet at x 320, so these two points lie 30 to either side of the seam and must
    // swap after the half turn.
    EXPECT_TRUE(near(pixelAt({290, 568}), kRed));
    EXPECT_TRUE(near(pixelAt({350, 568}), kBlue));
    c->runAction(OrbitCamera::create(0.5f, 0.1f, 0, 0, 180, 0, 0));
    step(30);
    frame();
    EXPECT_FLOAT_EQ(c->getRotation3DY(), 180);
    EXPECT_TRUE(near(pixelAt({290, 568}), kBlue));
    EXPECT_TRUE(near(pixelAt({350, 568}), kRed));
}

TEST_F(OrbitCameraTest, TurnIsSeenInPerspective) {
    Sprite* c = card();
    c->setRotation3DY(60);
    frame();
    // The nearer edge is taller than the farther one: projected, not squeezed.
    auto columnHeight = [&](float x) {
        // Counts the lit points of one column, taking every y because the difference looked for is
        // small.
        int h = 0;
        for (int y = 400; y < 740; ++y)
            if (!near(pixelAt({x, float(y)}), kBlack)) ++h;
        return h;
    };
    // At 60 degrees the card is about half as wide, roughly x 295 to 345, so both columns still
    // cross it.
    int left = columnHeight(300), right = columnHeight(340);
    EXPECT_GT(std::abs(left - right), 4);
    // A column that missed the card would also make a big difference, so both must be lit.
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

}  // namespace

#include "engine/nodes/RenderTexture.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

class CardTurnPictureTest : public testing_support::RenderTest {};

TEST_F(CardTurnPictureTest, CardAtFortyFiveDegreesMatchesItsPicture) {
    // The sprite is looked up by frame name, so its sheet has to be loaded first.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sample/sample.plist"));
    Sprite* card = Sprite::createWithSpriteFrameName("card_black.png");
    ASSERT_NE(card, nullptr);
    card->setPosition(100, 120);
    card->setRotation3DY(45);
    engine::RenderTexture* rt = engine::RenderTexture::create(200, 240);
    rt->beginWithClear(0.18f, 0.36f, 0.54f, 1);
    rt->render(card);
    rt->end();
    EXPECT_TRUE(testing_support::matchesGolden(rt->getImage(), "card_turn_45.png"));
}

}  // namespace
