#include "engine/render/PictureCodec.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/support/EngineFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A PNG of the given kind written by libpng itself, from rows as that kind stores them.
struct PngKind {
    int colorType;
    int bitDepth;
    bool interlaced = false;
    std::vector<png_color> palette = {};
    Bytes transparency = {};        // palette alphas
    png_color_16 transparentColour = {};
    bool hasTransparentColour = false;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

Bytes writePng(const PngKind& kind, int width, const std::vector<Bytes>& rows) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(rows.size()), kind.bitDepth, kind.colorType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!kind.palette.empty()) png_set_PLTE(png, info, kind.palette.data(), int(kind.palette.size()));
    if (!kind.transparency.empty())
        png_set_tRNS(png, info, kind.transparency.data(), int(kind.transparency.size()), nullptr);
    if (kind.hasTransparentColour) png_set_tRNS(png, info, nullptr, 0, &kind.transparentColour);
    std::vector<png_bytep> pointers;
    for (const Bytes& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
    png_write_info(png, info);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

using Pixels = std::vector<engine::Color4B>;

Pixels decoded(const Bytes& bytes, int& width, int& height) {
    engine::Image image;
    if (!image.initWithImageData(bytes.data(), bytes.size())) return {};
    width = image.getWidth();
    height = image.getHeight();
    Pixels pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(image.getPixel(x, y));
    return pixels;
}

class PictureCodecTest : public testing_support::EngineTest {};

// Every kind of PNG comes out as 8-bit RGBA: grey, grey with alpha, palettes with and
// without alpha, a transparent colour, 16-bit and 1-bit channels, interlaced rows.
TEST_F(PictureCodecTest, EveryKindOfPngDecodesToStraightRgba) {
    const std::vector<png_color> palette = {{10, 20, 30}, {200, 100, 50}, {0, 255, 0}};
    png_color_16 key{};
    key.red = 10, key.green = 20, key.blue = 30;
    struct Case {
        const char* name;
        PngKind kind;
        std::vector<Bytes> rows;  // 2 pixels wide
        Pixels expected;          // row by row
    } cases[] = {
        {"grey", {PNG_COLOR_TYPE_GRAY, 8}, {{0, 200}}, {{0, 0, 0, 255}, {200, 200, 200, 255}}},
        {"grey of 1 bit", {PNG_COLOR_TYPE_GRAY, 1}, {{0x40}}, {{0, 0, 0, 255}, {255, 255, 255, 255}}},
        {"grey and alpha", {PNG_COLOR_TYPE_GRAY_ALPHA, 8}, {{50, 128, 250, 0}}, {{50, 50, 50, 128}, {250, 250, 250, 0}}},
        {"palette", {PNG_COLOR_TYPE_PALETTE, 8, false, palette}, {{1, 2}}, {{200, 100, 50, 255}, {0, 255, 0, 255}}},
        {"palette with alpha", {PNG_COLOR_TYPE_PALETTE, 8, false, palette, {0, 128}}, {{0, 1}},
         {{10, 20, 30, 0}, {200, 100, 50, 128}}},
        {"transparent colour", {PNG_COLOR_TYPE_RGB, 8, false, {}, {}, key, true}, {{10, 20, 30, 11, 20, 30}},
         {{10, 20, 30, 0}, {11, 20, 30, 255}}},
        {"16-bit colour", {PNG_COLOR_TYPE_RGB, 16}, {{0x12, 0x34, 0xff, 0xff, 0, 1, 0xab, 0xcd, 0, 0, 0x80, 0}},
         {{0x12, 0xff, 0, 255}, {0xab, 0, 0x80, 255}}},
        {"interlaced", {PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
         {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}},
         {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int width = 0, height = 0;
        EXPECT_EQ(decoded(writePng(c.kind, 2, c.rows), width, height), c.expected);
        EXPECT_EQ(width, 2);
        EXPECT_EQ(height, int(c.rows.size()));
    }
}

// What the game writes it reads back as it was: PNG with or without alpha, and JPEG
// close to it (a JPEG has no alpha and loses a little colour).
TEST_F(PictureCodecTest, WrittenPicturesReadBack) {
    const int width = 16, height = 8;
    Bytes rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) rgba.insert(rgba.end(), {uint8_t(x * 16), uint8_t(y * 32), 128, uint8_t(x + y)});
    struct Case {
        const char* file;
        bool alpha;
        int tolerance;
    } cases[] = {{"kept.png", true, 0}, {"opaque.png", false, 0}, {"photo.jpg", false, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = tempDir() + c.file;
        engine::picture_codec::WriteOptions options;
        options.alpha = c.alpha;
        std::string why;
        const bool jpeg = std::string(c.file).ends_with(".jpg");
        ASSERT_TRUE(jpeg ? engine::picture_codec::writeJpeg(path, rgba.data(), width, height, width * 4, options, why)
                         : engine::picture_codec::writePng(path, rgba.data(), width, height, width * 4, options, why))
            << why;
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(path));
        ASSERT_EQ(image.getWidth(), width);
        ASSERT_EQ(image.getHeight(), height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = &rgba[size_t(y * width + x) * 4];
                const engine::Color4B got = image.getPixel(x, y);
                EXPECT_LE(std::max({std::abs(got.r - p[0]), std::abs(got.g - p[1]), std::abs(got.b - p[2])}),
                          c.tolerance)
                    << x << "," << y;
                EXPECT_EQ(got.a, c.alpha ? p[3] : 255);
            }
    }
    std::string why;
    EXPECT_FALSE(engine::picture_codec::writePng(tempDir() + "no/such/folder.png", rgba.data(), width, height,
                                                 width * 4, {}, why));
    EXPECT_NE(why.find("cannot open"), std::string::npos) << why;
}

// Decoded into memory that is already there (a device texture's), a picture fills its
// rows and leaves the bytes past each row alone; memory of another size is refused.
TEST_F(PictureCodecTest, APictureDecodesIntoRowsThatAreThere) {
    const Bytes png = writePng({PNG_COLOR_TYPE_RGB, 8}, 2, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
    const int pitch = 12;  // two pixels a row, and four bytes to spare
    Bytes memory(size_t(pitch) * 2, 0xee);
    std::string why;
    ASSERT_TRUE(engine::picture_codec::decodeInto(png.data(), png.size(), memory.data(), pitch, 2, 2, why)) << why;
    EXPECT_EQ(memory, (Bytes{1, 2, 3, 255, 4, 5, 6, 255, 0xee, 0xee, 0xee, 0xee,
                             7, 8, 9, 255, 10, 11, 12, 255, 0xee, 0xee, 0xee, 0xee}));
    EXPECT_FALSE(engine::picture_codec::decodeInto(png.data(), png.size(), memory.data(), pitch, 3, 2, why));
    EXPECT_EQ(why, "a picture of another size");
}

// Bytes that begin as a picture and then go wrong give no pixels and a reason.
TEST_F(PictureCodecTest, DamagedPicturesGiveAReasonAndNoPixels) {
    const Bytes png = writePng({PNG_COLOR_TYPE_RGB, 8}, 2, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
    Bytes cut(png.begin(), png.begin() + long(png.size()) - 20);
    Bytes noise = png;
    for (size_t i = 40; i < noise.size() - 12; ++i) noise[i] = uint8_t(i * 37);
    Bytes jpegStart = {0xff, 0xd8, 0xff, 0xc0, 0, 11, 8, 0, 2, 0, 2, 1, 1, 0x11, 0};
    for (const Bytes* bytes : {&cut, &noise, &jpegStart}) {
        std::string why;
        SDL_Surface* surface = engine::picture_codec::decode(bytes->data(), bytes->size(), why);
        EXPECT_EQ(surface, nullptr);
        EXPECT_FALSE(why.empty());
        SDL_FreeSurface(surface);
    }
}

}  // namespace
