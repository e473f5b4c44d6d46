#include "engine/io/JsonReader.h"

#include <exception>
#include <memory>
#include <string>

#include <json/reader.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::unique_ptr<Json::CharReader> makeReader() {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowTrailingCommas"] = false;
    builder["stackLimit"] = kMaxJsonDepth;
    // One value, then nothing but blanks and comments.
    builder["failIfExtra"] = true;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

// The reader's messages span lines and pad them; a log line is one.
std::string oneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        bool blank = c == '\n' || c == '\r' || c == ' ' || c == '\t';
        if (!blank) line += c;
        else if (!line.empty() && line.back() != ' ') line += ' ';
    }
    if (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::optional<Json::Value> parse(std::string_view text, std::string& errors) {
    Json::Value value;
    try {
        // Made once a thread: a parse starts afresh, even after one that threw.
        thread_local const std::unique_ptr<Json::CharReader> reader = makeReader();
        if (reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return value;
    } catch (const std::exception& e) {
        // jsoncpp throws past its nesting limit; allocation can fail on hostile text.
        errors = e.what();
    }
    return std::nullopt;
}

}  // namespace

std::optional<Json::Value> readJson(std::string_view text, std::string_view what) {
    std::string errors;
    // The reader takes a zero byte for the end, and would let what follows pass.
    if (text.find('\0') != std::string_view::npos) errors = "a zero byte in the text";
    else if (std::optional<Json::Value> value = parse(text, errors)) return value;
    logWarning("%.*s is not JSON: %s", int(what.size()), what.data(), oneLine(errors).c_str());
    return std::nullopt;
}

}  // namespace engine
