// The particle reader on any document, in memory, and a few steps of the
// system it configures: counts and sizes stay within their bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/io/JsonReader.h"
#include "engine/nodes/ParticleSystem.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<Json::Value> root =
        engine::readJson(std::string_view(reinterpret_cast<const char*>(data), size), "a particle file");
    if (!root) return 0;
    engine::ParticleConfig config;
    config.readJson(*root, "fuzz.particle.json");
    config.texture.clear();  // the soft dot: no file is looked for
    using Limits = engine::ParticleConfig;
    fuzz_support::check(config.maxParticles >= 0 && config.maxParticles <= Limits::kMostParticles,
                        "the count is bounded");
    for (float v : {config.startSize, config.startSizeVariance, config.endSize, config.endSizeVariance})
        fuzz_support::check(std::fabs(v) <= 256, "sizes are bounded");
    for (float v : {config.speed, config.life, config.emissionRate, config.gravity.x, config.gravity.y, config.angle})
        fuzz_support::check(std::isfinite(v), "numbers are finite");

    engine::ParticleSystem* system = engine::ParticleSystem::createWithConfig(config);
    for (int frame = 0; frame < 3; ++frame) system->update(1.0f / 60);
    fuzz_support::check(system->getParticleCount() <= config.maxParticles, "no more particles than allowed");
    engine::AutoreleasePool::instance().drain();
    return 0;
}
