// What widgets look like: pixels of the headless frame.
#include "engine/nodes/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/Touches.h"

using namespace engine;
using testing_support::near;
using testing_support::solidTexture;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// The pictures exist only in the texture cache, under the names the widgets are created with, so
// no image files are needed.
class WidgetDrawingTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        solidTexture(40, 40, kRed, "ui-red.png");
        solidTexture(40, 40, kGreen, "ui-green.png");
        solidTexture(40, 40, kBlue, "ui-blue.png");
    }
    // A 30 x 30 picture: a 10-point blue frame around a red middle, for nine slices.
    void framedPicture() {
        std::vector<uint8_t> rgba(30 * 30 * 4);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                // Pixels 10..19 in both directions are the red middle; the rest is frame. The cap
                // insets used with this picture must match these borders.
                bool edge = x < 10 || x >= 20 || y < 10 || y >= 20;
                Color4B c = edge ? kBlue : kRed;
                uint8_t* p = &rgba[size_t(y * 30 + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        auto* image = Image::create();
        // The buffer is moved into the image, so rgba must not be used after this.
        image->initWithRawData(30, 30, std::move(rgba));
        TextureCache::getInstance()->addImage(image, "ui-framed.png");
    }
};

TEST_F(WidgetDrawingTest, AButtonShowsItsPressedAndDisabledPictures) {
    // The pictures are given in the order normal, pressed, disabled.
    auto* b = ui::Button::create("ui-red.png", "ui-green.png", "ui-blue.png");
    b->setPosition(100, 100);
    scene()->addChild(b);
    frame();
    EXPECT_TRUE(near(pixelAt({100, 100}), kRed));
    testing_support::touchDown({100, 100});
    frame();
    EXPECT_TRUE(near(pixelAt({100, 100}), kGreen));
    // The touch ends before the button is disabled, so the blue picture comes from the disabled
    // state alone.
    testing_support::touchUp({100, 100});
    b->setEnabled(false);
    frame();
    EXPECT_TRUE(near(pixelAt({100, 100}), kBlue));
}

TEST_F(WidgetDrawingTest, PressZoomGrowsTheButtonsPicture) {
    auto* b = ui::Button::create("ui-red.png");
    b->setPressedActionEnabled(true);
    b->setZoomScale(0.5f);  // 40 points become 60 while pressed
    b->setPosition(100, 100);
    scene()->addChild(b);
    frame();
    // At rest the picture covers x 80..120, so 125 is outside it; at 60 points wide it covers
    // 70..130.
    EXPECT_TRUE(near(pixelAt({125, 100}), kBlack));
    testing_support::touchDown({100, 100});
    // Several frames give the zoom time to grow; it has to pass a factor of 1.25 before x 125 is
    // covered.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(near(pixelAt({125, 100}), kRed));
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);  // the node itself keeps its scale
}

TEST_F(WidgetDrawingTest, NineSlicesKeepTheCornersAndStretchTheMiddle) {
    framedPicture();
    auto* image = ui::ImageView::create("ui-framed.png");
    image->setScale9Enabled(true);
    // Insets give the stretchable middle as a rect: it starts at 10, 10 and is 10 x 10, which
    // leaves 10 points on each side.
    image->setCapInsets({10, 10, 10, 10});
    // The image covers x 100..300 and y 100..200. Plain stretching would make the left edge about
    // 67 points wide, and the sample at x 112 would be blue.
    image->setContentSize({200, 100});
    image->setAnchorPoint({0, 0});
    image->setPosition(100, 100);
    scene()->addChild(image);
    frame();
    EXPECT_TRUE(near(pixelAt({105, 150}), kBlue));  // left edge: still 10 points wide
    EXPECT_TRUE(near(pixelAt({112, 150}), kRed));
    EXPECT_TRUE(near(pixelAt({288, 150}), kRed));
    EXPECT_TRUE(near(pixelAt({295, 150}), kBlue));
    EXPECT_TRUE(near(pixelAt({200, 105}), kBlue));
    EXPECT_TRUE(near(pixelAt({200, 195}), kBlue));
}

TEST_F(WidgetDrawingTest, ALoadingBarShowsItsPercentFromItsSide) {
    auto* bar = ui::LoadingBar::create("ui-red.png", 25);
    // Lets the size set below hold, instead of the bar taking the 40 x 40 size of its picture.
    bar->ignoreContentAdaptWithSize(false);
    bar->setContentSize({200, 20});
    bar->setAnchorPoint({0, 0});
    bar->setPosition(100, 100);
    scene()->addChild(bar);
    frame();
    // 25 percent of 200 is 50 points, so the bar fills x 100..150 and leaves 160 black.
    EXPECT_TRUE(near(pixelAt({140, 110}), kRed));
    EXPECT_TRUE(near(pixelAt({160, 110}), kBlack));
    // Filling from the right moves the same 50 points to x 250..300.
    bar->setDirection(ui::LoadingBar::Direction::RIGHT);
    frame();
    EXPECT_TRUE(near(pixelAt({140, 110}), kBlack));
    EXPECT_TRUE(near(pixelAt({260, 110}), kRed));
}

