#include "engine/platform/ReplayScript.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/io/FileSystem.h"

namespace engine {
namespace {

// Names match exactly, in lower case; key is left alone when nothing matches.
bool keyNamed(const std::string& name, KeyCode& key) {
    static const std::pair<const char*, KeyCode> names[] = {
        {"back", KeyCode::Back}, {"menu", KeyCode::Menu}, {"enter", KeyCode::Enter}, {"space", KeyCode::Space},
        {"left", KeyCode::Left}, {"right", KeyCode::Right}, {"up", KeyCode::Up},     {"down", KeyCode::Down}};
    for (const auto& [n, k] : names)
        if (name == n) {
            key = k;
            return true;
        }
    return false;
}

// The optional finger after a touch's point: a whole number from 0 to kLastFinger.
bool readFinger(std::istringstream& words, int& finger) {
    std::string word;
    // A missing finger is fine and leaves the caller's value, which parse sets to 0. A word that
    // is there must be a number as a whole, so "1x" and "10" are refused.
    if (!(words >> word)) return true;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), finger);
    return error == std::errc() && end == word.data() + word.size() && finger >= 0 &&
           finger <= ReplayScript::kLastFinger;
}

// Nothing may follow a step: a word too many is a mistake, never ignored.
bool atEnd(std::istringstream& words) {
    std::string extra;
    return !(words >> extra);
}

}  // namespace

bool ReplayScript::parse(const std::string& text, std::string& error) {
    _steps.clear();
    _next = 0;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Only the text from "#" on is cut, so the line still counts and error messages give the
        // number seen in an editor.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        double time;
        std::string what;
        if (!(words >> time)) {
            // No time could be read, which is allowed only on a blank line. "\r" counts as blank
            // so that files with Windows line endings work.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = "line " + std::to_string(number) + ": expected a time in seconds";
            return false;
        }
        if (!(words >> what) || time < 0) {
            error = "line " + std::to_string(number) + ": expected down, move, up, key, keydown or keyup after the time";
            return false;
        }
        Step step{time, false, TouchPhase::Began, 0, {}, KeyCode::Unknown, false};
        if (what == "down" || what == "move" || what == "up" || what == "cancel") {
            step.phase = what == "down" ? TouchPhase::Began
                         : what == "move" ? TouchPhase::Moved
                         : what == "up"   ? TouchPhase::Ended
                                          : TouchPhase::Cancelled;
            if (!(words >> step.point.x >> step.point.y)) {
                error = "line " + std::to_string(number) + ": " + what + " needs x and y";
                return false;
            }
            if (!readFinger(words, step.finger)) {
                error = "line " + std::to_string(number) + ": the finger after x and y is a number from 0 to " +
                        std::to_string(kLastFinger);
                return false;
            }
            if (!atEnd(words)) {
                error = "line " + std::to_string(number) + ": unexpected words after the step";
                return false;
            }
            _steps.push_back(step);
        } else if (what == "key" || what == "keydown" || what == "keyup") {
            std::string name;
            if (!(words >> name) || !keyNamed(name, step.key)) {
                error = "line " + std::to_string(number) + ": unknown key (back, menu, enter, space, left, right, up, down)";
                return false;
            }
            if (!atEnd(words)) {
                error = "line " + std::to_string(number) + ": unexpected words after the step";
                return false;
            }
            step.isKey = true;
            step.pressed = what != "keyup";
            _steps.push_back(step);
            // "key" becomes two steps with the same time, the press and then the release.
            if (what == "key") {
                step.pressed = false;
                _steps.push_back(step);
            }
        } else {
            error = "line " + std::to_string(number) + ": unknown step \"" + what + "\"";
            return false;
        }
    }
    // The sort must be stable: steps with equal times keep their file order, so the release from
    // "key" stays after its press. feed needs the order by time because it stops at the first step
    // that is not yet due.
    std::stable_sort(_steps.begin(), _steps.end(), [](const Step& a, const Step& b) { return a.time < b.time; });
    return true;
}

bool ReplayScript::loadFile(const std::string& path, std::string& error) {
    // Checked on what was opened: a FIFO or a device would block or read for ever.
    std::string text, problem;
    if (!FileSystem::readOptionFile(path, text, problem)) {
        error = "cannot read " + path + ": " + problem;
        return false;
    }
    return parse(text, error);
}

// Each step is queued once, as _next stays where the last call stopped. Steps that fell between
// two frames go out together, in order, at the later one.
void ReplayScript::feed(double time) {
    Director* director = Director::getInstance();
    // A small margin so a step written at a frame's time lands in that frame.
    for (; _next < _steps.size() && _steps[_next].time <= time + 1e-6; ++_next) {
        const Step& s = _steps[_next];
        if (s.isKey)
            director->queueKey(s.key, s.pressed);
        else
            director->queueTouch(s.phase, s.finger, s.point);
    }
}

}  // namespace engine
