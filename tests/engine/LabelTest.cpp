/*
 * Draws short texts through Label and judges them by their pixels, content size and line count.
 * The fixture's helpers pin a label's lower-left corner to a known point, put it in the scene, and
 * count the bright pixels inside its box once frame() has drawn it. Tests of wrapping and of odd
 * box sizes read only measurements, so their labels never join the scene. The closing test renders
 * a label into an off-screen texture and compares the result with a stored picture.
 */
#include "engine/nodes/Label.h"

#include "tests/support/RenderFixture.h"

using engine::Label;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

class LabelTest : public testing_support::RenderTest {
protected:
    // Lit pixels inside the label's box, as drawn.
    int litPixels(Label* label) {
        // Samples at pixel centres, hence the added 0.5, and looks at red alone, so text drawn in
        // pure green or blue would count as nothing. The scene must have been drawn first.
        engine::Rect box = label->getBoundingBox();
        int lit = 0;
        for (int y = int(box.minY()); y < int(box.maxY()); ++y)
            for (int x = int(box.minX()); x < int(box.maxX()); ++x)
                if (pixelAt({x + 0.5f, y + 0.5f}).r > 128) ++lit;
        return lit;
    }
    Label* show(Label* label, engine::Vec2 at) {
        // With the anchor at {0, 0} the given point is the box's lower-left corner, so tests can
        // work out screen positions from it.
        label->setAnchorPoint({0, 0});
        label->setPosition(at);
        scene()->addChild(label);
        return label;
    }
};

TEST_F(LabelTest, DrawsChineseAndLatinGlyphs) {
    Label* chinese = show(Label::createWithTTF("中文", "zumd.ttf", 40), {50, 500});
    Label* latin = show(Label::createWithTTF("abc", "zumd.ttf", 40), {50, 400});
    Label* zhong = show(Label::createWithTTF("中", "zumd.ttf", 40), {50, 300});
    Label* wen = show(Label::createWithTTF("文", "zumd.ttf", 40), {150, 300});
    frame();
    EXPECT_GT(litPixels(chinese), 150);
    EXPECT_GT(litPixels(latin), 100);
    EXPECT_GT(chinese->getContentSize().width, 60);
    // Real glyphs, not the same missing-glyph box twice.
    engine::Rect a = zhong->getBoundingBox(), b = wen->getBoundingBox();
    // The labels stand at different places, so both boxes are walked by the same offsets, within
    // the size of the first. Two identical missing-glyph boxes would leave this count near 0.
    int differing = 0;
    for (int y = 0; y < int(a.size.height); ++y)
        for (int x = 0; x < int(a.size.width); ++x)
            if (testing_support::colorDistance(pixelAt({a.minX() + x + 0.5f, a.minY() + y + 0.5f}),
                                               pixelAt({b.minX() + x + 0.5f, b.minY() + y + 0.5f})) > 64)
                ++differing;
    EXPECT_GT(differing, 100);
}

TEST_F(LabelTest, SystemFontNamesMapToTheBundledFont) {
    Label* arial = show(Label::createWithSystemFont("更多游戏 More", "Arial", 30), {50, 500});
    Label* bold = show(Label::createWithSystemFont("更多游戏 More", "Arial-BoldItalicMT", 30), {50, 400});
    frame();
    EXPECT_GT(litPixels(arial), 200);
    // Equal sizes for the same string show that both names were given the same font metrics.
    EXPECT_EQ(arial->getContentSize(), bold->getContentSize());
}

TEST_F(LabelTest, WrapsInsideItsBoxAndBreaksLines) {
    Label* words = Label::createWithTTF("one two three four five", "zumd.ttf", 30, {120, 0});
    EXPECT_GT(words->getStringNumLines(), 1);
    // The space at a break is dropped, not carried over to start the next line.
    for (const std::string& line : words->getLines()) EXPECT_NE(line.front(), ' ');
    EXPECT_EQ(words->getContentSize().width, 120);

    Label* chinese = Label::createWithTTF("一二三四五六七八九十", "zumd.ttf", 30, {100, 0});
    EXPECT_GE(chinese->getStringNumLines(), 3) << "Chinese wraps between characters";

    Label* broken = Label::createWithTTF("a\nb\n\nc", "zumd.ttf", 30);
    // The lines are a, b, an empty one and c: the empty line counts and takes up height like the
    // others.
    EXPECT_EQ(broken->getStringNumLines(), 4);
    Label* single = Label::createWithTTF("a", "zumd.ttf", 30);
    EXPECT_NEAR(broken->getContentSize().height, 4 * single->getContentSize().height, 4);
}

