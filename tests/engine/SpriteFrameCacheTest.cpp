/*
 * Writes small JSON sprite sheets into a temporary folder, loads them through the shared frame
 * cache and checks which names, rects, sizes and pixels come out. Sheets are asked for by a .plist
 * name, while the files on disk end in .sheet.json, so each successful load also exercises that
 * mapping. The fixture puts the folder on the search path, which is why tests can write a new
 * sheet there and load it by bare name. The caches and search paths are shared singletons, so they
 * are emptied after each test.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cmath>

#include "engine/io/FileSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "tests/support/RenderFixture.h"

using engine::Color4B;
using engine::FileSystem;
using engine::SpriteFrameCache;

namespace {

using testing_support::kRed;
using testing_support::kBlue;
using testing_support::kBlack;

class SpriteFrameCacheTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A 40 x 20 sheet: red left half, blue right half.
        std::string folder = tempDir() + "sheets/";
        FileSystem::createDirectory(folder);
        testing_support::splitImage(40, 20, kRed, kBlue)->saveToFile(folder + "duo.png");
        FileSystem::writeStringToFile(R"({ "texture": "duo.png", "frames": {
            "red.png":  { "rect": [0, 0, 20, 20] },
            "blue.png": { "rect": [20, 0, 20, 20], "offset": [5, 0], "size": [40, 20] },
            "broken.png": { "rect": [1, 2] } } })",
                                      folder + "duo.sheet.json");
        FileSystem::getInstance()->addSearchPath(folder, true);
    }
    void TearDown() override {
        // These singletons outlive the fixture, so a red.png or duo.plist left behind would be
        // visible to the next test and could hide a failed load.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        FileSystem::getInstance()->setSearchPaths({});
        RenderTest::TearDown();
    }
};

TEST_F(SpriteFrameCacheTest, PlistNamesLoadOurSheetsAndUnloadBySheet) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    engine::setLogQuiet(true);
    // One bad entry must not sink the sheet: broken.png has a rect of two numbers, yet the load
    // succeeds and just that frame is left out.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("duo.plist"));
    engine::setLogQuiet(false);
    EXPECT_TRUE(frames->hasSpriteFrame("red.png"));
    EXPECT_TRUE(frames->hasSpriteFrame("blue.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("broken.png"));

    // Unloading takes the same .plist name as loading, and must clear both the frames and the
    // record that the sheet is loaded.
    frames->removeSpriteFramesFromFile("duo.plist");
    EXPECT_FALSE(frames->hasSpriteFrame("red.png"));
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("duo.plist"));
}

TEST_F(SpriteFrameCacheTest, TrimmedFrameSitsAtItsOffsetInsideItsOriginalSize) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("duo.plist");
    engine::Sprite* blue = engine::Sprite::createWithSpriteFrameName("blue.png");
    ASSERT_NE(blue, nullptr);
    // With the anchor in the corner the content box covers x 100..140 and y 100..120, so sheet
    // offsets can be added straight to 100.
    blue->setAnchorPoint({0, 0});
    blue->setPosition(100, 100);
    scene()->addChild(blue);
    frame();
    EXPECT_EQ(blue->getContentSize(), engine::Size(40, 20));
    // 20 wide inside 40: centred at 10..30, moved right by 5 -> 15..35.
    EXPECT_TRUE(testing_support::near(pixelAt({113, 110}), kBlack));
    // The visible part runs from 115 to 135; each of the four samples lies two points from one of
    // those edges, so a small shift of the frame fails the test.
    EXPECT_TRUE(testing_support::near(pixelAt({117, 110}), kBlue));
    EXPECT_TRUE(testing_support::near(pixelAt({133, 110}), kBlue));
    EXPECT_TRUE(testing_support::near(pixelAt({137, 110}), kBlack));
}

TEST_F(SpriteFrameCacheTest, ChangingTheFrameChangesThePicture) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("duo.plist");
    engine::Sprite* cell = engine::Sprite::createWithSpriteFrameName("red.png");
    cell->setPosition(50, 50);
    scene()->addChild(cell);
    frame();
    EXPECT_TRUE(testing_support::near(pixelAt({50, 50}), kRed));
    // blue.png is trimmed and off centre, but x 50 still hits it: the 40-wide box centred at 50
    // spans 30..70 and its picture 45..65.
    cell->setSpriteFrame("blue.png");
    frame();
    EXPECT_TRUE(testing_support::near(pixelAt({50, 50}), kBlue));
}

TEST_F(SpriteFrameCacheTest, DamagedOrMissingSheetsAreRefused) {
    FileSystem::writeStringToFile("{ not json", tempDir() + "sheets/bad.sheet.json");
    engine::setLogQuiet(true);
    // A file that cannot be parsed and a file that does not exist both end in a plain false.
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bad.plist"));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("missing.plist"));
    // Values of the wrong kind: no texture named, a flag that is not one.
    FileSystem::writeStringToFile(R"({"texture": ["duo.png"], "frames": {"x.png": {"rect": [0, 0, 2, 2]}}})",
                                  tempDir() + "sheets/odd.sheet.json");
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("odd.plist"));
    FileSystem::writeStringToFile(R"({"texture": "duo.png", "frames": {"y.png": {"rect": [0, 0, 2, 2], "rotated": "no"}}})",
                                  tempDir() + "sheets/odd2.sheet.json");
    // Unlike the texture name, a rotated flag of the wrong kind is not enough to refuse the sheet.
    // What becomes of y.png itself is not checked.
    EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("odd2.plist"));
    engine::setLogQuiet(false);
}

TEST_F(SpriteFrameCacheTest, FramesAreCutToTheirTextureAndHugeSizesDropped) {
    // The texture is 40 x 20 pixels.
    struct Case {
        const char* what;
        // JSON text of a single frame, spliced into a whole sheet as the value of f.png.
        const char* frame;
        bool kept;
        // The rect expected after cutting; it and the size are compared just for kept frames, so
        // the dropped cases leave them empty.
        engine::Rect rect;
        engine::Size size;
    };
    // Right edge: x 30..80 is cut at 40, leaving a width of 10. Turned: a rotated 20 x 10 frame
    // takes 10 pixels across the sheet, and from x 35 just 5 remain, so its height becomes 5 while
    // its width stays 20. A huge size falls back to the rect's 4 x 4, whereas the huge offset goes
    // but its 8 x 8 size stays.
    const Case cases[] = {
        {"inside", R"({"rect": [4, 2, 10, 8]})", true, {4, 2, 10, 8}, {10, 8}},
        {"past the right edge", R"({"rect": [30, 0, 50, 20]})", true, {30, 0, 10, 20}, {10, 20}},
        {"far beyond on every side", R"({"rect": [-1e30, -1e30, 1e31, 1e31]})", true, {0, 0, 40, 20}, {40, 20}},
        {"turned, its height across", R"({"rect": [35, 0, 20, 10], "rotated": true})", true, {35, 0, 20, 5}, {20, 5}},
        {"wholly outside", R"({"rect": [1000, 1000, 5, 5]})", false, {}, {}},
        {"of no width", R"({"rect": [5, 5, 0, 5]})", false, {}, {}},
        {"a huge untrimmed size", R"({"rect": [0, 0, 4, 4], "size": [1e30, 4]})", true, {0, 0, 4, 4}, {4, 4}},
        {"a huge offset", R"({"rect": [0, 0, 4, 4], "offset": [0, 1e30], "size": [8, 8]})", true, {0, 0, 4, 4}, {8, 8}},
    };
    engine::setLogQuiet(true);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh name for each case, cut1 to cut8, so no load can be answered by a sheet loaded
        // earlier.
        const std::string sheet = "cut" + std::to_string(++n);
        FileSystem::writeStringToFile(std::string(R"({"texture": "duo.png", "frames": {"f.png": )") + c.frame + "}}",
                                      tempDir() + "sheets/" + sheet + ".sheet.json");
        SpriteFrameCache* frames = SpriteFrameCache::getInstance();
        ASSERT_TRUE(frames->addSpriteFramesWithFile(sheet + ".plist"));
        // An assertion rather than an expectation, because the frame is looked up and dereferenced
        // below.
        ASSERT_EQ(frames->hasSpriteFrame("f.png"), c.kept);
        if (!c.kept) continue;
        engine::SpriteFrame* frame = frames->getSpriteFrameByName("f.png");
        EXPECT_EQ(frame->getRect(), c.rect);
        EXPECT_EQ(frame->getOriginalSize(), c.size);
        // Matters for the huge offset case: 1e30 must not survive loading. The other cases name no
        // offset.
        EXPECT_LE(std::fabs(frame->getOffset().y), 1.0f);
        // Each case reuses the name f.png, so a kept frame must go before the next sheet is
        // loaded; otherwise a dropped frame would still seem present.
        frames->removeSpriteFramesFromFile(sheet + ".plist");
    }
    // Nested past the reader's limit: a damaged sheet, not a crash.
    FileSystem::writeStringToFile(std::string(2000, '[') + std::string(2000, ']'), tempDir() + "sheets/deep.sheet.json");
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("deep.plist"));
    engine::setLogQuiet(false);
}

}  // namespace
