#pragma once

#include <string>

namespace Json {
class Value;
}

namespace engine {

// Small helpers for the engine's own resource files (sheets, particles).

// "a/b.plist" -> "a/b" + extension; other names are returned as they are.
std::string replacePlistExtension(const std::string& name, const std::string& extension);
// The folder part of a path, with its trailing '/' ("" for none).
std::string folderOf(const std::string& path);
// Reads a JSON object from a file (full path) with readJson; false with the reason otherwise.
bool readJsonObject(const std::string& fullPath, Json::Value& out, std::string& error);

}  // namespace engine
