/*
 * Checks that TexturesMgr loads pictures in the pixel format its table gives, both at once and in
 * the background. Pictures are written to a temporary folder that is also the search path, and the
 * results are read from the shared texture and sprite frame caches. The default alpha format is a
 * process-wide setting that loading changes for a while, so the tests also check that it comes
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/NotificationCenter.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "storage/Csv.h"
#include "storage/TexturesMgr.h"
#include "tests/storage/StorageFixture.h"

namespace {

using engine::PixelFormat;

class TexturesMgrTest : public storage_test::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        _folder = tempDir() + "pictures/";
        engine::FileSystem::createDirectory(_folder);
        for (const char* name : {"single", "sheet", "quick"}) savePicture(name);
        storage_test::writeFile(_folder + "sheet.sheet.json",
                                std::string("{\"texture\":\"sheet.png\",\"frames\":{\"sheet_1.png\":{\"rect\":[0,0,2,2]}}}"));
        engine::FileSystem::getInstance()->setSearchPaths({_folder});
        // A known starting value, which differs from the RGBA4444 of two pictures, so a default
        // left unrestored shows.
        engine::Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    }
    void TearDown() override {
        // Background loads are finished and two frames run first, so that nothing is still loading
        // when the observers, caches and folder go.
        engine::TextureCache::getInstance()->waitForAsyncLoads();
        step(2);
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileSystem::getInstance()->setSearchPaths({});
        StorageTest::TearDown();
    }
    void savePicture(const std::string& name) {
        engine::Image image;
        // 4 by 4 pixels of four bytes each, 64 bytes in all.
        image.initWithRawData(4, 4, std::vector<uint8_t>(4 * 4 * 4, 200));
        image.saveToFile(_folder + name + ".png");
    }
    static PixelFormat formatOf(const std::string& picture) {
        // The cache is keyed by full path, so the name is resolved first.
        std::string path = engine::FileSystem::getInstance()->fullPathForFilename(picture);
        engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(path);
        EXPECT_NE(texture, nullptr) << picture;
        // A8 is not a format the tests expect, so a missing texture fails the caller's comparison
        // too instead of crashing.
        return texture ? texture->getPixelFormat() : PixelFormat::A8;
    }
    static Csv table() {
        Csv csv;
        // The second row for single differs in type and format, so it would show if it replaced
        // the first.
        csv.parse("ID,Type,Format\r\nsingle,png,RGBA4444\r\nsheet,plist,RGBA8888\r\nquick,png,RGBA4444\r\n"
                  "single,plist,RGBA8888\r\n");
        return csv;
    }

private:
    std::string _folder;
};

TEST_F(TexturesMgrTest, DefinitionsComeInFileOrderAndTheFirstIdWins) {
    TexturesMgr textures(table());
    TexturesMgr::TextureDef single = textures.getDef("single");
    EXPECT_EQ(single.type, "png");
    EXPECT_EQ(single.format, "RGBA4444");
    EXPECT_EQ(single.unused, "");
    TexturesMgr::TextureDef none = textures.getDef("none");
    // The joined text is empty only when all three fields are.
    EXPECT_EQ(none.id + none.type + none.format, "");
}

TEST_F(TexturesMgrTest, LoadsNowInTheirFormatAndRestoresTheDefault) {
    TexturesMgr textures(table());
    textures.load("single", false);
    textures.load("sheet", false);
    EXPECT_EQ(formatOf("single.png"), PixelFormat::RGBA4444);
    EXPECT_EQ(formatOf("sheet.png"), PixelFormat::RGBA8888);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("sheet_1.png"));
    EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), PixelFormat::RGBA8888);
}

TEST_F(TexturesMgrTest, LoadsOneAfterAnotherInTheBackgroundThenAnnouncesTheEnd) {
    TexturesMgr textures(table());
    int over = 0;
    engine::NotificationCenter::getInstance()->addObserver(this, [&](engine::Ref*) { ++over; },
                                                          TexturesMgr::kAsyncOverNotification);
    textures.load("quick", true);
    textures.load("sheet", true);
    // The picture being loaded still counts as waiting.
    EXPECT_EQ(textures.waitingCount(), 2u);
    EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), PixelFormat::RGBA4444);  // until quick has loaded

    // Pictures load in turn, so a pass waits for the current load and then runs a frame to let the
    // queue move on. The limit of 600 ends the loop if the notification never comes.
    for (int frame = 0; frame < 600 && over == 0; ++frame) {
        engine::TextureCache::getInstance()->waitForAsyncLoads();
        step();
    }
    // One notification for the whole queue, not one for a picture.
    EXPECT_EQ(over, 1);
    EXPECT_EQ(textures.waitingCount(), 0u);
    EXPECT_EQ(formatOf("quick.png"), PixelFormat::RGBA4444);
    EXPECT_EQ(formatOf("sheet.png"), PixelFormat::RGBA8888);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("sheet_1.png"));
    EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), PixelFormat::RGBA8888);
}

}  // namespace
