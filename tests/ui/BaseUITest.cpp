/*
 * Draws what the BaseUI helpers make and compares pixels with worked-out edges and colours. Two
 * tests place a node, run a frame and sample it on the black background; the screenshot test
 * follows a time line instead, from the call through the wait to the file and the callback.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileSystem.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "tests/support/GameResources.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/Touches.h"
#include "ui/BaseUI.h"

namespace {

using testing_support::near;

class BaseUITest : public testing_support::RenderTest {
protected:
    testing_support::GameResources resources;
};

TEST_F(BaseUITest, ATextureSpriteIsATintedRectangleOfAnySize) {
    engine::Sprite* line = BaseUI::createTextureSprite({640, 1});
    EXPECT_EQ(line->getContentSize(), (engine::Size{640, 1}));
    EXPECT_EQ(line->getTextureRect(), (engine::Rect{0, 0, 640, 1}));
    line->setColor({166, 166, 166});
    // A centre at 500.5 puts the one-unit line exactly from 500 to 501; on a whole number it would
    // lie across two rows.
    line->setPosition(320, 500.5f);
    scene()->addChild(line);
    engine::Sprite* block = BaseUI::createTextureSprite({200, 100});
    block->setColor({54, 55, 128});
    block->setPosition(320, 300);
    scene()->addChild(block);

    frame();
    for (float x : {0.5f, 320.0f, 639.5f}) EXPECT_TRUE(near(pixelAt({x, 500}), {166, 166, 166, 255})) << x;
    EXPECT_TRUE(near(pixelAt({320, 502}), testing_support::kBlack));
    // The block spans 220 to 420 by 250 to 350, so two points sit just inside opposite corners and
    // the one after the loop just outside the left edge.
    for (engine::Vec2 p : {engine::Vec2{221, 251}, engine::Vec2{419, 349}, engine::Vec2{320, 300}})
        EXPECT_TRUE(near(pixelAt(p), {54, 55, 128, 255})) << p.x << "," << p.y;
    EXPECT_TRUE(near(pixelAt({218, 300}), testing_support::kBlack));
}

TEST_F(BaseUITest, ARoundMenuItemShowsItsPressedFaceAtOpacity200) {
    engine::MenuItemSprite* item = BaseUI::createRoundMenuItemSprite({200, 80}, {255, 255, 255});
    ASSERT_NE(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_EQ(item->getContentSize(), (engine::Size{200, 80}));
    EXPECT_EQ(item->getSelectedImage()->getContentSize(), (engine::Size{200, 80}));
    EXPECT_EQ(item->getSelectedImage()->getOpacity(), 200);
    item->setPosition(320, 568);
    scene()->addChild(engine::Menu::create({item}));

    frame();
    EXPECT_TRUE(near(pixelAt({320, 568}), testing_support::kWhite));
    EXPECT_TRUE(near(pixelAt({222, 530}), testing_support::kBlack));  // a rounded corner
    // The finger stays down, so the item is still pressed when drawn. White at opacity 200 over
    // black gives 200.
    testing_support::touchDown({320, 568});
    frame();
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_TRUE(near(pixelAt({320, 568}), {200, 200, 200, 255}));
}

TEST_F(BaseUITest, ASavedScreenshotWaitsBehindASpinnerThenHoldsTheWholeNode) {
    // Centred on the corner, so only an anchor at the corner shows all of it.
    engine::LayerColor* panel = engine::LayerColor::create({255, 0, 0, 255}, 200, 100);
    panel->setAnchorPoint({0.5f, 0.5f});
    engine::LayerColor* corner = engine::LayerColor::create({0, 0, 255, 255}, 100, 50);
    corner->setPosition(100, 50);
    panel->addChild(corner);
    scene()->addChild(panel);
    // Counts clicks on a button under the shade, to show that the shade holds touches back while
    // the wait lasts.
    int taps = 0;
    engine::ui::Button* under = engine::ui::Button::create("white_block_round.png");
    under->setPosition(320, 800);
    under->addClickEventListener([&](engine::Ref*) { ++taps; });
    scene()->addChild(under);
    std::string savedPath;
    BaseUI::saveToFile(panel, "screenshoot.jpg", [&](engine::RenderTexture*, const std::string& path) {
        savedPath = path;
    });

    engine::Node* shade = scene()->getChildren().back();
    EXPECT_EQ(shade->getLocalZOrder(), 100);
    EXPECT_EQ(shade->getOpacity(), 160);
    ASSERT_EQ(shade->getChildrenCount(), 1u);  // the spinner, in the middle
    EXPECT_EQ(shade->getChildren()[0]->getPosition(), (engine::Vec2{320, 568}));
    step(45);
    testing_support::tap({320, 800});  // frames 46 and 47 of the 48 of 0.8 s
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(shade->getParent(), scene());
    EXPECT_TRUE(savedPath.empty());

    step(2);  // the shot, then its callback
    // The shade was the last child, so the button in that place means it has been removed.
    EXPECT_EQ(scene()->getChildren().back(), under);
    // The shot needs the anchor at the corner; afterwards the panel must have its own back.
    EXPECT_EQ(panel->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    std::string expected = engine::FileSystem::getInstance()->getWritablePath() + "screenshoot.jpg";
    EXPECT_EQ(savedPath, expected);
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(expected));
    EXPECT_EQ(shot.getWidth(), 200);
    EXPECT_EQ(shot.getHeight(), 100);
    // Image rows run from the top, so (50, 75) is the lower left, red, and (150, 25) the upper
    // right, where the blue part is. The tolerance of 24 allows for JPEG losses.
    EXPECT_TRUE(near(shot.getPixel(50, 75), testing_support::kRed, 24));
    EXPECT_TRUE(near(shot.getPixel(150, 25), testing_support::kBlue, 24));
    testing_support::tap({320, 800});
    EXPECT_EQ(taps, 1);
}

}  // namespace
