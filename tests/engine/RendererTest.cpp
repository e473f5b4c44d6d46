#include "engine/render/SDLRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Scale9Sprite.h"
#include "tests/support/RenderFixture.h"

namespace {

using testing_support::kWhite;

class RendererTest : public testing_support::RenderTest {};

TEST_F(RendererTest, ScreenshotOfAFrameIsAPngOfTheFrameSize) {
    auto* layer = engine::LayerColor::create({10, 200, 30, 255}, 100, 100);
    scene()->addChild(layer);
    step();
    std::string path = tempDir() + "shot.png";
    ASSERT_TRUE(renderer().saveScreenshot(path));
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(path));
    EXPECT_EQ(shot.getWidth(), 640);
    EXPECT_EQ(shot.getHeight(), 1136);
    // Image rows count down from the top while scene y counts up, so scene height 50 is row 1086
    // of 1136.
    EXPECT_EQ(shot.getPixel(50, 1136 - 50), engine::Color4B(10, 200, 30, 255));
    EXPECT_EQ(shot.getPixel(150, 1136 - 50), engine::Color4B(0, 0, 0, 255));
}

TEST_F(RendererTest, QuadsThatCannotShowAreNeverSentToSdl) {
    // A 100-point white square, placed and drawn one way or another.
    struct Case {
        const char* what;
        engine::Vec2 at;
        std::function<void(engine::Sprite*)> look;
        int drawCalls;
    };
    // Positions are centres and the square reaches 50 points each way. At x -50 its right edge is
    // exactly 0 and nothing shows; at -49 one column does. Turning widens the reach: by 30 degrees
    // it is about 68, so a centre at 800 still starts near 732, beyond the 640 point width.
    const Case cases[] = {
        {"left of the screen, mirrored", {-60, 500}, [](engine::Sprite* s) { s->setFlippedX(true); }, 0},
        {"touching the left edge from outside", {-50, 500}, [](engine::Sprite*) {}, 0},
        {"one point on the screen, mirrored", {-49, 500}, [](engine::Sprite* s) { s->setFlippedX(true); }, 1},
        {"right of the screen, turned", {800, 500}, [](engine::Sprite* s) { s->setRotation(30); }, 0},
        {"above, mirrored and turned", {320, 1300},
         [](engine::Sprite* s) { s->setFlippedY(true), s->setRotation(45); }, 0},
        {"below, in a card turn", {320, -200}, [](engine::Sprite* s) { s->setRotation3DY(30); }, 0},
        {"in sight, in a card turn", {320, 500}, [](engine::Sprite* s) { s->setRotation3DY(30); }, 1},
        {"in sight but transparent", {320, 500}, [](engine::Sprite* s) { s->setOpacity(0); }, 0},
        {"in sight", {320, 500}, [](engine::Sprite*) {}, 1},
    };
    engine::Texture2D* white = testing_support::solidTexture(100, 100, kWhite, "white100");
    for (const Case& c : cases) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(white);
        sprite->setPosition(c.at);
        c.look(sprite);
        scene()->addChild(sprite);
        frame();
        EXPECT_EQ(renderer().getDrawCalls(), c.drawCalls) << c.what;
        // Left in the scene, this sprite would add its draw call to the next case's count.
        sprite->removeFromParent();
    }
}

