/*
 * Runs the sample scene with real rendering and checks its turning card, its labels and its
 * particles. Time passes only through step, so each check states how many frames must run before
 * it. Most checks read the node tree, and one reads a drawn pixel.
 */
#include "app/SampleScene.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "tests/support/RenderFixture.h"

namespace {

class SampleSceneTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        _sample = SampleScene::create();
        director()->replaceScene(_sample);
        step();
    }
    // Looks at direct children only and counts classes derived from T as well.
    template <typename T>
    int count() const {
        int n = 0;
        for (engine::Node* child : _sample->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
    SampleScene* _sample = nullptr;
};

TEST_F(SampleSceneTest, ShowsATurningCardChineseTextAndParticles) {
    ASSERT_NE(_sample->getCard(), nullptr);
    EXPECT_EQ(count<engine::Label>(), 2);
    EXPECT_EQ(count<engine::ParticleSystem>(), 1);
    step(72 + 30);  // the first turn starts after 1.2 s and lasts 0.5 s
    EXPECT_FLOAT_EQ(_sample->getCard()->getRotation3DY(), 180);
    EXPECT_TRUE(_sample->getCard()->isFlippedX()) << "seen from behind, mirrored to read right";
    frame();
    engine::Vec2 card = _sample->getCard()->getPosition();
    // Reads a point 100 above the card's centre, allowing 12 of difference from the expected
    // near-white.
    EXPECT_TRUE(testing_support::near(pixelAt(card + engine::Vec2{0, 100}), {244, 244, 242, 255}, 12))
        << "the white face shows after the turn";
}

TEST_F(SampleSceneTest, ATapBurstsAndTheBurstGoesAway) {
    // A tap is a touch that begins and ends at the same point under the same id. Both halves are
    // queued, and the steps after them deliver them.
    director()->queueTouch(engine::TouchPhase::Began, 0, {100, 300});
    director()->queueTouch(engine::TouchPhase::Ended, 0, {100, 300});
    step(2);
    EXPECT_EQ(count<engine::ParticleSystem>(), 2);
    // After 90 more frames, 1.5 s, the burst must have removed itself, leaving the scene's own
    // particles.
    step(90);
    EXPECT_EQ(count<engine::ParticleSystem>(), 1);
}

}  // namespace
