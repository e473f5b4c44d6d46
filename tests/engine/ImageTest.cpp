#include "engine/render/Image.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
    // The colour comes back unscaled although alpha is 40. Multiplied by 40/255, the red of 10
    // would have become about 2.
    EXPECT_EQ(image.getPixel(0, 0), Color4B(10, 20, 30, 40));
    EXPECT_EQ(image.getPixel(5, 2), Color4B(200, 100, 50, 255));
}

TEST_F(ImageTest, PngWithoutAlphaIsOpaque) {
    std::string path = tempDir() + "rgb.png";
    // The extra argument saves without an alpha channel, so the 40 given here is lost and the
    // picture reads back as 255.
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
    // JPEG is lossy, so the colour is compared with a tolerance of 40 while the size must be
    // exact.
    EXPECT_TRUE(testing_support::near(image.getPixel(2, 8), {255, 0, 0, 255}, 40));
}

TEST_F(ImageTest, APictureIsSavedWholeAndNeverThroughALinkBesideIt) {
    const std::string outside = tempDir() + "outside";
    std::ofstream(outside) << "kept";
    for (const char* name : {"a.png", "a.jpg"}) {
        SCOPED_TRACE(name);
        const std::string path = tempDir() + name;
        ASSERT_EQ(symlink(outside.c_str(), (path + ".tmp").c_str()), 0);  // the name saves once went through
        ASSERT_TRUE(testing_support::splitImage(8, 8, {255, 0, 0, 255}, {0, 0, 255, 255})->saveToFile(path));
        Image image;
        EXPECT_TRUE(image.initWithImageFile(path));
        EXPECT_EQ(image.getWidth(), 8);
    }
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
    for (const auto& entry : std::filesystem::directory_iterator(tempDir()))
        EXPECT_FALSE(engine::FileSystem::isTempFileName(entry.path().filename())) << entry.path();
}

TEST_F(ImageTest, DamagedBytesAndUnknownTypesAreRefused) {
    // The refusals below are expected, so their messages are kept out of the test output.
    engine::setLogQuiet(true);
    // Starts like a PNG but breaks off within the eight-byte signature.
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    Image image;
    EXPECT_FALSE(image.initWithImageData(junk, sizeof junk));
    EXPECT_FALSE(image.hasPixels());
    // The file type follows from the extension, and .bmp is not one that can be written.
    EXPECT_FALSE(testing_support::splitImage(2, 2, {}, {})->saveToFile(tempDir() + "a.bmp"));
    engine::setLogQuiet(false);
}

// Headers that claim a size, with nothing (or noise) after them.
std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height) {
    // The eight-byte PNG signature, then the start of the IHDR chunk: its length of 13 and its
    // name.
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores both sides as four bytes, highest first: 4097 is 0x1001 and becomes 00 00 10 01.
    for (uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(side >> shift));
    bytes.resize(bytes.size() + 4096, 0);
    return bytes;
}
std::vector<uint8_t> jpegHeader(uint16_t width, uint16_t height) {
    // Start of image, then a small APP0 segment whose length of 4 counts its own two bytes. The
    // doubled 0xff is a fill byte, which JPEG allows before a marker, so the reader has to skip it
    // to find the 0xc2 frame header.
    std::vector<uint8_t> bytes = {0xff, 0xd8, 0xff, 0xe0, 0, 4, 'J', 'F', 0xff, 0xff, 0xc2, 0, 11, 8};
    // A JPEG frame gives the height before the width, each as two bytes with the high one first:
    // 16000 is 3e 80.
    for (uint16_t side : {height, width}) bytes.insert(bytes.end(), {uint8_t(side >> 8), uint8_t(side)});
    bytes.resize(bytes.size() + 4096, 0);
    return bytes;
}

TEST_F(ImageTest, ASizeAboveTheLimitIsRefusedFromTheHeaderBeforeDecoding) {
    std::vector<std::string> logs;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { logs.push_back(line); });
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* logged;
    };
    // 4097 x 1 has few pixels, so its refusal shows that the limit is on a side and not on the
    // area. 0x80000000 does not fit a signed int and counts as no picture at all. The cut JPEG
    // announces a 16-byte segment and ends right after the length.
    const Case cases[] = {
        {"a PNG of 16000 x 16000", pngHeader(16000, 16000), "16000x16000 pixels is refused"},
        {"a PNG one pixel too wide", pngHeader(4097, 1), "4097x1 pixels is refused"},
        {"a PNG of no pixels", pngHeader(0, 5), "0x5 pixels is refused"},
        {"a PNG past any int", pngHeader(0x80000000u, 1), "not a PNG or JPEG"},
        {"a JPEG of 16000 x 16000", jpegHeader(16000, 16000), "16000x16000 pixels is refused"},
        {"a GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, "not a PNG or JPEG"},
        {"a JPEG cut before its frame", {0xff, 0xd8, 0xff, 0xe0, 0, 16}, "not a PNG or JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logs.clear();
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size()));
        EXPECT_FALSE(image.hasPixels());
        // Stops the test here if the count is wrong, since the next line reads the first entry.
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find(c.logged), std::string::npos) << logs[0];
    }

    // The limit is a setting, and resources are held to it as downloads are.
    std::string path = tempDir() + "wide.png";
    ASSERT_TRUE(testing_support::splitImage(32, 16, {255, 0, 0, 255}, {0, 0, 255, 255})->saveToFile(path));
    int width = 0, height = 0;
    std::vector<uint8_t> bytes = engine::FileSystem::getInstance()->getDataFromFile(path);

    // A chunk that claims more bytes than follow would keep the decoder reading for ever.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 12);  // no IEND
    std::vector<uint8_t> claiming = bytes;
    // The signature takes 8 bytes and the IHDR chunk 25, so index 33 is the top byte of the next
    // chunk's length.
    claiming[33] = 0x7f;  // the chunk after the header: two gigabytes long
    for (const std::vector<uint8_t>* damaged : {&cut, &claiming}) {
        logs.clear();
        Image image;
        EXPECT_FALSE(image.initWithImageData(damaged->data(), damaged->size()));
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("cut short, or with a chunk past its end"), std::string::npos) << logs[0];
    }
    // The size is read from the header alone, without an Image.
    ASSERT_TRUE(Image::readPictureSize(bytes.data(), bytes.size(), width, height));
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 16);
    // The 32-pixel side is now twice the limit. The plain file load is refused, while the load
    // from memory passes its own limit of 32 and succeeds, as a side equal to the limit is
    // allowed.
    Image::setMaxSide(16);
    Image image;
    EXPECT_FALSE(image.initWithImageFile(path));
    EXPECT_TRUE(image.initWithImageData(bytes.data(), bytes.size(), 32));
    // Zero brings back the default, which other tests depend on because the setting is static.
    Image::setMaxSide(0);
    EXPECT_EQ(Image::getMaxSide(), Image::kDefaultMaxSide);
    // The sink refers to the local vector and must be removed before that goes out of scope.
    engine::setLogSink(nullptr);
}

}  // namespace
