#include <gtest/gtest.h>

#include <string>

#include <json/value.h>

#include "engine/io/FileSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "menus/menu/StartScene.h"
#include "storage/BaseFile.h"
#include "storage/ProgressFile.h"
#include "tests/support/RenderFixture.h"
#include "ui/BackGround.h"

namespace {

using engine::Color4B;

const Color4B kRed{255, 0, 0, 255};
const Color4B kBlue{0, 0, 255, 255};
const Color4B kGreen{0, 255, 0, 255};

// Progress with one record per chapter given, all in level 1, and a count.
Json::Value progressOf(std::initializer_list<int> chapters, int count) {
    Json::Value progress(Json::arrayValue);
    for (int chapter : chapters) {
        Json::Value record;
        record["bigLevel"] = chapter;
        record["smallLevel"] = 1;
        record["status"] = 2;
        progress.append(record);
    }
    // The count sits in the second record, so a written file needs at least two chapters; with
    // fewer, jsoncpp would add an element here to hold it.
    progress[1]["succeedAllLevel"] = count;
    return progress;
}

// Chapter pictures are made in memory; the resource root is an empty folder, so
// nothing on disk answers for them.
class BackGroundTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::FileSystem::getInstance()->setResourceRoot(tempDir() + "resources/");
        engine::FileSystem::getInstance()->purgeCachedEntries();
        // Textures cached by an earlier test would answer for chapters that this one leaves
        // without a picture.
        engine::TextureCache::getInstance()->removeAllTextures();
        StartScene::_gameModle = 1;
    }
    void TearDown() override {
        StartScene::_gameModle = 1;
        engine::TextureCache::getInstance()->removeAllTextures();
        RenderTest::TearDown();
    }
    void picture(int chapter, int width, int height, Color4B left, Color4B right) {
        engine::TextureCache::getInstance()->addImage(testing_support::splitImage(width, height, left, right),
                                                      BackGround::pictureName(chapter));
    }
    // Steps the clock without drawing, for the checks that need no pixels.
    void run(int frames) {
        // With no renderer the step only moves the clock; it is put back because a test may call
        // frame() afterwards.
        director()->setRenderer(nullptr);
        step(frames);
        director()->setRenderer(&renderer());
    }
    BackGround* backdrop() {
        // Creation already reads the progress of the current mode, so a test about that must set
        // the mode and save the file first.
        BackGround* layer = BackGround::create();
        scene()->addChild(layer);
        return layer;
    }
};

TEST_F(BackGroundTest, TheHighestChapterComesFromTheProgressFileWithinTheModesChapters) {
    struct Case {
        const char* what;
        int mode;
        bool writeFile;
        std::initializer_list<int> chapters;
        int count;
        int expected;
    };
    // In the first case chapter 13 is cut to 11, the last of mode 1. With a count of 2 and
    // chapters 1, 3 and 9 only the first two records are read, giving 3. Chapters -3 and 0 leave
    // the lowest answer, 1.
    const Case cases[] = {
        {"mode 1 up to chapter 13", 1, true, {1, 5, 13, 2}, 4, 11},
        {"mode 2 reaching chapter 8", 2, true, {1, 8}, 2, 6},
        {"mode 3 reaching chapter 4", 3, true, {1, 2, 4}, 3, 4},
        {"no file", 1, false, {}, 0, 1},
        {"records beyond the count", 1, true, {1, 3, 9}, 2, 3},
        {"a promotion page reads its own file", 4, true, {1, 2}, 2, 2},
        {"a damaged chapter far beyond the pictures", 5, true, {1, 400}, 2, BackGround::kMostChapters},
        {"chapters below 1", 1, true, {-3, 0}, 2, 1},
    };
    // One layer takes all the cases, so the value must also fall, as from 11 to 6, and not just
    // keep its highest.
    BackGround* layer = backdrop();
    for (const Case& c : cases) {
        std::string file = BaseFile::getSuccessLevelFile(c.mode);
        // Cases share modes, so the file of an earlier one would otherwise stand in for the
        // missing file.
        engine::FileSystem::removeFile(engine::FileSystem::getInstance()->getWritablePath() + file);
        if (c.writeFile) {
            ASSERT_TRUE(ProgressFile::save(progressOf(c.chapters, c.count), c.mode));
        }
        EXPECT_EQ(layer->setMaxLevl(c.mode, true), c.expected) << c.what;
        EXPECT_EQ(layer->getMaxLevl(), c.expected) << c.what;
    }
}

TEST_F(BackGroundTest, WithoutTheModeTheCurrentModesFileIsReadButTheGivenModeCaps) {
    ASSERT_TRUE(ProgressFile::save(progressOf({1, 9}, 2), 3));
    StartScene::_gameModle = 3;
    BackGround* layer = backdrop();
    EXPECT_EQ(layer->getMaxLevl(), 7);  // init reads the current mode
    // The file still holds chapter 9: the cap of mode 3 made it 7, that of mode 2 makes it 6, and
    // mode 1, which reaches 11, lets it through.
    EXPECT_EQ(layer->setMaxLevl(2, false), 6);
    EXPECT_EQ(layer->setMaxLevl(1, false), 9);
}

