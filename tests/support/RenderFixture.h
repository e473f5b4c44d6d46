#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/SDLRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

// An EngineTest that draws: each frame goes through SDL's software renderer into a
// 640 x 1136 picture (one pixel a design point), resources come from the built assets.
class RenderTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::SDLRenderer& renderer() const { return *_renderer; }
    // Draws one more frame and reads it back.
    const engine::Image& frame();
    // The pixel under a design point of the last frame read (y up, like the scene).
    engine::Color4B pixelAt(engine::Vec2 designPoint) const;
    // Saves the last frame read, for looking at by eye while writing a test.
    void saveFrame(const std::string& path) const { _frame.saveToFile(path); }

private:
    std::unique_ptr<engine::SDLRenderer> _renderer;
    engine::Image _frame;
};

// Colours the pixel tests look for.
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};

// A picture of one colour, entered in the texture cache under key.
engine::Texture2D* solidTexture(int width, int height, engine::Color4B color, const std::string& key);
// A picture whose left half is one colour and right half another.
engine::Image* splitImage(int width, int height, engine::Color4B left, engine::Color4B right);

// Colour distance: the largest difference of any channel.
int colorDistance(engine::Color4B a, engine::Color4B b);
// True when the colours differ by at most tolerance in every channel.
bool near(engine::Color4B a, engine::Color4B b, int tolerance = 8);
// The share of pixels (0..1) of two same-sized pictures that differ by more than tolerance.
double differingShare(const engine::Image& a, const engine::Image& b, int tolerance = 16);
// Compares with a golden picture under tests/golden/, writing the actual picture beside
// the build when it differs (or when the golden is missing and GOLDEN_UPDATE is set).
::testing::AssertionResult matchesGolden(const engine::Image& actual, const std::string& goldenName,
                                         double maxShare = 0.01);

}  // namespace testing_support