TEST_F(RendererTest, APictureScaledMirroredOrTurnedLooksTheSameFromItsKeptCopy) {
    // Soft edges and a gradient, so any pixel out of place shows.
    std::vector<uint8_t> rgba(120 * 60 * 4);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) {
            uint8_t* p = &rgba[size_t(y * 120 + x) * 4];
            p[0] = uint8_t(x * 2), p[1] = uint8_t(y * 4), p[2] = 90, p[3] = uint8_t(std::min(255, 40 + x + y));
        }
    auto* image = new engine::Image();
    image->initWithRawData(120, 60, rgba);
    engine::Texture2D* picture = engine::TextureCache::getInstance()->addImage(image, "gradient");
    image->release();
    // The same picture tinted black on a card turned half round, drawn as triangles: SDL
    // leaves their colour on the texture.
    engine::Sprite* turned = engine::Sprite::createWithTexture(picture);
    turned->setPosition(320, 1000);
    turned->setColor({0, 0, 0});
    turned->setRotation3DY(180);
    scene()->addChild(turned);
    struct Look {
        engine::Vec2 at;
        float scale;
        float rotation;
        bool mirrored;
        engine::Color3B tint;
        bool upsideDown = false;
    };
    const Look looks[] = {
        {{200.3f, 300.7f}, 1.37f, 0, false, {255, 255, 255}},  // scaled
        {{400.6f, 300.2f}, 1.37f, 0, false, {255, 90, 0}},     // scaled and tinted
        {{150.4f, 600.5f}, 1, 90, false, {255, 255, 255}},     // a quarter turn
        {{-20.3f, 800.9f}, 1, 270, false, {255, 255, 255}},    // three, partly off the screen
        {{450.5f, 600.5f}, 0.83f, 180, false, {200, 255, 255}},
        {{320.2f, 800.4f}, 1, 0, true, {255, 255, 255}},       // mirrored
        {{150.6f, 1050.3f}, 1.37f, 0, true, {255, 255, 255}},  // scaled and mirrored
        {{450.2f, 1050.8f}, 0.77f, 0, false, {90, 255, 255}, true},  // scaled, upside down
        // Scaled to a quarter of the screen and more, where the renderer stretches them itself.
        {{310.5f, 300.3f}, 5.3f, 0, false, {255, 255, 255}},
        {{320.3f, 560.6f}, 5.5f, 0, true, {255, 255, 255}},         // mirrored
        {{300.2f, 820.9f}, 5.2f, 0, false, {255, 200, 255}, true},  // upside down
    };
    for (const Look& look : looks) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(picture);
        sprite->setPosition(look.at);
        sprite->setScale(look.scale);
        sprite->setRotation(look.rotation);
        sprite->setFlippedX(look.mirrored);
        sprite->setFlippedY(look.upsideDown);
        sprite->setColor(look.tint);
        sprite->setOpacity(200);
        scene()->addChild(sprite);
    }
    const std::vector<uint8_t> drawnAnew = frame().getData();
    frame();  // asked for again: the copies are made
    EXPECT_TRUE(frame().getData() == drawnAnew);
}

}  // namespace

namespace {

// A picture whose every pixel differs, soft-edged and see-through in places, so any
// pixel drawn a step otherwise shows.
engine::Texture2D* patternedTexture(int width, int height, const std::string& key) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[size_t(y * width + x) * 4];
            p[0] = uint8_t(x * 37 + y * 11), p[1] = uint8_t(x * 5 + y * 53), p[2] = uint8_t(200 - x - y);
            const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
            p[3] = uint8_t(edge < 4 ? edge * 60 : (x * 7 + y * 3) % 3 == 0 ? 120 + x : 255);
        }
    auto* image = new engine::Image();
    image->initWithRawData(width, height, rgba);
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(image, key);
    image->release();
    return texture;
}

// SDL's own drawing of a 90 x 60 picture onto a black 640 x 1136 software output: the
// upright box about the sprite's centre (design point at, y up) at scale, turned
// clockwise by rotation, tinted; into theirs.
void sdlsDrawing(engine::Texture2D* picture, engine::Vec2 at, float scale, float rotation, bool mirrored,
                 engine::Color3B tint, uint8_t opacity, engine::Image& theirs) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    engine::Image* image = picture->newImage();
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image->getData().data()), 90, 60, 32,
                                                             90 * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, pixels);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, opacity);
    const float w = 90 * scale, h = 60 * scale;
    const SDL_FRect to{at.x - w / 2, 1136 - at.y - h / 2, w, h};
    SDL_RenderCopyExF(sdl, texture, nullptr, &to, rotation, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    std::vector<uint8_t> rgba(size_t(640) * 1136 * 4);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), 640 * 4);
    theirs.initWithRawData(640, 1136, std::move(rgba));
    SDL_FreeSurface(pixels);
    image->release();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST_F(RendererTest, ANineSlicePictureLooksTheSameFromItsKeptCopy) {
    // Under it, a backdrop of every colour, so blending shows its sums.
    engine::Sprite* backdrop = engine::Sprite::createWithTexture(patternedTexture(64, 114, "backdrop"));
    backdrop->setAnchorPoint({0, 0});
    backdrop->setScale(10);
    scene()->addChild(backdrop);
    patternedTexture(60, 50, "panel");
    struct Look {
        const char* what;
        engine::Vec2 at;
        engine::Size size;
        engine::Color3B tint;
        uint8_t opacity;
    };
    const Look looks[] = {
        {"plain", {150.3f, 200.6f}, {220.4f, 130.2f}, {255, 255, 255}, 255},
        {"faded", {420.7f, 210.1f}, {150, 300.7f}, {255, 255, 255}, 160},
        {"tinted", {160.5f, 600.4f}, {200.6f, 90.3f}, {255, 120, 40}, 255},
        {"tinted and faded", {450.2f, 620.9f}, {180.1f, 160.5f}, {90, 200, 255}, 90},
        {"from edge to edge", {320, 900.5f}, {640, 180.3f}, {255, 255, 255}, 255},
        {"smaller than its corners", {320.4f, 1100.2f}, {24.5f, 20.3f}, {255, 255, 255}, 255},
    };
    for (const Look& look : looks) {
        auto* panel = engine::ui::Scale9Sprite::create("panel", {20, 15, 20, 20});
        panel->setPosition(look.at);
        panel->setPreferredSize(look.size);
        panel->setColor(look.tint);
        panel->setOpacity(look.opacity);
        scene()->addChild(panel);
        const std::vector<uint8_t> drawnAnew = frame().getData();
        frame();  // asked for again: the copy is made
        EXPECT_TRUE(frame().getData() == drawnAnew) << look.what;
        panel->removeFromParent();
    }
}