// A picture narrower than the screen gets two mirrored copies beside it, so the
// joins meet edge to edge: red | red-blue | blue from left to right.
TEST_F(BackGroundTest, ANarrowPictureGetsMirroredSideCopies) {
    picture(1, 160, 568, kRed, kBlue);
    BackGround* layer = backdrop();
    layer->createBgSprites(1, 255);

    ASSERT_NE(layer->getBgSprite(), nullptr);
    ASSERT_NE(layer->getLeftSprite(), nullptr);
    ASSERT_NE(layer->getRightSprite(), nullptr);
    // 568 is doubled to fill the height of 1136, which makes the picture 320 wide, from x 160 to
    // 480. The copies centred on 0 and 640 show only their inner halves, 160 wide.
    EXPECT_FLOAT_EQ(layer->getBgSprite()->getScale(), 2.0f);
    EXPECT_EQ(layer->getBgSprite()->getPosition(), engine::Vec2(320, 568));
    EXPECT_EQ(layer->getLeftSprite()->getPosition(), engine::Vec2(0, 568));
    EXPECT_EQ(layer->getRightSprite()->getPosition(), engine::Vec2(640, 568));
    EXPECT_TRUE(layer->getLeftSprite()->isFlippedX());
    EXPECT_TRUE(layer->getRightSprite()->isFlippedX());
    EXPECT_FALSE(layer->getBgSprite()->isFlippedX());
    EXPECT_EQ(layer->getBlackCover()->getOpacity(), 25);

    frame();
    auto reddish = [](Color4B c) { return c.r > 200 && c.b < 40; };
    auto bluish = [](Color4B c) { return c.b > 200 && c.r < 40; };
    EXPECT_TRUE(reddish(pixelAt({80, 500})));   // the left copy's mirrored half
    EXPECT_TRUE(reddish(pixelAt({240, 500})));  // the picture's left half
    EXPECT_TRUE(bluish(pixelAt({400, 500})));   // its right half
    EXPECT_TRUE(bluish(pixelAt({560, 500})));   // the right copy's mirrored half
}

TEST_F(BackGroundTest, APictureAsWideAsTheScreenGetsNoSideCopies) {
    picture(2, 640, 1136, kRed, kRed);
    BackGround* layer = backdrop();
    // The picture covers 640 by itself, and the opacity 128.9 loses its fraction.
    layer->createBgSprites(2, 128.9f);
    ASSERT_NE(layer->getBgSprite(), nullptr);
    EXPECT_FLOAT_EQ(layer->getBgSprite()->getScale(), 1.0f);
    EXPECT_EQ(layer->getBgSprite()->getOpacity(), 128);
    EXPECT_EQ(layer->getLeftSprite(), nullptr);
    EXPECT_EQ(layer->getRightSprite(), nullptr);
}

TEST_F(BackGroundTest, AMissingChapterPictureFallsBackToTheFirst) {
    picture(1, 640, 1136, kGreen, kGreen);
    BackGround* layer = backdrop();
    layer->createBgSprites(9, 255);
    ASSERT_NE(layer->getBgSprite(), nullptr);
    EXPECT_EQ(layer->getBgSprite()->getTexture(),
              engine::TextureCache::getInstance()->getTextureForKey(BackGround::pictureName(1)));
    // The covers take the same fallback, or there would be no copy to find.
    layer->createCovers(9);
    EXPECT_NE(layer->getCoverBgSprite(), nullptr);
}

TEST_F(BackGroundTest, WithNoPictureAtAllTheSceneStillGetsItsCover) {
    BackGround* layer = backdrop();
    // No picture sprite exists for these calls to work on; the test is that they get through to
    // the frame.
    layer->createBgSprites(3, 255);
    layer->replaceSceneColor(3, 4, 1.0f);
    layer->createCovers(3);
    layer->coverInAction(0.5f, 200);
    layer->setCoversColor();
    frame();
    EXPECT_EQ(layer->getBgSprite(), nullptr);
    EXPECT_NE(layer->getBlackCover(), nullptr);
}

