#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Finds resources by name through ordered search paths, and reads and writes
// files. The resource root is always searched last, so names that carry their
// folder ("json/ads_config.json") resolve too. Safe to call from any thread.
class FileSystem {
public:
    static FileSystem* getInstance();

    // The folder the relative search paths hang from.
    void setResourceRoot(const std::string& root);
    std::string getResourceRoot() const;
    // Replaces the search paths; earlier entries win. Relative entries are under the resource root.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    // The search paths as absolute folders ending with '/', the resource root last.
    std::vector<std::string> getSearchPaths() const;

    // The full path of a resource, or "" when no search path holds it.
    // Absolute names are returned as they are when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    static bool isDirectoryExist(const std::string& path);
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
    // Contents of a resource or of an absolute path; empty when it cannot be read.
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

    // The folder for the game's own files: absolute, ending with '/', created
    // on first use. A relative folder is taken from the current one when set.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Writes a whole file through a temporary file in the same folder, synced and
    // renamed over the old one: an interrupted write leaves the old file whole.
    static bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath);
    static bool writeStringToFile(const std::string& data, const std::string& fullPath);
    static bool removeFile(const std::string& fullPath);
    // Moves a damaged file that is about to be replaced out of the way, so what
    // the player had is never destroyed silently: "<path>.damaged", then
    // ".damaged.2" up to kKeptDamagedCopies; with every place taken the last
    // one is replaced, so the earliest copies stay. Logged; false when it failed.
    static constexpr int kKeptDamagedCopies = 3;
    static bool keepDamagedCopy(const std::string& fullPath);
    static bool createDirectory(const std::string& path);

    void purgeCachedEntries();

private:
    FileSystem();
    std::string resolveLocked(const std::string& name) const;
    static std::string asFolder(const std::string& path);

    mutable std::mutex _mutex;
    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;  // absolute, ending with '/'
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
    std::string _writablePath;
};

}  // namespace engine
