#include "engine/render/SpriteFrameCache.h"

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
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        FileSystem::getInstance()->setSearchPaths({});
        RenderTest::TearDown();
    }
};

TEST_F(SpriteFrameCacheTest, PlistNamesLoadOurSheetsAndUnloadBySheet) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    engine::setLogQuiet(true);
    ASSERT_TRUE(frames->addSpriteFramesWithFile("duo.plist"));
    engine::setLogQuiet(false);
    EXPECT_TRUE(frames->hasSpriteFrame("red.png"));
    EXPECT_TRUE(frames->hasSpriteFrame("blue.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("broken.png"));

    frames->removeSpriteFramesFromFile("duo.plist");
    EXPECT_FALSE(frames->hasSpriteFrame("red.png"));
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("duo.plist"));
}

TEST_F(SpriteFrameCacheTest, TrimmedFrameSitsAtItsOffsetInsideItsOriginalSize) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("duo.plist");
    engine::Sprite* blue = engine::Sprite::createWithSpriteFrameName("blue.png");
    ASSERT_NE(blue, nullptr);
    blue->setAnchorPoint({0, 0});
    blue->setPosition(100, 100);
    scene()->addChild(blue);
    frame();
    EXPECT_EQ(blue->getContentSize(), engine::Size(40, 20));
    // 20 wide inside 40: centred at 10..30, moved right by 5 -> 15..35.
    EXPECT_TRUE(testing_support::near(pixelAt({113, 110}), kBlack));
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
    cell->setSpriteFrame("blue.png");
    frame();
    EXPECT_TRUE(testing_support::near(pixelAt({50, 50}), kBlue));
}

TEST_F(SpriteFrameCacheTest, DamagedOrMissingSheetsAreRefused) {
    FileSystem::writeStringToFile("{ not json", tempDir() + "sheets/bad.sheet.json");
    engine::setLogQuiet(true);
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bad.plist"));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("missing.plist"));
    // Values of the wrong kind: no texture named, a flag that is not one.
    FileSystem::writeStringToFile(R"({"texture": ["duo.png"], "frames": {"x.png": {"rect": [0, 0, 2, 2]}}})",
                                  tempDir() + "sheets/odd.sheet.json");
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("odd.plist"));
    FileSystem::writeStringToFile(R"({"texture": "duo.png", "frames": {"y.png": {"rect": [0, 0, 2, 2], "rotated": "no"}}})",
                                  tempDir() + "sheets/odd2.sheet.json");
    EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("odd2.plist"));
    engine::setLogQuiet(false);
}

}  // namespace