TEST_F(RendererTest, ATurnedPictureLandsWhereSdlTurnsIt) {
    // Drawn by the renderer's own turning, and by SDL's: only the edges may differ. A smooth
    // picture with sharp corners, so that a misplaced or misturned picture shows.
    std::vector<uint8_t> rgba(90 * 60 * 4);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 90; ++x) {
            uint8_t* p = &rgba[size_t(y * 90 + x) * 4];
            p[0] = uint8_t(x * 2), p[1] = uint8_t(y * 4), p[2] = uint8_t(x < 45 ? 40 : 220), p[3] = 255;
        }
    auto* smooth = new engine::Image();
    smooth->initWithRawData(90, 60, rgba);
    engine::Texture2D* picture = engine::TextureCache::getInstance()->addImage(smooth, "turned");
    smooth->release();
    struct Look {
        const char* what;
        engine::Vec2 at;
        float rotation, scale;
        bool mirrored;
        uint8_t opacity;
    };
    const Look looks[] = {
        {"a little", {200.4f, 700.3f}, 7, 1, false, 255},
        {"a lot, faded", {420.6f, 500.8f}, 133, 1, false, 150},
        {"scaled down, mirrored", {300.2f, 300.6f}, 250, 0.7f, true, 255},
        {"partly off the screen", {10.3f, 900.1f}, 41, 1.3f, false, 255},
    };
    for (const Look& look : looks) {
        auto* sprite = engine::Sprite::createWithTexture(picture);
        sprite->setPosition(look.at);
        sprite->setRotation(look.rotation);
        sprite->setScale(look.scale);
        sprite->setFlippedX(look.mirrored);
        sprite->setOpacity(look.opacity);
        scene()->addChild(sprite);
        const engine::Image& ours = frame();
        sprite->removeFromParent();

        // SDL's own: the upright box about the same centre, turned clockwise as the sprite.
        engine::Image theirs;
        sdlsDrawing(picture, look.at, look.scale, look.rotation, look.mirrored, {255, 255, 255}, look.opacity, theirs);

        // Only pixels along its edges (its outline and the line where its colours change)
        // may differ much, fewer than those edges are long: a pixel out of place shows.
        const double edges = (2 * (90 + 60) + 60) * look.scale;
        const double differing = testing_support::differingShare(ours, theirs, 40) * 640 * 1136;
        EXPECT_LT(differing, 0.75 * edges) << look.what;
        EXPECT_GT(testing_support::differingShare(ours, theirs, 0), 0.0) << look.what << ": not our own turning";
    }
}

}  // namespace

namespace {

TEST_F(RendererTest, APictureZoomedPastTheEdgesLooksAsSdlDrawsIt) {
    // Zoomed in larger than the output and past it, plain, faded and tinted: SDL's own drawing of the same.
    engine::Texture2D* picture = patternedTexture(90, 60, "zoomed");
    struct Look {
        const char* what;
        engine::Vec2 at;
        float scale;
        engine::Color3B tint;
        uint8_t opacity;
    };
    const Look looks[] = {
        {"plain", {300.5f, 500.25f}, 16, {255, 255, 255}, 255},
        {"faded, off the top left", {40.25f, 1100.5f}, 12, {255, 255, 255}, 130},
        {"tinted, off the bottom right", {620.5f, 20.75f}, 12.5f, {255, 150, 60}, 255},
    };
    for (const Look& look : looks) {
        auto* sprite = engine::Sprite::createWithTexture(picture);
        sprite->setPosition(look.at);
        sprite->setScale(look.scale);
        sprite->setColor(look.tint);
        sprite->setOpacity(look.opacity);
        scene()->addChild(sprite);
        const engine::Image& ours = frame();
        sprite->removeFromParent();

        engine::Image theirs;
        sdlsDrawing(picture, look.at, look.scale, 0, false, look.tint, look.opacity, theirs);

        EXPECT_EQ(testing_support::differingShare(ours, theirs, 0), 0.0) << look.what;
    }
}

}  // namespace
