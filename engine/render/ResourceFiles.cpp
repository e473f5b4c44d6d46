#include "engine/render/ResourceFiles.h"

#include <json/json.h>

#include <memory>

#include "engine/io/FileSystem.h"

namespace engine {

std::string replacePlistExtension(const std::string& name, const std::string& extension) {
    const std::string plist = ".plist";
    if (name.size() > plist.size() && name.compare(name.size() - plist.size(), plist.size(), plist) == 0)
        return name.substr(0, name.size() - plist.size()) + extension;
    return name;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool readJsonObject(const std::string& fullPath, Json::Value& out, std::string& error) {
    std::string text = FileSystem::getInstance()->getStringFromFile(fullPath);
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    error.clear();
    if (!reader->parse(text.data(), text.data() + text.size(), &out, &error)) return false;
    if (!out.isObject()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}

}  // namespace engine