TEST_F(LabelTest, ABoxOfNoSizeOrAHugeOneIsDrawnWithinBounds) {
    // Sizes a damaged layout can carry: each gives a drawable box, never a huge canvas.
    const float inf = std::numeric_limits<float>::infinity();
    // In turn: a finite but enormous height, an infinite width, and a width that is no number with
    // a negative height.
    for (engine::Size box : {engine::Size{500, 8.46e30f}, engine::Size{inf, 20}, engine::Size{std::nanf(""), -5}}) {
        Label* label = Label::createWithTTF("text", "zumd.ttf", 30, box);
        const engine::Size size = label->getContentSize();
        EXPECT_TRUE(std::isfinite(size.width) && std::isfinite(size.height));
        EXPECT_LE(size.width, 4096);
        EXPECT_LE(size.height, 4096);
        EXPECT_GT(size.width, 0) << "the text still shows";
    }
}

TEST_F(LabelTest, AlignsInsideItsBox) {
    Label* right = show(Label::createWithTTF("x", "zumd.ttf", 30, {200, 100}, TextHAlignment::Right,
                                             TextVAlignment::Bottom),
                        {100, 100});
    frame();
    EXPECT_EQ(right->getContentSize(), engine::Size(200, 100));
    int leftHalf = 0, rightBottom = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 300; ++x) {
            bool lit = pixelAt({x + 0.5f, y + 0.5f}).r > 128;
            if (lit && x < 200) ++leftHalf;
            // The box spans x 100 to 300 and y 100 to 200 with y pointing up, so this is its
            // lower-right corner, 40 by 40.
            if (lit && x >= 260 && y < 140) ++rightBottom;
        }
    EXPECT_EQ(leftHalf, 0);
    EXPECT_GT(rightBottom, 20);
}

TEST_F(LabelTest, TextColourAndNodeTintMultiply) {
    // Solid squares fill the middle of the box, so the pixel read at its centre lies inside a
    // glyph.
    Label* label = show(Label::createWithTTF("■■■", "zumd.ttf", 60), {50, 50});
    label->setTextColor({255, 255, 0, 255});
    label->setColor({255, 0, 255});
    frame();
    engine::Rect box = label->getBoundingBox();
    engine::Color4B centre = pixelAt({box.midX(), box.midY()});
    // Channel by channel, (255, 255, 0) times (255, 0, 255) leaves (255, 0, 0): pure red.
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 30);
    EXPECT_LT(centre.b, 30);
}

TEST_F(LabelTest, MissingFontFallsBackToTheSystemFont) {
    engine::setLogQuiet(true);
    Label* label = show(Label::createWithTTF("abc", "no-such-font.ttf", 40), {50, 50});
    // The log is silenced just while the missing font is asked for, then restored so later
    // messages show again.
    engine::setLogQuiet(false);
    frame();
    EXPECT_GT(litPixels(label), 100);
}

}  // namespace

#include "engine/nodes/RenderTexture.h"

namespace {

class LabelPictureTest : public testing_support::RenderTest {};

TEST_F(LabelPictureTest, MixedTextMatchesItsPicture) {
    Label* label = Label::createWithTTF("中文 abc", "zumd.ttf", 24);
    label->setAnchorPoint({0, 0});
    label->setPosition(4, 4);
    engine::RenderTexture* rt = engine::RenderTexture::create(110, 40);
    rt->beginWithClear(0, 0, 0, 1);
    // The label is in no scene; it is drawn directly, which has to happen between the begin and
    // end calls.
    rt->render(label);
    rt->end();
    EXPECT_TRUE(testing_support::matchesGolden(rt->getImage(), "label_mixed.png"));
}

}  // namespace
