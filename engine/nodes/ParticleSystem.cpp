/*
 * Reads particle settings from JSON and runs a node that emits, moves and draws particles by them.
 * The settings are loaded into a ParticleConfig, which the system copies when it is set up. Each
 * update first emits what the rate has earned, then ages and moves the living particles, and last
 * checks whether the node should remove itself. Drawing turns the same particle list into one
 * batch of textured squares. A particle keeps its emission point apart from its offset, and the
 * position type decides in which space that point is stored and how it is mapped back.
 */
#include "engine/nodes/ParticleSystem.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/ResourceFiles.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr const char* kDotKey = "engine/particle-dot";

// A white dot fading out to its rim: the particle when a file names no picture.
Texture2D* softDot() {
    // The picture is built once and kept in the cache under kDotKey; later systems without a
    // texture share it.
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* dot = cache->getTextureForKey(kDotKey)) return dot;
    const int n = 32;
    std::vector<uint8_t> rgba(size_t(n) * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres are mapped to -1..1: in a row of 32, x = 0 gives -0.96875 and x = 31
            // gives 0.96875, so the dot is symmetric.
            float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Squaring makes the fade softer towards the rim: halfway out a is 0.5, which gives
            // 0.25 * 255, stored as 63. Beyond the radius a is clamped to 0, so the corners are
            // transparent.
            rgba[(size_t(y) * n + size_t(x)) * 4 + 3] = uint8_t(a * a * 255);
        }
    Image image;
    image.initWithRawData(n, n, std::move(rgba));
    return cache->addImage(&image, kDotKey);
}

float vary(float value, float variance) { return value + variance * Random::instance().signedUnit(); }

// Any number a file gives stays within this, so no particle flies off to infinity.
constexpr double kLargestValue = 1e6;
// Particles are at most this many points across: a thousand screen-sized ones
// would take the software renderer minutes a frame.
constexpr double kLargestSize = 256;

// A number of a file; one beyond ±limit is clamped, with a log line.
float bounded(const Json::Value& v, const char* key, const std::string& file, double limit = kLargestValue) {
    double value = v.asDouble();
    if (std::fabs(value) > limit) {
        logWarning("ParticleSystem: %s of %s is %g, kept to %g", key, file.c_str(), value, limit);
        // Keeps the sign, so with a limit of 1e6 a value of -5e6 becomes -1e6.
        value = std::copysign(limit, value);
    }
    return float(value);
}

// A missing or non-numeric member leaves out as it was, which is how the defaults of
// ParticleConfig survive.
void readFloat(const Json::Value& root, const char* key, float& out, const std::string& file, double limit) {
    if (root[key].isNumeric()) out = bounded(root[key], key, file, limit);
}

void readVec(const Json::Value& root, const char* key, Vec2& out, const std::string& file) {
    const Json::Value& v = root[key];
    if (v.isArray() && v.size() == 2 && v[0].isNumeric() && v[1].isNumeric())
        out = {bounded(v[0], key, file), bounded(v[1], key, file)};
}

// All four channels are checked before out is written, so a malformed colour is ignored whole.
// Values outside 0 to 1 are let through here; varyColor clamps them at emission.
void readColor(const Json::Value& root, const char* key, Color4F& out) {
    const Json::Value& v = root[key];
    if (!v.isArray() || v.size() != 4) return;
    for (unsigned i = 0; i < 4; ++i)
        if (!v[i].isNumeric()) return;
    out = {v[0].asFloat(), v[1].asFloat(), v[2].asFloat(), v[3].asFloat()};
}

// Each channel takes its own random draw, so a variance in r, g and b shifts the hue and not just
// the brightness.
Color4F varyColor(const Color4F& c, const Color4F& v) {
    auto clamp01 = [](float x) { return std::clamp(x, 0.0f, 1.0f); };
    return {clamp01(vary(c.r, v.r)), clamp01(vary(c.g, v.g)), clamp01(vary(c.b, v.b)), clamp01(vary(c.a, v.a))};
}

}  // namespace

