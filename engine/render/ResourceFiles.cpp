/*
 * Derives names and folders from resource paths by plain string work, and loads JSON files whose
 * top level must be an object.
 */
#include "engine/render/ResourceFiles.h"

#include <json/value.h>

#include "engine/io/FileSystem.h"
#include "engine/io/JsonReader.h"

namespace engine {

std::string replacePlistExtension(const std::string& name, const std::string& extension) {
    const std::string plist = ".plist";
    // The strict size test keeps the subtraction from wrapping, and leaves a bare ".plist"
    // unchanged.
    if (name.size() > plist.size() && name.compare(name.size() - plist.size(), plist.size(), plist) == 0)
        return name.substr(0, name.size() - plist.size()) + extension;
    return name;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // Keeping the slash lets a file name be appended directly: "a/b.png" gives "a/".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool readJsonObject(const std::string& fullPath, Json::Value& out, std::string& error) {
    error.clear();
    std::optional<Json::Value> read = readJson(FileSystem::getInstance()->getStringFromFile(fullPath), fullPath);
    if (!read) {
        error = "not JSON";
        return false;
    }
    // Written before the object check, so out is also replaced when the value turns out to be,
    // say, an array; text that is not JSON leaves it untouched.
    out = std::move(*read);
    if (!out.isObject()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}

}  // namespace engine