TEST_F(WidgetDrawingTest, APanelFillsItsColourAndClipsItsChildren) {
    auto* panel = ui::Layout::create();
    panel->setContentSize({100, 100});
    // A panel is placed by its lower left corner, so it covers 100..200 in both directions and the
    // child's middle lands on its right edge at x 200.
    panel->setPosition(100, 100);
    panel->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor({0, 0, 255});
    panel->setBackGroundColorOpacity(255);
    auto* child = ui::ImageView::create("ui-red.png");
    child->setPosition(100, 50);  // half outside the right edge
    panel->addChild(child);
    scene()->addChild(panel);
    frame();
    EXPECT_TRUE(near(pixelAt({150, 150}), kBlue));
    EXPECT_TRUE(near(pixelAt({195, 150}), kRed));
    // The child spans x 180..220, so without clipping it shows on both sides of the panel's edge.
    EXPECT_TRUE(near(pixelAt({210, 150}), kRed));
    panel->setClippingEnabled(true);
    frame();
    EXPECT_TRUE(near(pixelAt({195, 150}), kRed));
    EXPECT_TRUE(near(pixelAt({210, 150}), kBlack));
}

TEST_F(WidgetDrawingTest, ClippingHoldsTurnedAndNestedPanels) {
    // A red bar much wider than its panels, across the middle of both.
    struct Case {
        const char* what;
        float rotation;   // upright panels clip with a rectangle, turned ones with a stencil
        bool nested;      // an inner panel half as wide clips further
    } cases[] = {{"upright", 0, false}, {"turned", 180, false}, {"nested", 0, true}, {"nested and turned", 180, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case away, since its red bar could otherwise colour the samples of
        // this one.
        scene()->removeAllChildren();
        auto* outer = ui::Layout::create();
        outer->setContentSize({100, 100});
        // Turned about its middle, the panel covers the same 100..200 square, so the samples are
        // valid for each rotation.
        outer->setAnchorPoint({0.5f, 0.5f});
        outer->setPosition(150, 150);
        outer->setRotation(c.rotation);
        outer->setClippingEnabled(true);
        ui::Layout* holder = outer;
        if (c.nested) {
            holder = ui::Layout::create();
            holder->setContentSize({50, 100});
            // In the outer panel the inner one spans x 25..75, which is 125..175 on screen; being
            // centred, it stays there after a half turn.
            holder->setPosition(25, 0);
            holder->setClippingEnabled(true);
            outer->addChild(holder);
        }
        auto* bar = ui::ImageView::create("ui-red.png");
        bar->ignoreContentAdaptWithSize(false);
        bar->setContentSize({300, 20});
        // Centred in its holder, the bar reaches from x 0 to 300 on screen, well beyond both
        // panels on either side.
        bar->setPosition(holder->getContentSize().width / 2, 50);
        holder->addChild(bar);
        scene()->addChild(outer);
        frame();
        // Half the visible width. Nested, the edges are at 125 and 175, so samples at 128 and 172
        // are red and those at 122 and 178 black.
        float half = c.nested ? 25 : 50;
        EXPECT_TRUE(near(pixelAt({150, 150}), kRed));
        EXPECT_TRUE(near(pixelAt({150 - half + 3, 150}), kRed));
        EXPECT_TRUE(near(pixelAt({150 + half - 3, 150}), kRed));
        EXPECT_TRUE(near(pixelAt({150 - half - 3, 150}), kBlack));
        EXPECT_TRUE(near(pixelAt({150 + half + 3, 150}), kBlack));
    }
}

TEST_F(WidgetDrawingTest, TextFadesWithItsPanel) {
    auto* panel = ui::Layout::create();
    panel->setContentSize({300, 100});
    panel->setPosition(100, 100);
    auto* text = ui::Text::create("ABC", "Arial", 60);
    text->setTextColor(kWhite);
    text->setPosition(150, 50);
    panel->addChild(text);
    scene()->addChild(panel);
    const Image& shown = frame();
    // Finds the strongest red value in the panel's area. The text is white on black, so one
    // channel is enough, and no glyph's exact place has to be known.
    auto brightest = [&](const Image& img) {
        int best = 0;
        for (int y = 100; y < 200; ++y)
            for (int x = 100; x < 400; ++x) best = std::max(best, int(img.getPixel(x, 1135 - y).r));
        return best;
    };
    EXPECT_GT(brightest(shown), 200);
    panel->setOpacity(0);  // widgets pass their opacity on
    // The new opacity shows only in a newly drawn frame; with the text faded out, nothing but
    // black is left in the area.
    EXPECT_EQ(brightest(frame()), 0);
}

}  // namespace