std::string ParticleConfig::particleFileFor(const std::string& fileName) {
    return replacePlistExtension(fileName, ".particle.json");
}

// Members the file does not name keep their present values, so loading into a config already
// filled merges the two. On failure the config is left unchanged.
bool ParticleConfig::loadFromFile(const std::string& fileName) {
    FileSystem* files = FileSystem::getInstance();
    std::string path = files->fullPathForFilename(particleFileFor(fileName));
    if (path.empty()) {
        logError("ParticleSystem: no particle file %s (looked for %s)", fileName.c_str(),
                 particleFileFor(fileName).c_str());
        return false;
    }
    Json::Value root;
    std::string errors;
    if (!readJsonObject(path, root, errors)) {
        logError("ParticleSystem: damaged particle file %s: %s", path.c_str(), errors.c_str());
        return false;
    }
    readJson(root, path);
    // A picture in the particle file's own folder wins; otherwise the name stays as written and is
    // left to the texture cache to find.
    if (!texture.empty()) {
        std::string beside = folderOf(path) + texture;
        if (files->isFileExist(beside)) texture = beside;
    }
    return true;
}

void ParticleConfig::readJson(const Json::Value& root, const std::string& file) {
    if (!root.isObject()) return;
    if (root["texture"].isString()) texture = root["texture"].asString();
    if (root["maxParticles"].isNumeric()) {
        double count = root["maxParticles"].asDouble();
        if (!(count >= 0 && count <= kMostParticles))
            logWarning("ParticleSystem: maxParticles of %s is %g, kept to 0 to %d", file.c_str(), count,
                       kMostParticles);
        // Clamped as a double before the cast, since converting an out-of-range double to int is
        // undefined. 5000 becomes 1000, -3 becomes 0, and 12.9 is cut to 12.
        maxParticles = int(std::clamp(count, 0.0, double(kMostParticles)));
    }
    struct Number {
        const char* key;
        float ParticleConfig::*member;
        double limit;
    };
    // Maps each JSON key to its float member and limit. A new float setting needs a row here to be
    // read from files.
    static const Number kNumbers[] = {
        {"duration", &ParticleConfig::duration, kLargestValue},
        {"emissionRate", &ParticleConfig::emissionRate, kLargestValue},
        {"life", &ParticleConfig::life, kLargestValue},
        {"lifeVariance", &ParticleConfig::lifeVariance, kLargestValue},
        {"speed", &ParticleConfig::speed, kLargestValue},
        {"speedVariance", &ParticleConfig::speedVariance, kLargestValue},
        {"angle", &ParticleConfig::angle, kLargestValue},
        {"angleVariance", &ParticleConfig::angleVariance, kLargestValue},
        {"radialAccel", &ParticleConfig::radialAccel, kLargestValue},
        {"radialAccelVariance", &ParticleConfig::radialAccelVariance, kLargestValue},
        {"tangentialAccel", &ParticleConfig::tangentialAccel, kLargestValue},
        {"tangentialAccelVariance", &ParticleConfig::tangentialAccelVariance, kLargestValue},
        {"startSize", &ParticleConfig::startSize, kLargestSize},
        {"startSizeVariance", &ParticleConfig::startSizeVariance, kLargestSize},
        {"endSize", &ParticleConfig::endSize, kLargestSize},
        {"endSizeVariance", &ParticleConfig::endSizeVariance, kLargestSize},
        {"startSpin", &ParticleConfig::startSpin, kLargestValue},
        {"startSpinVariance", &ParticleConfig::startSpinVariance, kLargestValue},
        {"endSpin", &ParticleConfig::endSpin, kLargestValue},
        {"endSpinVariance", &ParticleConfig::endSpinVariance, kLargestValue},
    };
    for (const Number& n : kNumbers) readFloat(root, n.key, this->*n.member, file, n.limit);
    static const std::pair<const char*, Color4F ParticleConfig::*> kColors[] = {
        {"startColor", &ParticleConfig::startColor},
        {"startColorVariance", &ParticleConfig::startColorVariance},
        {"endColor", &ParticleConfig::endColor},
        {"endColorVariance", &ParticleConfig::endColorVariance},
    };
    for (const auto& [key, member] : kColors) readColor(root, key, this->*member);
    readVec(root, "gravity", gravity, file);
    readVec(root, "positionVariance", positionVariance, file);
    // Any string other than "alpha" selects additive blending.
    if (root["blend"].isString()) blend = root["blend"].asString() == "alpha" ? BlendMode::Alpha : BlendMode::Additive;
}

