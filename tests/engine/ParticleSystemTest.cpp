/*
 * Loads particle systems from JSON files written into a temporary folder, or from a config built
 * in code, then runs them and checks their counts, their pixels and their place in the scene. The
 * fixture puts that folder on the search path, so tests can create a system by a bare name. Time
 * moves by fixed frames of a sixtieth of a second, and the expected states follow from the
 * emission time plus the particle life.
 */
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "tests/support/RenderFixture.h"

using engine::FileSystem;
using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // 40 particles a second for 0.5 s makes 20, the same as maxParticles, so the cap does not
        // cut the burst short. The last particle is emitted near 0.5 s and is gone by about 1 s.
        FileSystem::writeStringToFile(R"({ "maxParticles": 20, "duration": 0.5, "emissionRate": 40,
            "life": 0.5, "speed": 60, "angle": 90, "gravity": [0, -100], "startSize": 12, "endSize": 4,
            "startColor": [1, 0.5, 0, 1], "endColor": [1, 0.5, 0, 0], "positionVariance": [5, 5],
            "blend": "alpha" })",
                                      tempDir() + "burst.particle.json");
        FileSystem::getInstance()->addSearchPath(tempDir(), true);
    }
    void TearDown() override {
        // The file system is shared by the whole process, so the temporary folder must not stay on
        // its search path for later tests.
        FileSystem::getInstance()->setSearchPaths({});
        RenderTest::TearDown();
    }
};

TEST_F(ParticleSystemTest, ReadsItsFileByThePlistName) {
    // No burst.plist exists on disk: the loader has to find burst.particle.json from this name.
    ParticleSystem* burst = ParticleSystem::create("burst.plist");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->config().maxParticles, 20);
    EXPECT_FLOAT_EQ(burst->config().gravity.y, -100);
    EXPECT_EQ(burst->config().blend, engine::BlendMode::Alpha);
    engine::setLogQuiet(true);
    EXPECT_EQ(ParticleSystem::create("missing.plist"), nullptr);
    // An array that is cut off is not valid JSON, so create() has to return null just as for a
    // missing file.
    FileSystem::writeStringToFile("[1, 2", tempDir() + "bad.particle.json");
    EXPECT_EQ(ParticleSystem::create("bad.plist"), nullptr);
    engine::setLogQuiet(false);
}

TEST_F(ParticleSystemTest, HugeCountsAndSizesAreBoundedWithALogLine) {
    std::vector<std::string> logs;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { logs.push_back(line); });
    engine::setLogQuiet(true);
    FileSystem::writeStringToFile(R"({ "maxParticles": 1e12, "emissionRate": 1e300, "life": 1e300,
        "speed": -1e300, "angle": 1e300, "gravity": [1e300, 0], "startSize": 1e30, "endSize": -1e30 })",
                                  tempDir() + "huge.particle.json");
    ParticleSystem* huge = ParticleSystem::create("huge.plist");
    ASSERT_NE(huge, nullptr);
    const engine::ParticleConfig& c = huge->config();
    // Out-of-range numbers are pulled to the nearest bound and keep their sign: a size of -1e30
    // becomes -256 and a speed of -1e300 becomes -1e6.
    EXPECT_EQ(c.maxParticles, engine::ParticleConfig::kMostParticles);
    EXPECT_FLOAT_EQ(c.startSize, 256);
    EXPECT_FLOAT_EQ(c.endSize, -256);
    EXPECT_FLOAT_EQ(c.speed, -1e6f);
    EXPECT_FLOAT_EQ(c.gravity.x, 1e6f);
    // Each of these values must be reported in exactly one line, so a second report of the same
    // value fails as well as a missing one.
    for (const char* key : {"maxParticles of", "startSize of", "speed of", "gravity of"}) {
        EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                                [&](const std::string& l) { return l.find(key) != std::string::npos; }),
                  1)
            << key;
    }
    // A frame full of the largest particles is drawn like any other.
    huge->setPosition(320, 568);
    scene()->addChild(huge);
    frame();
    frame();
    // Two frames are enough to reach the cap, so the rate and life left after bounding still fill
    // the system.
    EXPECT_EQ(huge->getParticleCount(), engine::ParticleConfig::kMostParticles);

    // 5000 nested arrays, none of them closed: parsing must end in a null result, not in a crash
    // from the depth.
    FileSystem::writeStringToFile(std::string(5000, '['), tempDir() + "deep.particle.json");
    EXPECT_EQ(ParticleSystem::create("deep.plist"), nullptr);
    engine::setLogQuiet(false);
    engine::setLogSink(nullptr);
}

TEST_F(ParticleSystemTest, EmitsThenRemovesItselfWhenDone) {
    ParticleSystem* burst = ParticleSystem::create("burst.plist");
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(320, 568);
    scene()->addChild(burst);
    step(10);
    // Ten frames are a sixth of a second, in which 40 a second emits six or seven particles.
    EXPECT_GT(burst->getParticleCount(), 3);
    frame();
    int lit = 0;
    for (int y = 540; y < 620; ++y)
        for (int x = 300; x < 340; ++x)
            if (pixelAt({float(x), float(y)}).r > 60) ++lit;
    EXPECT_GT(lit, 20) << "orange particles around the emitter";

    step(30);  // emission ends at 0.5 s
    // At least 40 frames, about 0.67 s, have passed: emission is over, though late particles may
    // still be alive.
    EXPECT_FALSE(burst->isActive());
    // The last particle dies 0.5 s later; the system then leaves its parent.
    step(40);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, WithoutAutoRemoveItStaysAndCanRestart) {
    ParticleSystem* burst = ParticleSystem::create("burst.plist");
    scene()->addChild(burst);
    // 100 frames are about 1.67 s, longer than the 0.5 s of emission and 0.5 s of life together.
    step(100);
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
    EXPECT_EQ(burst->getParticleCount(), 0);
    burst->resetSystem();
    // Five frames at 40 a second are time for about three new particles.
    step(5);
    EXPECT_TRUE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, GroupedParticlesFollowTheEmitter) {
    engine::ParticleConfig still;
    // One particle that lives 10 s and stands still. With the cap at 1 its slot stays taken, so
    // the free system cannot emit another at its new place and light the point that must stay
    // dark.
    still.maxParticles = 1;
    still.emissionRate = 60;
    still.life = 10;
    still.speed = 0;
    still.startSize = 10;
    still.startColor = still.endColor = {1, 1, 1, 1};
    ParticleSystem* free = ParticleSystem::createWithConfig(still);
    ParticleSystem* grouped = ParticleSystem::createWithConfig(still);
    grouped->setPositionType(ParticleSystem::PositionType::Grouped);
    free->setPosition(100, 100);
    grouped->setPosition(300, 100);
    scene()->addChild(free);
    scene()->addChild(grouped);
    // At 60 a second one particle is due per frame, so it is out before the emitters move.
    step(2);
    free->setPosition(100, 300);
    grouped->setPosition(300, 300);
    frame();
    EXPECT_GT(pixelAt({100, 100}).r, 100) << "free: stays where emitted";
    EXPECT_LT(pixelAt({100, 300}).r, 20);
    EXPECT_GT(pixelAt({300, 300}).r, 100) << "grouped: moves along";
    EXPECT_LT(pixelAt({300, 100}).r, 20);
}

}  // namespace
