#pragma once

#include <cstddef>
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

    // A file replaced whole or not at all. What is written goes to a temporary
    // file of its own beside it (a fresh name, created exclusively, never through
    // a link), which commit() syncs and renames over the file: an interrupted
    // save leaves the old file whole, and of two processes saving at once the
    // last rename wins. Dropped without a commit, the temporary file is removed.
    class Replacement {
    public:
        explicit Replacement(const std::string& fullPath);
        ~Replacement();
        Replacement(const Replacement&) = delete;
        Replacement& operator=(const Replacement&) = delete;
        bool isOpen() const { return _fd >= 0; }
        const std::string& tempPath() const { return _tempPath; }
        bool write(const void* data, size_t size);
        // False, with a log line, when anything since the opening failed.
        bool commit();

    private:
        std::string _fullPath, _tempPath;
        int _fd = -1;
        bool _failed = false;
    };
    // A whole file written through a Replacement.
    static bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath);
    static bool writeStringToFile(const std::string& data, const std::string& fullPath);
    // Temporary files are "<name>.tmp." and six letters or digits.
    static bool isTempFileName(const std::string& name);
    // Removes the temporary files that saves cut off left in the folder; one
    // changed in the last minute may be another process's save under way, and stays.
    static constexpr int kTempFileAgeSeconds = 60;
    static int removeLeftoverTempFiles(const std::string& folder);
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