ParticleSystem* ParticleSystem::create(const std::string& fileName) {
    ParticleConfig config;
    if (!config.loadFromFile(fileName)) return nullptr;
    return createWithConfig(config);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* system = new ParticleSystem();
    if (!system->initWithConfig(config)) {
        // Deleted directly because it has not been given to the autorelease pool yet. On success
        // the pool holds the creating reference, so a caller who wants to keep the system must add
        // it to a parent or retain it.
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    Node::init();
    setAnchorPoint({0.5f, 0.5f});
    _config = config;
    _texture = config.texture.empty() ? nullptr : TextureCache::getInstance()->addImage(config.texture);
    // Also covers a named picture that the cache could not supply.
    if (!_texture) _texture = softDot();
    // A config filled in by code has not passed readJson's clamp; a negative count cast to size_t
    // would ask for a huge reserve.
    _particles.reserve(size_t(std::max(0, config.maxParticles)));
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// _elapsed is left alone, so emitting again from the start of the duration takes resetSystem().
void ParticleSystem::stopSystem() {
    _active = false;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

// The result must be in the space that originToNode() maps from; change the two switches together.
Vec2 ParticleSystem::emitterOrigin() const {
    switch (_positionType) {
        case PositionType::Free: return getNodeToWorldTransform().apply(Vec2{0, 0});
        case PositionType::Relative: return getNodeToParentTransform().apply(Vec2{0, 0});
        case PositionType::Grouped: break;
    }
    return {0, 0};
}

void ParticleSystem::emit() {
    const ParticleConfig& c = _config;
    Particle p{};
    p.life = std::max(0.0f, vary(c.life, c.lifeVariance));
    p.origin = emitterOrigin();
    p.position = {vary(0, c.positionVariance.x), vary(0, c.positionVariance.y)};
    float angle = degreesToRadians(vary(c.angle, c.angleVariance));
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * vary(c.speed, c.speedVariance);
    p.radialAccel = vary(c.radialAccel, c.radialAccelVariance);
    p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVariance);
    // Guards the divisions below when variance has brought the life down to 0. Such a particle is
    // dropped later in the same update.
    float lifeOrOne = p.life > 0 ? p.life : 1;
    p.color = varyColor(c.startColor, c.startColorVariance);
    Color4F end = varyColor(c.endColor, c.endColorVariance);
    // Change per second, so that the end colour is reached as life runs out: alpha from 1 to 0
    // over 2 seconds gives -0.5.
    p.colorDelta = {(end.r - p.color.r) / lifeOrOne, (end.g - p.color.g) / lifeOrOne, (end.b - p.color.b) / lifeOrOne,
                    (end.a - p.color.a) / lifeOrOne};
    p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    // A negative endSize keeps this particle's own varied start size, making sizeDelta 0;
    // endSizeVariance then plays no part.
    float endSize = c.endSize < 0 ? p.size : std::max(0.0f, vary(c.endSize, c.endSizeVariance));
    p.sizeDelta = (endSize - p.size) / lifeOrOne;
    p.rotation = vary(c.startSpin, c.startSpinVariance);
    p.rotationDelta = (vary(c.endSpin, c.endSpinVariance) - p.rotation) / lifeOrOne;
    _particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    // RemoveSelf takes its first step in the next frame, so without this an update in between
    // could queue a second one.
    if (_removing) return;
    if (_active) {
        float rate = _config.emissionRate >= 0 ? _config.emissionRate
                                               : float(_config.maxParticles) / std::max(_config.life, 0.001f);
        // Carries fractions of a particle between frames. At 50 a second and 1/60 second frames it
        // gains 0.833: the first frame emits none, the second reaches 1.667, emits one and keeps
        // 0.667.
        _emitCounter += double(rate) * dt;
        while (_emitCounter >= 1 && int(_particles.size()) < _config.maxParticles) {
            emit();
            _emitCounter -= 1;
        }
        // While the system is full the unspent count would keep growing and burst out as soon as
        // particles died; at most one is carried over.
        if (int(_particles.size()) >= _config.maxParticles) _emitCounter = std::min(_emitCounter, 1.0);
        _elapsed += dt;
        // The small tolerance absorbs rounding in the summed frame times, which could otherwise
        // cost an extra frame. A negative duration never ends; 0 stops after one update.
        if (_config.duration >= 0 && _elapsed + 1e-6 >= _config.duration) stopSystem();
    }
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but changes the
            // drawing order. The index stays put so that the moved particle is still updated this
            // frame.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        float len = p.position.length();
        // A particle exactly on its emission point has no direction, so it gets neither radial nor
        // tangential pull until something else moves it.
        Vec2 radial = len > 0 ? p.position / len : Vec2{0, 0};
        // The radial direction turned 90 degrees counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + _config.gravity;
        // Velocity is advanced before position, so this frame's acceleration already affects this
        // frame's move.
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
        p.color = {p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt, p.color.b + p.colorDelta.b * dt,
                   p.color.a + p.colorDelta.a * dt};
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        ++i;
    }
    if (!_active && _particles.empty() && _autoRemove && getParent()) {
        // Removed by an action, which holds this node while it runs.
        _removing = true;
        runAction(RemoveSelf::create());
    }
}

// In Free mode, a particle emitted at world (100, 0) by an unrotated, unscaled emitter now at
// (130, 0) maps to (-30, 0) in the node, and so is still drawn at 100.
AffineTransform ParticleSystem::originToNode() const {
    switch (_positionType) {
        case PositionType::Free: return getWorldToNodeTransform();
        case PositionType::Relative: return getNodeToParentTransform().inverted();
        case PositionType::Grouped: break;
    }
    return AffineTransform::identity();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_particles.empty() || !_texture) return;
    // Clearing keeps the capacity, so the buffers are reused from frame to frame.
    _vertices.clear();
    _indices.clear();
    uint8_t opacity = getDisplayedOpacity();
    Color3B tint = getDisplayedColor();
    AffineTransform toNode = originToNode();
    for (const Particle& p : _particles) {
        // Only the emission point is mapped; the offset is already in node axes, so it turns and
        // scales with the node in all position types.
        Vec2 centre = toNode.apply(p.origin) + p.position;
        float half = p.size / 2;
        // Negated because spin is clockwise while the rotation formula below turns
        // counter-clockwise.
        float r = -degreesToRadians(p.rotation);
        float c = std::cos(r) * half, s = std::sin(r) * half;
        // The corners of a square turned by r, from lower left counter-clockwise. With size 16 and
        // no rotation, c is 8 and s is 0, giving (-8, -8), (8, -8), (8, 8), (-8, 8).
        Vec2 corner[4] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
        auto channel = [](float v, uint8_t k) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * float(k)); };
        // The node's colour scales r, g and b, while its opacity scales only alpha.
        Color4B color{channel(p.color.r, tint.r), channel(p.color.g, tint.g), channel(p.color.b, tint.b),
                      channel(p.color.a, opacity)};
        int base = int(_vertices.size());
        // Listed in the same order as the corners; v is 1 at the lower edge, so v runs downwards.
        Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k) _vertices.push_back({nodeToWorld.apply(centre + corner[k]), color, uv[k]});
        _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    renderer.drawTriangles(_texture.get(), _vertices.data(), int(_vertices.size()), _indices.data(),
                           int(_indices.size()), _config.blend);
}

}  // namespace engine
