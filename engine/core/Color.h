#pragma once

#include <cstdint>

namespace engine {

// An opaque colour, 0 to 255 a channel.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

// A colour with alpha, 0 to 255 a channel.
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    constexpr Color4B(Color3B c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr bool operator==(const Color4B&) const = default;
    constexpr Color3B rgb() const { return {r, g, b}; }
};

// A colour with alpha, 0 to 1 a channel (what draw nodes and particle files use).
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    constexpr explicit Color4F(Color4B c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    constexpr bool operator==(const Color4F&) const = default;
    // Rounded to the nearest step, clamped to 0..255.
    constexpr Color4B toColor4B() const { return {channel(r), channel(g), channel(b), channel(a)}; }

private:
    static constexpr uint8_t channel(float v) {
        return v <= 0 ? 0 : v >= 1 ? 255 : static_cast<uint8_t>(v * 255.0f + 0.5f);
    }
};

}  // namespace engine
