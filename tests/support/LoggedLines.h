#pragma once

#include <string>

#include "engine/core/Log.h"

namespace testing_support {

// Collects every line logged while it lives, off stderr, one line after another.
struct LoggedLines {
    LoggedLines() {
        engine::setLogQuiet(true);
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines += line + "\n"; });
    }
    ~LoggedLines() {
        engine::setLogSink(nullptr);
        engine::setLogQuiet(false);
    }
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;
    std::string lines;
};

}  // namespace testing_support
