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

    // Reading a whole file at a full path, refused before a byte is read when it
    // is no regular file (a FIFO or a device never blocks or runs on) or holds
    // more than `limit` bytes.
    enum class ReadResult { Read, Missing, NotAFile, TooLarge, Failed };
    static ReadResult readFile(const std::string& fullPath, size_t limit, std::vector<uint8_t>& data);
    // Why a read gave no data, for a log line or a message: "" when it was read.
    static std::string readProblem(ReadResult result, size_t limit);
    static constexpr size_t kAnySize = SIZE_MAX;
    // One of the game's own files of the writable folder, for a reader that keeps
    // a damaged one aside: false when there is none (anything but a regular file
    // under its name counts as none, as it always has); else true, with its data,
    // or with why it gave none in `problem` (at most kSavedFileLimit is read).
    static bool readSavedFile(const std::string& fullPath, std::vector<uint8_t>& data, std::string& problem);
    // A file named on the command line: true with its text, else false with why
    // it gave none in `problem` (at most kOptionFileLimit is read).
    static bool readOptionFile(const std::string& path, std::string& text, std::string& problem);
    // The most the game reads of a file of its own in the writable folder (its
    // files stay under 10 KB), and of a file named on the command line.
    static constexpr size_t kSavedFileLimit = 256 * 1024;
    static constexpr size_t kOptionFileLimit = 1024 * 1024;

    // The folder for the game's own files: absolute, ending with '/', created
    // on first use. A relative folder is taken from the current one when set.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Writes a whole file, replacing it whole or not at all: the bytes go to a
    // temporary file of its own beside it (a fresh name, created exclusively,
    // never through a link), synced and renamed over the file. An interrupted
    // save leaves the old file whole, and of two processes saving at once the
    // last rename wins. False, with a log line, when it failed.
    static bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath);
    static bool writeStringToFile(const std::string& data, const std::string& fullPath);
    // Temporary files are "<name>.tmp." and six letters or digits.
    static bool isTempFileName(const std::string& name);
    // Removes the temporary files that saves cut off left in the folder; one
    // changed in the last minute may be another process's save under way, and
    // stays. At most kMostTempFilesRemoved a call, so that a folder stuffed with
    // them never slows a start (a cut-off save leaves one).
    static constexpr int kTempFileAgeSeconds = 60;
    static constexpr int kMostTempFilesRemoved = 100;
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
