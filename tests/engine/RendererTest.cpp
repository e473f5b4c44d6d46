#include "engine/render/SDLRenderer.h"

#include "engine/nodes/Scene.h"
#include "tests/support/RenderFixture.h"

namespace {

class RendererTest : public testing_support::RenderTest {};

TEST_F(RendererTest, ScreenshotOfAFrameIsAPngOfTheFrameSize) {
    auto* layer = engine::LayerColor::create({10, 200, 30, 255}, 100, 100);
    scene()->addChild(layer);
    step();
    std::string path = tempDir() + "shot.png";
    ASSERT_TRUE(renderer().saveScreenshot(path));
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(path));
    EXPECT_EQ(shot.getWidth(), 640);
    EXPECT_EQ(shot.getHeight(), 1136);
    EXPECT_EQ(shot.getPixel(50, 1136 - 50), engine::Color4B(10, 200, 30, 255));
    EXPECT_EQ(shot.getPixel(150, 1136 - 50), engine::Color4B(0, 0, 0, 255));
}

}  // namespace
