#pragma once

#include <optional>
#include <string_view>

#include <json/value.h>

namespace engine {

// Values nest at most this deep; deeper text is refused before it can exhaust
// the stack (ours nest fewer than ten levels).
constexpr unsigned kMaxJsonDepth = 128;

// The one way text from outside the code (files, resources, remote values,
// HTTP answers) becomes JSON. Comments are allowed. Text that is not one JSON
// value with nothing after it but blanks and comments, or that nests deeper
// than kMaxJsonDepth, gives none and one log line naming `what`; nothing the
// reader does can throw past it.
std::optional<Json::Value> readJson(std::string_view text, std::string_view what);

}  // namespace engine
