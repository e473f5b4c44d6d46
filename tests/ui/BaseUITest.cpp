#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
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
    line->setPosition(320, 500.5f);
    scene()->addChild(line);
    engine::Sprite* block = BaseUI::createTextureSprite({200, 100});
    block->setColor({54, 55, 128});
    block->setPosition(320, 300);
    scene()->addChild(block);

    frame();
    for (float x : {0.5f, 320.0f, 639.5f}) EXPECT_TRUE(near(pixelAt({x, 500}), {166, 166, 166, 255})) << x;
    EXPECT_TRUE(near(pixelAt({320, 502}), testing_support::kBlack));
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
    testing_support::touchDown({320, 568});
    frame();
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_TRUE(near(pixelAt({320, 568}), {200, 200, 200, 255}));
}

}  // namespace
