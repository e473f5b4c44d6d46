/*
 * Checks the texture cache's promises: one texture per key, removal that spares textures in use,
 * and background loads that report back on the engine thread. The fixture writes an 8 x 4 picture
 * whose path is also its cache key. Async tests alternate between waiting for the worker and
 * stepping frames, because the callback arrives during a later frame and not from the request
 * itself.
 */
#include "engine/render/TextureCache.h"

#include <thread>

#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "tests/support/RenderFixture.h"

using engine::TextureCache;

namespace {

class TextureCacheTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        _file = tempDir() + "pic.png";
        testing_support::splitImage(8, 4, {255, 0, 0, 255}, {0, 255, 0, 255})->saveToFile(_file);
    }
    void TearDown() override {
        // Outstanding loads are finished before the textures are dropped and the base fixture is
        // torn down, so no worker is still busy with them.
        TextureCache::getInstance()->waitForAsyncLoads();
        TextureCache::getInstance()->removeAllTextures();
        RenderTest::TearDown();
    }
    // Steps frames until done() or a bound of frames; the worker needs real time too.
    template <typename Done>
    bool stepUntil(Done done) {
        // Waiting alone is not enough, as the callback needs a frame to run in. The bound turns a
        // callback that never comes into a failed test instead of a hang.
        for (int i = 0; i < 300 && !done(); ++i) {
            TextureCache::getInstance()->waitForAsyncLoads();
            step();
        }
        return done();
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

}  // namespace