TEST_F(BackGroundTest, TheCrossFadeSwapsPicturesOverItsTimeAndKeepsTheFlip) {
    picture(1, 160, 568, kRed, kRed);
    picture(2, 160, 568, kBlue, kBlue);
    BackGround* layer = backdrop();
    layer->createBgSprites(1, 255);
    layer->createCovers(1);
    layer->setBgFlippedY(true);
    // Taken before the change, after which the getters answer with the new sprites.
    engine::Sprite* oldMain = layer->getBgSprite();
    engine::Sprite* oldLeft = layer->getLeftSprite();
    engine::Texture2D* second = engine::TextureCache::getInstance()->getTextureForKey(BackGround::pictureName(2));

    layer->replaceSceneColor(1, 2, 1.0f);
    engine::Sprite* newMain = layer->getBgSprite();
    ASSERT_NE(newMain, oldMain);
    EXPECT_EQ(newMain->getTexture(), second);
    EXPECT_EQ(newMain->getLocalZOrder(), -2);
    EXPECT_EQ(newMain->getOpacity(), 0);
    EXPECT_EQ(newMain->getScale(), oldMain->getScale());
    EXPECT_EQ(newMain->getPosition(), oldMain->getPosition());
    EXPECT_TRUE(newMain->isFlippedY());
    EXPECT_TRUE(layer->getLeftSprite()->isFlippedY());
    EXPECT_TRUE(layer->getLeftSprite()->isFlippedX());
    EXPECT_EQ(layer->getCoverBgSprite()->getTexture(), second);  // at once

    run(15);  // a quarter: both fades half way
    EXPECT_NEAR(oldMain->getOpacity(), 128, 2);
    EXPECT_NEAR(newMain->getOpacity(), 128, 2);
    run(15);  // half the time: the fades are done, the old sprites still there
    EXPECT_EQ(oldMain->getOpacity(), 0);
    EXPECT_EQ(newMain->getOpacity(), 255);
    EXPECT_EQ(oldMain->getParent(), layer);
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(BackGround::pictureName(1)), nullptr);

    // The layer gives up its old sprites during the next frames, and without an extra reference
    // getParent() would read freed memory.
    oldMain->retain();
    oldLeft->retain();
    run(30);  // the whole time: old sprites and the old picture's texture are gone
    EXPECT_EQ(oldMain->getParent(), nullptr);
    EXPECT_EQ(oldLeft->getParent(), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(BackGround::pictureName(1)), nullptr);
    oldMain->release();
    oldLeft->release();

    frame();
    Color4B shown = pixelAt({320, 568});
    EXPECT_GT(shown.b, 200);
    EXPECT_LT(shown.r, 40);
}

TEST_F(BackGroundTest, TheCoversFadeInToTheirOpacitiesAndOut) {
    picture(1, 160, 568, kRed, kRed);
    engine::TextureCache::getInstance()->addImage(
        testing_support::splitImage(64, 64, {0, 0, 0, 255}, {0, 0, 0, 255}), "cover_cover.png");
    BackGround* layer = backdrop();
    layer->createCovers(1);
    engine::Sprite* copy = layer->getCoverBgSprite();
    engine::Sprite* overlay = layer->getCoverSprite();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FLOAT_EQ(copy->getScale(), 4.0f);  // 640 / 160 beats 1136 / 568
    // The larger of 640 / 64 = 10 and 1136 / 64 = 17.75, so the square overlay leaves no edge
    // bare.
    EXPECT_FLOAT_EQ(overlay->getScale(), 1136.0f / 64);
    EXPECT_EQ(copy->getOpacity(), 0);
    EXPECT_EQ(overlay->getOpacity(), 0);
    EXPECT_EQ(copy->getLocalZOrder(), 1);
    EXPECT_EQ(overlay->getLocalZOrder(), 2);

    layer->coverInAction(0.5f, 200);
    run(30);
    // Only the copy takes the opacity passed in; the overlay goes to 230.
    EXPECT_EQ(copy->getOpacity(), 200);
    EXPECT_EQ(overlay->getOpacity(), 230);
    layer->coverOutAction(0.3f);
    // 0.3 s are 18 frames: after 17 something still shows, and the next one ends the fade.
    run(17);
    EXPECT_GT(copy->getOpacity(), 0);
    run(1);
    EXPECT_EQ(copy->getOpacity(), 0);
    EXPECT_EQ(overlay->getOpacity(), 0);
}

TEST_F(BackGroundTest, TheCoversFollowTheCurrentModesChapter) {
    picture(1, 160, 568, kRed, kRed);
    picture(5, 160, 568, kBlue, kBlue);
    BackGround* layer = backdrop();
    layer->createCovers(1);
    // Saved after the layer was made, so chapter 5 can only come from setCoversColor reading the
    // file of the mode now current.
    ASSERT_TRUE(ProgressFile::save(progressOf({1, 5}, 2), 2));
    StartScene::_gameModle = 2;
    layer->setCoversColor();
    EXPECT_EQ(layer->getMaxLevl(), 5);
    EXPECT_EQ(layer->getCoverBgSprite()->getTexture(),
              engine::TextureCache::getInstance()->getTextureForKey(BackGround::pictureName(5)));
}

TEST_F(BackGroundTest, TheBlackCoverFadesToItsShare) {
    BackGround* layer = backdrop();
    layer->createBgSprites(1, 255);
    layer->setBgCoverTrans(0.5f, 0.5f);
    run(30);
    // Half of 255 is 127.5, cut to 127, reached after the 30 frames of half a second.
    EXPECT_EQ(layer->getBlackCover()->getOpacity(), 127);
}

}  // namespace
