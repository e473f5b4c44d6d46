#pragma once

#include <string>
#include <string_view>

#include <json/value.h>

namespace engine {

// Settings and flags that outlive the process, kept in one JSON file in the
// writable folder. Changes stay in memory until flush(); a damaged file (or
// one over FileSystem::kSavedFileLimit) is logged, kept aside, and the store
// starts empty.
class KeyValueStore {
public:
    static KeyValueStore* getInstance();
    static constexpr const char* kFileName = "UserDefault.json";

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // Writes the store to its file; false when the write failed.
    bool flush();
    // Forgets what is in memory; the next access reads the file again.
    void reset();
    std::string filePath() const;

    // The store as the file's text would hold it, and read from such a text in
    // place of the file (false, with an empty store, when it is no store).
    std::string text();
    bool readText(std::string_view text, const std::string& what);

private:
    KeyValueStore() = default;
    Json::Value& values();
    const Json::Value& lookup(const std::string& key);

    Json::Value _values;
    bool _loaded = false;
};

}  // namespace engine
