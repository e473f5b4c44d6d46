/*
 * Formats a message once and hands the same line to stderr and to the sink. The public functions
 * only collect their arguments and pass them to write(), which filters by level, formats outside
 * the lock and then emits under it. Level, sink and quiet flag sit in one LogState.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Debug;
    LogSink sink;
    bool quiet = false;

    LogState() {
        // Read once, when the state is first used; any other value leaves Debug, and a later
        // setLogLevel() wins.
        if (const char* env = std::getenv("ENGINE_LOG_LEVEL")) {
            if (!std::strcmp(env, "info")) level = LogLevel::Info;
            else if (!std::strcmp(env, "warning")) level = LogLevel::Warning;
            else if (!std::strcmp(env, "error")) level = LogLevel::Error;
        }
    }
};

LogState& state() {
    // Built on first use, so logging already works from other static initializers.
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}

void write(LogLevel level, const char* format, va_list args) {
    LogState& s = state();
    // Relies on LogLevel being declared from least to most severe.
    if (level < s.level) return;
    {
        // Nobody would see the line: it is not even formatted.
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.quiet && !s.sink) return;
    }
    va_list copy;
    // The measuring pass uses up a va_list, so it gets a copy and args stays fresh for the real
    // pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(n > 0 ? size_t(n) : 0, '\0');
    // The extra byte is the string's own terminator: "x=%d" with 12 measures 4, and vsnprintf
    // writes 4 characters plus the null.
    if (n > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);

    // Keeps lines from different threads whole. The lock is held while the sink runs, so a sink
    // must not log or call setLogSink(): the mutex is not recursive.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.quiet) std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
    if (s.sink) s.sink(level, line);
}

}  // namespace

void log(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(level, format, args);
    va_end(args);
}

// A macro because va_start has to run in the variadic function itself; it needs that function's
// last named parameter to be called format.
#define ENGINE_LOG_AT(level_)          \
    va_list args;                      \
    va_start(args, format);            \
    write(level_, format, args);       \
    va_end(args)

void logDebug(const char* format, ...) { ENGINE_LOG_AT(LogLevel::Debug); }
void logWarning(const char* format, ...) { ENGINE_LOG_AT(LogLevel::Warning); }
void logError(const char* format, ...) { ENGINE_LOG_AT(LogLevel::Error); }

void setLogLevel(LogLevel level) { state().level = level; }

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().sink = std::move(sink);
}

void setLogQuiet(bool quiet) { state().quiet = quiet; }

}  // namespace engine
