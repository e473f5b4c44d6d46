/*
 * Places sprites in a scene, draws a frame and compares single pixels with the expected colours,
 * covering tint, opacity, blending, flips and texture rects. Changes to a node show up in
 * pixelAt() only after another frame(), so each change is followed by one before sampling. Sample
 * points sit close to the edges of the sprite's box, which makes the tests check its place and
 * size as well as its colour.
 */
#include "engine/nodes/Sprite.h"

#include "engine/nodes/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/support/RenderFixture.h"

using engine::Color3B;
using engine::Color4B;
using engine::Sprite;
using engine::Vec2;

namespace {

using testing_support::kBlack;
using testing_support::kRed;
using testing_support::kBlue;
using testing_support::kWhite;

class SpriteTest : public testing_support::RenderTest {
protected:
    // The position is the sprite's middle, since the default anchor is the centre: a 40-wide
    // sprite at x 100 covers 80..120.
    Sprite* addSprite(engine::Texture2D* texture, Vec2 at) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(at);
        scene()->addChild(sprite);
        return sprite;
    }
};

TEST_F(SpriteTest, TintShowsItsColourInsideAndNothingOutside) {
    Sprite* sprite = addSprite(testing_support::solidTexture(40, 40, kWhite, "white40"), {100, 100});
    // The tint multiplies the texture's colour, so a white picture shows the tint itself.
    sprite->setColor({255, 0, 0});
    frame();
    for (Vec2 inside : {Vec2{100, 100}, Vec2{81, 81}, Vec2{118, 118}}) EXPECT_TRUE(testing_support::near(pixelAt(inside), kRed));
    for (Vec2 outside : {Vec2{78, 100}, Vec2{122, 100}, Vec2{100, 122}, Vec2{100, 78}})
        EXPECT_TRUE(testing_support::near(pixelAt(outside), kBlack));
}

TEST_F(SpriteTest, OpacityCascadesOnlyWhenAsked) {
    engine::Node* parent = engine::Node::create();
    scene()->addChild(parent);
    Sprite* sprite = Sprite::createWithTexture(testing_support::solidTexture(20, 20, kWhite, "white20"));
    sprite->setPosition(50, 50);
    parent->addChild(sprite);
    parent->setOpacity(0);
    frame();
    EXPECT_TRUE(testing_support::near(pixelAt({50, 50}), kWhite)) << "no cascade: the child keeps its opacity";

    // Turned on after the opacity was set: the parent's existing 0 must reach the child without
    // another setOpacity call.
    parent->setCascadeOpacityEnabled(true);
    frame();
    EXPECT_TRUE(testing_support::near(pixelAt({50, 50}), kBlack));

    parent->setOpacity(128);
    frame();
    // White at 128/255 over black gives about 128 in each channel; the tolerance of 3 allows for
    // rounding.
    EXPECT_TRUE(testing_support::near(pixelAt({50, 50}), {128, 128, 128, 255}, 3));
}

TEST_F(SpriteTest, PngAlphaBlendsOverWhatIsBelow) {
    scene()->addChild(engine::LayerColor::create({0, 0, 255, 255}));
    addSprite(testing_support::solidTexture(20, 20, {255, 0, 0, 128}, "halfred"), {50, 50});
    frame();
    // Red at alpha 128 gives 255 * 128 / 255 = 128, and the blue below keeps the remaining 127.
    EXPECT_TRUE(testing_support::near(pixelAt({50, 50}), {128, 0, 127, 255}, 3));
}

TEST_F(SpriteTest, FlipsMirrorThePicture) {
    engine::Texture2D* split = engine::TextureCache::getInstance()->addImage(
        testing_support::splitImage(40, 20, kRed, kBlue), "split");
    Sprite* plain = addSprite(split, {100, 100});
    Sprite* flippedX = addSprite(split, {200, 100});
    flippedX->setFlippedX(true);
    Sprite* turned = addSprite(split, {300, 100});
    // A half turn about the centre keeps the box in place but swaps the halves, so the left sample
    // at 290 is blue.
    turned->setRotation(180);
    frame();
    EXPECT_TRUE(testing_support::near(pixelAt({90, 100}), kRed));
    EXPECT_TRUE(testing_support::near(pixelAt({110, 100}), kBlue));
    EXPECT_TRUE(testing_support::near(pixelAt({190, 100}), kBlue));
    EXPECT_TRUE(testing_support::near(pixelAt({210, 100}), kRed));
    EXPECT_TRUE(testing_support::near(pixelAt({290, 100}), kBlue));
    EXPECT_EQ(plain->getContentSize(), engine::Size(40, 20));
}

TEST_F(SpriteTest, TextureRectShowsOnlyItsPart) {
    // The flip test uses the same key for the same picture, so an entry left in the cache would
    // not change the result.
    engine::Texture2D* split = engine::TextureCache::getInstance()->addImage(
        testing_support::splitImage(40, 20, kRed, kBlue), "split");
    // The rect picks x 20..40 of the texture, its blue half, and also sets the content size.
    Sprite* sprite = Sprite::createWithTexture(split, {20, 0, 20, 20});
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(10, 10);
    scene()->addChild(sprite);
    frame();
    EXPECT_EQ(sprite->getContentSize(), engine::Size(20, 20));
    EXPECT_TRUE(testing_support::near(pixelAt({12, 12}), kBlue));
    EXPECT_TRUE(testing_support::near(pixelAt({28, 28}), kBlue));
    // The box ends at x 30. Were the whole 40-wide texture drawn, this point would be covered.
    EXPECT_TRUE(testing_support::near(pixelAt({32, 20}), kBlack));
}

TEST_F(SpriteTest, MissingPicturesGiveNoSprite) {
    engine::setLogQuiet(true);
    EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    Sprite* empty = Sprite::create();
    empty->setSpriteFrame("no_such_frame.png");  // keeps its (empty) picture
    scene()->addChild(empty);
    // Drawing a sprite that has no texture must work too, not just creating one.
    frame();
    engine::setLogQuiet(false);
    EXPECT_EQ(empty->getTexture(), nullptr);
}

}  // namespace
