#include "engine/io/KeyValueStore.h"

#include <json/writer.h>

#include <climits>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/JsonReader.h"

namespace engine {

KeyValueStore* KeyValueStore::getInstance() {
    static KeyValueStore store;
    return &store;
}

std::string KeyValueStore::filePath() const { return FileSystem::getInstance()->getWritablePath() + kFileName; }

Json::Value& KeyValueStore::values() {
    if (_loaded) return _values;
    _loaded = true;
    _values = Json::Value(Json::objectValue);
    const std::string path = filePath();
    std::vector<uint8_t> data;
    std::string problem;
    if (!FileSystem::readSavedFile(path, data, problem)) return _values;
    if (problem.empty() && readText(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), path))
        return _values;
    // Kept aside: the next flush writes a fresh store in its place.
    const std::string why = problem.empty() ? "" : " (" + problem + ")";
    logError("KeyValueStore: %s is damaged%s, starting with an empty store", path.c_str(), why.c_str());
    FileSystem::keepDamagedCopy(path);
    return _values;
}

bool KeyValueStore::readText(std::string_view text, const std::string& what) {
    _loaded = true;
    _values = Json::Value(Json::objectValue);
    std::optional<Json::Value> read = readJson(text, what);
    if (!read || !read->isObject()) return false;
    _values = std::move(*read);
    return true;
}

const Json::Value& KeyValueStore::lookup(const std::string& key) {
    // Static, so the reference returned for an absent key outlives the call. find() is used
    // because, unlike operator[] on a non-const value, it adds no member.
    static const Json::Value missing;
    const Json::Value* found = values().find(key.data(), key.data() + key.size());
    return found ? *found : missing;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    const Json::Value& v = lookup(key);
    if (v.isBool()) return v.asBool();
    // A whole number past 64 bits counts as integral too: compared as a double, it never throws.
    if (v.isIntegral()) return v.asDouble() != 0;
    // Reached by strings, by fractions such as 0.5 and by absent keys.
    return defaultValue;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    const Json::Value& v = lookup(key);
    if (v.isInt()) return v.asInt();
    if (v.isBool()) return v.asBool() ? 1 : 0;
    // The range test keeps the cast defined. The fraction is cut towards zero: 2.9 gives 2 and
    // -2.9 gives -2.
    if (v.isDouble() && v.asDouble() >= INT_MIN && v.asDouble() <= INT_MAX) return int(v.asDouble());
    return defaultValue;
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) {
    const Json::Value& v = lookup(key);
    return v.isNumeric() && !v.isBool() ? float(v.asDouble()) : defaultValue;
}

double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) {
    const Json::Value& v = lookup(key);
    return v.isNumeric() && !v.isBool() ? v.asDouble() : defaultValue;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Json::Value& v = lookup(key);
    return v.isString() ? v.asString() : defaultValue;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) { values()[key] = value; }
void KeyValueStore::setIntegerForKey(const std::string& key, int value) { values()[key] = value; }
void KeyValueStore::setFloatForKey(const std::string& key, float value) { values()[key] = double(value); }
void KeyValueStore::setDoubleForKey(const std::string& key, double value) { values()[key] = value; }
void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) { values()[key] = value; }

bool KeyValueStore::hasKey(const std::string& key) { return values().isMember(key); }
void KeyValueStore::deleteValueForKey(const std::string& key) { values().removeMember(key); }

std::string KeyValueStore::text() {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = " ";
    return Json::writeString(builder, values()) + "\n";
}

// text() goes through values(), so a flush with nothing in memory reads the file first and writes
// its values back, not an empty store.
bool KeyValueStore::flush() { return FileSystem::writeStringToFile(text(), filePath()); }

void KeyValueStore::reset() {
    // Getters and setters do not meet this null: with _loaded false, values() puts an object in
    // its place first.
    _values = Json::Value();
    _loaded = false;
}

}  // namespace engine
