#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// printf-style logging with a level; goes to stderr and to the sink when one is set.
void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Lines below this level are dropped (Debug by default; ENGINE_LOG_LEVEL overrides).
void setLogLevel(LogLevel level);
// Receives every line that passes the level; tests use it to read what was logged.
using LogSink = std::function<void(LogLevel, const std::string&)>;
void setLogSink(LogSink sink);
// Stops printing to stderr (the sink still receives the lines).
void setLogQuiet(bool quiet);

}  // namespace engine
