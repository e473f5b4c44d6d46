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

}  // namespace

std::optional<Json::Value> readJson(std::string_view text, std::string_view what) {
    Json::Value value;
    std::string errors;
    try {
        // Made once a thread: a parse starts afresh, even after one that threw.
        thread_local const std::unique_ptr<Json::CharReader> reader = makeReader();
        if (reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return value;
    } catch (const std::exception& e) {
        // jsoncpp throws past its nesting limit; allocation can fail on hostile text.
        errors = e.what();
    }
    logWarning("%.*s is not JSON: %s", int(what.size()), what.data(), oneLine(errors).c_str());
    return std::nullopt;
}

}  // namespace engine
