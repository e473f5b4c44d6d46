#pragma once

#include <string>
#include <vector>

#include <json/value.h>

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

// What a particle system emits. Read from our own particle files: the game names
// them "name.plist"; the loader reads "name.particle.json" beside it, a JSON object
// with these members (all optional; angles in degrees counter-clockwise from +x,
// sizes in points, colours as [r, g, b, a] from 0 to 1, times in seconds):
//
//   "texture": "particles/dot.png"   picture of one particle (a soft dot when none)
//   "maxParticles": 50               at most this many alive at once
//   "duration": 0.5                  emitting time; -1 emits until stopped
//   "emissionRate": 100              particles a second (default maxParticles / life)
//   "life", "lifeVariance"
//   "speed", "speedVariance", "angle", "angleVariance"
//   "gravity": [x, y]                points per second squared
//   "radialAccel", "radialAccelVariance", "tangentialAccel", "tangentialAccelVariance"
//   "startSize", "startSizeVariance", "endSize" (-1: keep the start size), "endSizeVariance"
//   "startColor", "startColorVariance", "endColor", "endColorVariance"
//   "startSpin", "startSpinVariance", "endSpin", "endSpinVariance"  (degrees, clockwise)
//   "positionVariance": [x, y]       emission spread around the emitter
//   "blend": "additive" or "alpha"
//
// A value with a variance is drawn uniformly from value - variance to value + variance.
// Numbers are kept within ±1e6, sizes within ±256 points and maxParticles within
// 0 to kMostParticles; a value beyond is clamped, with a log line.
struct ParticleConfig {
    static constexpr int kMostParticles = 1000;

    std::string texture;
    int maxParticles = 50;
    float duration = -1;
    float emissionRate = -1;  // < 0: maxParticles / life
    float life = 1, lifeVariance = 0;
    float speed = 100, speedVariance = 0;
    float angle = 90, angleVariance = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    float startSize = 16, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;
    Vec2 positionVariance;
    BlendMode blend = BlendMode::Additive;

    // Reads a particle file (by the game's ".plist" name or our own); false, with a
    // log line, when it is missing or damaged.
    bool loadFromFile(const std::string& fileName);
    // Reads the members of a particle document already read; `file` names it in the log.
    void readJson(const Json::Value& root, const std::string& file);
    // "a/b.plist" -> "a/b.particle.json".
    static std::string particleFileFor(const std::string& fileName);
};

// Emits particles from its position while active; each lives, moves, grows and
// fades by its config. Runs on its own per-frame update once in a running scene.
class ParticleSystem : public Node {
public:
    enum class PositionType {
        // Particles stay where they were emitted when the emitter moves (the default).
        Free,
        // Like Free, but they follow the emitter's parent.
        Relative,
        // Particles move with the emitter.
        Grouped,
    };

    // nullptr, with a log line, when the file cannot be read.
    static ParticleSystem* create(const std::string& fileName);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    bool initWithConfig(const ParticleConfig& config);

    ParticleConfig& config() { return _config; }
    const ParticleConfig& config() const { return _config; }
    void setTexture(Texture2D* texture) { _texture = texture; }
    Texture2D* getTexture() const { return _texture.get(); }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    // Removes itself from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { _autoRemove = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemove; }
    void setDuration(float seconds) { _config.duration = seconds; }
    float getDuration() const { return _config.duration; }

    // Stops emitting; living particles finish their lives.
    void stopSystem();
    // Clears the particles and starts emitting again.
    void resetSystem();
    bool isActive() const { return _active; }
    int getParticleCount() const { return int(_particles.size()); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    struct Particle {
        Vec2 position;  // from the emission point
        Vec2 origin;    // the emission point: world (free), parent (relative) or node (grouped) space
        Vec2 velocity;
        float radialAccel, tangentialAccel;
        Color4F color, colorDelta;
        float size, sizeDelta;
        float rotation, rotationDelta;
        float life;
    };
    void emit();
    Vec2 emitterOrigin() const;
    // Maps emission points into node space, by position type.
    AffineTransform originToNode() const;

    ParticleConfig _config;
    RefPtr<Texture2D> _texture;
    std::vector<Particle> _particles;
    PositionType _positionType = PositionType::Free;
    bool _autoRemove = false;
    bool _active = true;
    bool _removing = false;
    double _elapsed = 0;
    double _emitCounter = 0;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace engine
