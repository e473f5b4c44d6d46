/*
 * Draws nodes into an off-screen picture and checks the result in three ways: read directly, shown
 * in the scene, and saved to a file and loaded again. Drawing goes between begin() and end(), and
 * the nodes drawn need not belong to the scene. Saved files land in the writable folder under the
 * given name.
 */
#include "engine/nodes/RenderTexture.h"

#include "engine/io/FileSystem.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/RenderFixture.h"

using engine::Color4B;
using engine::RenderTexture;

namespace {

class RenderTextureTest : public testing_support::RenderTest {};

TEST_F(RenderTextureTest, NodeSavedAsJpegHasTheNodeSize) {
    auto* layer = engine::LayerColor::create({200, 30, 30, 255}, 123, 77);
    // Neither side is a multiple of 8, the JPEG block size, so a picture padded to whole blocks
    // would have the wrong size.
    RenderTexture* rt = RenderTexture::create(123, 77);
    ASSERT_NE(rt, nullptr);
    rt->begin();
    rt->render(layer);
    rt->end();
    std::string savedPath;
    ASSERT_TRUE(rt->saveToFile("screenshoot.jpg", engine::ImageFormat::JPEG, false,
                               [&](RenderTexture*, const std::string& path) { savedPath = path; }));
    EXPECT_TRUE(savedPath.empty()) << "the callback comes on a later frame";
    // The callback set above arrives during this step and fills in the full path.
    step();
    EXPECT_EQ(savedPath, engine::FileSystem::getInstance()->getWritablePath() + "screenshoot.jpg");
    engine::Image saved;
    ASSERT_TRUE(saved.initWithImageFile(savedPath));
    EXPECT_EQ(saved.getWidth(), 123);
    EXPECT_EQ(saved.getHeight(), 77);
    // JPEG is lossy, so the colour is compared with a tolerance.
    EXPECT_TRUE(testing_support::near(saved.getPixel(60, 40), {200, 30, 30, 255}, 12));
}

TEST_F(RenderTextureTest, KeepsTheNodesPlaceAndShowsTheResult) {
    auto* square = engine::LayerColor::create({0, 255, 0, 255}, 10, 10);
    square->setPosition(5, 5);  // lower-left of the picture, y up
    RenderTexture* rt = RenderTexture::create(40, 20);
    rt->begin();
    rt->render(square);
    rt->end();
    // The square covers 5 to 15 on both axes. Column 10 at row 2 and column 30 at row 10 fall
    // outside it and stay transparent.
    EXPECT_EQ(rt->getImage().getPixel(10, 10), Color4B(0, 255, 0, 255));
    EXPECT_EQ(rt->getImage().getPixel(10, 2).a, 0);
    EXPECT_EQ(rt->getImage().getPixel(30, 10).a, 0);

    rt->setPosition(100, 100);  // the render texture draws its picture, centred
    scene()->addChild(rt);
    frame();
    // The 40 x 20 picture centred at (100, 100) starts at x 80, so the square shows from x 85 to
    // 95. At x 110 the picture is transparent and the black scene shows through.
    EXPECT_TRUE(testing_support::near(pixelAt({90, 100}), {0, 255, 0, 255}));
    EXPECT_TRUE(testing_support::near(pixelAt({110, 100}), {0, 0, 0, 255}));
}

TEST_F(RenderTextureTest, PngKeepsAlphaUnlessAskedNot) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->begin();
    // With nothing drawn in between, the picture stays fully transparent, so only the last
    // argument of saveToFile can explain a difference in alpha.
    rt->end();
    ASSERT_TRUE(rt->saveToFile("clear.png", engine::ImageFormat::PNG, true));
    ASSERT_TRUE(rt->saveToFile("flat.png", engine::ImageFormat::PNG, false));
    engine::Image clear, flat;
    std::string dir = engine::FileSystem::getInstance()->getWritablePath();
    ASSERT_TRUE(clear.initWithImageFile(dir + "clear.png"));
    ASSERT_TRUE(flat.initWithImageFile(dir + "flat.png"));
    EXPECT_EQ(clear.getPixel(3, 3).a, 0);
    EXPECT_EQ(flat.getPixel(3, 3).a, 255);
}

}  // namespace
