#include "engine/render/TextureCache.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Transition.h"
#include "engine/render/Image.h"
#include "engine/render/SDLRenderer.h"
#include "tests/support/LoggedLines.h"
#include "tests/support/RenderFixture.h"

using engine::TextureCache;

namespace {

constexpr engine::Color4B kGreen{0, 255, 0, 255};

class TextureCacheTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        _file = tempDir() + "pic.png";
        testing_support::splitImage(8, 4, {255, 0, 0, 255}, {0, 255, 0, 255})->saveToFile(_file);
    }
    void TearDown() override {
        TextureCache::getInstance()->waitForAsyncLoads();
        TextureCache::getInstance()->removeAllTextures();
        RenderTest::TearDown();
    }
    // Steps frames until done() or a bound of frames; the worker needs real time too.
    template <typename Done>
    bool stepUntil(Done done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            TextureCache::getInstance()->waitForAsyncLoads();
            step();
        }
        return done();
    }
    // A sprite of the picture, scaled up at the middle of the scene.
    engine::Sprite* showPicture(const std::string& file) {
        engine::Sprite* sprite = engine::Sprite::create(file);
        if (!sprite) return nullptr;
        sprite->setScale(20);
        sprite->setPosition(320, 568);
        scene()->addChild(sprite);
        return sprite;
    }
    std::string _file;
};


TEST_F(TextureCacheTest, SameFileGivesTheSameTexture) {
    TextureCache* cache = TextureCache::getInstance();
    engine::Texture2D* a = cache->addImage(_file);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache->addImage(_file), a);
    EXPECT_EQ(cache->getTextureForKey(_file), a);
    EXPECT_EQ(a->getPixelsWide(), 8);
    EXPECT_EQ(a->getPixelsHigh(), 4);
}

TEST_F(TextureCacheTest, RemovingATextureInUseKeepsItAliveForItsSprite) {
    TextureCache* cache = TextureCache::getInstance();
    engine::Sprite* sprite = engine::Sprite::create(_file);
    ASSERT_NE(sprite, nullptr);
    scene()->addChild(sprite);
    engine::Texture2D* texture = sprite->getTexture();
    // Takes away the cache's hold on the texture; from here the sprite has to keep it alive.
    cache->removeTextureForKey(_file);
    EXPECT_EQ(cache->getTextureForKey(_file), nullptr);
    step(2);
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(texture->getPixelsWide(), 8);  // still a live texture (ASan would object otherwise)
    // The key is free again, so the file can be loaded anew while the old texture is still shown.
    EXPECT_NE(cache->addImage(_file), nullptr);
}

TEST_F(TextureCacheTest, UnusedTexturesGoWhenAsked) {
    TextureCache* cache = TextureCache::getInstance();
    engine::Sprite* sprite = engine::Sprite::create(_file);
    scene()->addChild(sprite);
    // Nothing but the cache refers to this one, whereas the picture from the file is held by the
    // sprite in the scene.
    testing_support::solidTexture(2, 2, {1, 2, 3, 255}, "nobody");
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("nobody"), nullptr);
    EXPECT_NE(cache->getTextureForKey(_file), nullptr);
}

TEST_F(TextureCacheTest, AsyncLoadCompletesOnTheEngineThreadInALaterFrame) {
    engine::Texture2D* loaded = nullptr;
    std::thread::id calledOn;
    bool called = false;
    TextureCache::getInstance()->addImageAsync(_file, [&](engine::Texture2D* t) {
        loaded = t;
        calledOn = std::this_thread::get_id();
        called = true;
    });
    // Even a load that finishes quickly must not call back from inside addImageAsync.
    EXPECT_FALSE(called);
    ASSERT_TRUE(stepUntil([&] { return called; }));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(_file), loaded);
}

TEST_F(TextureCacheTest, MissingFilesGiveNothingBothWays) {
    engine::setLogQuiet(true);
    EXPECT_EQ(TextureCache::getInstance()->addImage("missing.png"), nullptr);
    bool called = false;
    // A non-null marker that is never dereferenced: finding null afterwards proves that the
    // callback was handed null.
    engine::Texture2D* loaded = reinterpret_cast<engine::Texture2D*>(1);
    TextureCache::getInstance()->addImageAsync("missing.png", [&](engine::Texture2D* t) {
        loaded = t;
        called = true;
    });
    EXPECT_TRUE(stepUntil([&] { return called; }));
    engine::setLogQuiet(false);
    EXPECT_EQ(loaded, nullptr);
}

TEST_F(TextureCacheTest, DefaultPixelFormatIsRememberedByNewTextures) {
    using engine::PixelFormat;
    using engine::Texture2D;
    EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), PixelFormat::RGBA8888);
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    engine::Texture2D* texture = TextureCache::getInstance()->addImage(_file);
    // Put back before the assertions, because a failed ASSERT leaves the test at once and the
    // static default would carry over into later tests. The texture must keep the format it was
    // created with.
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::RGBA4444);
}

