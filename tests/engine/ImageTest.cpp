#include "engine/render/Image.h"

#include "engine/io/FileSystem.h"
#include "tests/support/RenderFixture.h"

using engine::Color4B;
using engine::Image;

namespace {

class ImageTest : public testing_support::EngineTest {};

TEST_F(ImageTest, DecodesPngBytesFromMemory) {
    std::string path = tempDir() + "a.png";
    ASSERT_TRUE(testing_support::splitImage(6, 3, {10, 20, 30, 40}, {200, 100, 50, 255})->saveToFile(path));
    std::vector<uint8_t> bytes = engine::FileSystem::getInstance()->getDataFromFile(path);
    Image image;
    ASSERT_TRUE(image.initWithImageData(bytes.data(), bytes.size()));
    EXPECT_EQ(image.getWidth(), 6);
    EXPECT_EQ(image.getHeight(), 3);
    EXPECT_EQ(image.getPixel(0, 0), Color4B(10, 20, 30, 40));
    EXPECT_EQ(image.getPixel(5, 2), Color4B(200, 100, 50, 255));
}

TEST_F(ImageTest, PngWithoutAlphaIsOpaque) {
    std::string path = tempDir() + "rgb.png";
    ASSERT_TRUE(testing_support::splitImage(4, 4, {10, 20, 30, 40}, {10, 20, 30, 40})->saveToFile(path, true));
    Image image;
    ASSERT_TRUE(image.initWithImageFile(path));
    EXPECT_EQ(image.getPixel(1, 1).a, 255);
}

TEST_F(ImageTest, JpegKeepsSizeAndRoughColour) {
    std::string path = tempDir() + "a.jpg";
    ASSERT_TRUE(testing_support::splitImage(32, 16, {255, 0, 0, 255}, {0, 0, 255, 255})->saveToFile(path));
    Image image;
    ASSERT_TRUE(image.initWithImageFile(path));
    EXPECT_EQ(image.getWidth(), 32);
    EXPECT_EQ(image.getHeight(), 16);
    EXPECT_TRUE(testing_support::near(image.getPixel(2, 8), {255, 0, 0, 255}, 40));
}

TEST_F(ImageTest, DamagedBytesAndUnknownTypesAreRefused) {
    engine::setLogQuiet(true);
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    Image image;
    EXPECT_FALSE(image.initWithImageData(junk, sizeof junk));
    EXPECT_FALSE(image.hasPixels());
    EXPECT_FALSE(testing_support::splitImage(2, 2, {}, {})->saveToFile(tempDir() + "a.bmp"));
    engine::setLogQuiet(false);
}

}  // namespace
