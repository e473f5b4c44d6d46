/*
 * Draws scenes without a window and judges the pixels. The fixture lends a headless renderer to
 * the director, frame() steps once and copies the result into _frame, and pixelAt() reads that
 * copy, so it needs a frame() call first. The free functions build test pictures and compare
 * images by colour distance, up to a check against stored golden pictures.
 */
#include "tests/support/RenderFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Director.h"
#include "engine/io/FileSystem.h"
#include "engine/render/TextureCache.h"

namespace testing_support {

void RenderTest::SetUp() {
    EngineTest::SetUp();
    engine::FileSystem::getInstance()->setResourceRoot(GAME_TEST_ASSET_ROOT);
    _renderer = engine::SDLRenderer::createHeadless(640, 1136);
    // On failure this returns from SetUp, so the director is never given a null renderer here.
    ASSERT_TRUE(_renderer);
    director()->setRenderer(_renderer.get());
}

void RenderTest::TearDown() {
    // The director holds a plain pointer, so it is cleared first, and the renderer itself lives
    // until the base class has finished its own teardown.
    director()->setRenderer(nullptr);
    EngineTest::TearDown();
    _renderer.reset();
}

const engine::Image& RenderTest::frame() {
    step();
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(_renderer->readPixels(_frame));
    return _frame;
}

engine::Color4B RenderTest::pixelAt(engine::Vec2 p) const {
    float scale = _renderer->getScale();
    // Image rows run downwards: at scale 1 and height 1136, y = 0 reads row 1135 and y = 10 reads
    // row 1125.
    return _frame.getPixel(int(p.x * scale), _frame.getHeight() - 1 - int(p.y * scale));
}

engine::Image* splitImage(int width, int height, engine::Color4B left, engine::Color4B right) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With an odd width the right half gets the extra column: of 5 columns, 0 and 1 are
            // left.
            engine::Color4B c = x < width / 2 ? left : right;
            uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    auto* image = engine::Image::create();
    image->initWithRawData(width, height, std::move(rgba));
    return image;
}

engine::Texture2D* solidTexture(int width, int height, engine::Color4B color, const std::string& key) {
    return engine::TextureCache::getInstance()->addImage(splitImage(width, height, color, color), key);
}

int colorDistance(engine::Color4B a, engine::Color4B b) {
    // Alpha counts like the other channels, so equal colours with alpha 255 and 0 are 255 apart.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

bool near(engine::Color4B a, engine::Color4B b, int tolerance) { return colorDistance(a, b) <= tolerance; }

double differingShare(const engine::Image& a, const engine::Image& b, int tolerance) {
    // Pictures of different sizes count as wholly different, and so does an empty first picture,
    // which also avoids dividing by zero.
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight() || !a.hasPixels()) return 1.0;
    size_t differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (colorDistance(a.getPixel(x, y), b.getPixel(x, y)) > tolerance) ++differing;
    return double(differing) / (double(a.getWidth()) * a.getHeight());
}

::testing::AssertionResult matchesGolden(const engine::Image& actual, const std::string& goldenName,
                                         double maxShare) {
    std::string goldenPath = std::string(GAME_TEST_SOURCE_DIR) + "/tests/golden/" + goldenName;
    std::string actualPath = (std::filesystem::current_path() / ("actual-" + goldenName)).string();
    if (!std::filesystem::exists(goldenPath)) {
        // The variable is looked at only when the golden is missing, and any value will do, so an
        // existing golden is never overwritten and must be deleted to be made anew.
        if (std::getenv("GOLDEN_UPDATE")) {
            std::filesystem::create_directories(std::filesystem::path(goldenPath).parent_path());
            if (actual.saveToFile(goldenPath)) return ::testing::AssertionSuccess() << "wrote " << goldenPath;
            return ::testing::AssertionFailure() << "cannot write " << goldenPath;
        }
        actual.saveToFile(actualPath);
        return ::testing::AssertionFailure() << "no golden picture " << goldenPath << "; actual in " << actualPath;
    }
    engine::Image golden;
    if (!golden.initWithImageFile(goldenPath)) return ::testing::AssertionFailure() << "cannot read " << goldenPath;
    double share = differingShare(actual, golden);
    // For a 640 x 1136 picture, a share of 0.01 lets 7270 differing pixels pass and fails at 7271.
    if (share <= maxShare) return ::testing::AssertionSuccess();
    actual.saveToFile(actualPath);
    return ::testing::AssertionFailure() << goldenName << ": " << share * 100 << "% of pixels differ; actual in "
                                         << actualPath;
}

}  // namespace testing_support