// A picture costs its file's bytes until it is first drawn; once the renderer holds
// its copy the decoded pixels go, and whatever needs them again decodes them anew.
TEST_F(TextureCacheTest, APictureIsDecodedWhenFirstDrawnAndThenHeldByTheRendererAlone) {
    engine::Sprite* sprite = showPicture(_file);
    ASSERT_NE(sprite, nullptr);
    engine::Texture2D* texture = sprite->getTexture();
    EXPECT_FALSE(texture->hasDecodedPixels()) << "loading reads the header only";
    EXPECT_EQ(texture->getContentSize(), engine::Size(8, 4));
    frame();
    EXPECT_EQ(pixelAt({320 - 40, 568}), testing_support::kRed);
    EXPECT_EQ(pixelAt({320 + 40, 568}), kGreen);
    EXPECT_FALSE(texture->hasDecodedPixels()) << "the renderer's copy holds the pixels";
    frame();
    EXPECT_EQ(pixelAt({320 + 40, 568}), kGreen) << "and draws them on";

    std::unique_ptr<engine::SDLRenderer> other = engine::SDLRenderer::createHeadless(8, 4);
    EXPECT_NE(texture->deviceTexture(*other), nullptr) << "another renderer decodes the bytes again";
    EXPECT_EQ(texture->getAlphaAt(7, 3), 255);
    other.reset();
}

// A file whose header is a picture's but whose pixels are damaged loads; drawn, it
// is logged once and shows nothing, and the frame around it is drawn as usual.
TEST_F(TextureCacheTest, APictureThatCannotBeDecodedIsLoggedOnceAndDrawsNothing) {
    std::ifstream in(_file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto idat = std::search(bytes.begin(), bytes.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    ASSERT_NE(idat, bytes.end());
    // The compressed pixels turned to noise; the chunk's length and the file's end stay.
    for (auto at = idat + 4; at < idat + 12 && at < bytes.end(); ++at) *at = char(0xa5);
    const std::string damaged = tempDir() + "damaged.png";
    std::ofstream(damaged, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));

    testing_support::LoggedLines logged;
    engine::Sprite* sprite = showPicture(damaged);
    ASSERT_NE(sprite, nullptr) << "its header is whole: it loads";
    engine::Sprite* whole = showPicture(_file);
    ASSERT_NE(whole, nullptr);
    whole->setPositionY(200);
    frame();
    frame();
    EXPECT_EQ(pixelAt({320, 568}), testing_support::kBlack) << "nothing drawn where it stands";
    EXPECT_EQ(pixelAt({320 - 40, 200}), testing_support::kRed) << "the picture beside it is drawn";
    size_t first = logged.lines.find("cannot decode " + engine::FileSystem::getInstance()->fullPathForFilename(damaged));
    EXPECT_NE(first, std::string::npos) << logged.lines;
    EXPECT_EQ(logged.lines.find("cannot decode", first + 1), std::string::npos) << "logged once:\n" << logged.lines;
}

// A picture no screen draws for a while lets its renderer copy go, and is decoded
// again, the same, when it is shown once more; one drawn on keeps its copy.
TEST_F(TextureCacheTest, APictureNotDrawnForAWhileGivesItsMemoryBack) {
    engine::Sprite* shown = showPicture(_file);
    ASSERT_NE(shown, nullptr);
    shown->retain();
    testing_support::splitImage(8, 4, kGreen, testing_support::kRed)->saveToFile(tempDir() + "other.png");
    engine::Sprite* stays = showPicture(tempDir() + "other.png");
    ASSERT_NE(stays, nullptr);
    stays->setPositionY(200);
    frame();
    ASSERT_TRUE(shown->getTexture()->hasDeviceCopies());

    shown->removeFromParent();
    step(int(TextureCache::kIdleFrames) + 120);
    EXPECT_FALSE(shown->getTexture()->hasDeviceCopies()) << "not drawn for a while";
    EXPECT_TRUE(stays->getTexture()->hasDeviceCopies()) << "drawn every frame";

    scene()->addChild(shown);
    frame();
    EXPECT_EQ(pixelAt({320 - 40, 568}), testing_support::kRed);
    EXPECT_EQ(pixelAt({320 + 40, 568}), kGreen);
    EXPECT_TRUE(shown->getTexture()->hasDeviceCopies());
    shown->release();
}

// Once a scene has taken over, through a transition or at once, the pictures of the
// scene it replaced give their memory back within frames; its own keep theirs.
TEST_F(TextureCacheTest, ThePicturesOfAReplacedSceneGiveTheirMemoryBack) {
    testing_support::splitImage(8, 4, kGreen, testing_support::kRed)->saveToFile(tempDir() + "other.png");
    for (const bool sliding : {true, false}) {
        engine::RefPtr<engine::Texture2D> left(showPicture(_file)->getTexture());
        frame();
        ASSERT_TRUE(left->hasDeviceCopies());

        engine::Scene* next = engine::Scene::create();
        engine::Sprite* shown = engine::Sprite::create(tempDir() + "other.png");
        ASSERT_NE(shown, nullptr);
        shown->setPosition(320, 568);
        next->addChild(shown);
        director()->replaceScene(sliding ? static_cast<engine::Scene*>(engine::TransitionSlide::create(
                                               0.5f, next, engine::TransitionSlide::From::Bottom))
                                         : next);
        step(sliding ? 20 : 1);
        EXPECT_TRUE(left->hasDeviceCopies()) << (sliding ? "drawn while the scenes slide" : "drawn a frame ago");
        step(sliding ? 20 : 2);
        EXPECT_FALSE(left->hasDeviceCopies()) << (sliding ? "after the slide" : "replaced at once");
        EXPECT_TRUE(shown->getTexture()->hasDeviceCopies()) << "the scene shown keeps its pictures";
        frame();
        EXPECT_EQ(pixelAt({320 + 2, 568}), testing_support::kRed);
    }
}

}  // namespace
