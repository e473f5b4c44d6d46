#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/events/Event.h"

namespace engine {

// A play-through as text, one step a line: a time in seconds from the start, then
// what happens. Points are in design coordinates (origin bottom-left); "#" starts a
// comment.
//
//   0.50 down 320 568      finger 0 touches
//   0.60 move 330 560      ... drags
//   0.70 up 330 560        ... lifts
//   1.00 down 100 100 1    a trailing number (0 to 9) picks another finger
//   2.00 key back          the back key: pressed and released
//   2.50 keydown back      pressed only (keyup releases)
class ReplayScript {
public:
    struct Step {
        double time;
        bool isKey;
        TouchPhase phase;
        int finger;
        Vec2 point;
        KeyCode key;
        bool pressed;
    };

    // Fingers are numbered from 0 to this.
    static constexpr int kLastFinger = 9;

    // Reads a script; false with a message naming the line when a line cannot be read.
    bool parse(const std::string& text, std::string& error);
    bool loadFile(const std::string& path, std::string& error);

    // Queues every step due by time (seconds since the start) into the director.
    void feed(double time);
    bool finished() const { return _next >= _steps.size(); }
    const std::vector<Step>& steps() const { return _steps; }

private:
    std::vector<Step> _steps;  // by time, ties in file order
    size_t _next = 0;
};

}  // namespace engine
