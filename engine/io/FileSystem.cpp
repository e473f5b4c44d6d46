#include "engine/io/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// stat follows links, so a link to a regular file counts; a folder does not.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped: 10 bytes with
// 4 taken leaves 6. An interrupted call is retried; another failure leaves the reason in errno.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// An absolute folder from the environment, or "": a relative one would be
// taken for a resource name, and XDG says to ignore it.
std::string absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return "";
    if (value[0] == '/') return value;
    logWarning("FileSystem: %s is not an absolute folder; ignored", name);
    return "";
}

// Tries XDG_DATA_HOME, then HOME, then /tmp. With only HOME set, to /home/a, the base is
// /home/a/.local/share.
std::string defaultWritablePath() {
    std::string base = absoluteFromEnvironment("XDG_DATA_HOME");
    if (base.empty()) {
        std::string home = absoluteFromEnvironment("HOME");
        base = home.empty() ? "/tmp" : home + "/.local/share";
    }
    return base + "/flippath/";
}

// A relative folder taken from where the program started, so that files
// written there are found again by their full path, never as resources.
std::string absoluteFolder(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    // Normalising works on the text alone: "../data" set from /game/bin becomes /game/data.
    return ec ? path : absolute.lexically_normal().string();
}

}  // namespace

FileSystem* FileSystem::getInstance() {
    static FileSystem instance;
    return &instance;
}

FileSystem::FileSystem() : _resourceRoot(asFolder(fs::current_path().string())) {}

std::string FileSystem::asFolder(const std::string& path) {
    if (path.empty()) return "";
    return path.back() == '/' ? path : path + "/";
}

void FileSystem::setResourceRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = asFolder(absoluteFolder(root));
    _fullPathCache.clear();
}

std::string FileSystem::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _resourceRoot;
}

void FileSystem::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    for (const std::string& p : paths) _searchPaths.push_back(asFolder(p));
    _fullPathCache.clear();
}

void FileSystem::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (front) _searchPaths.insert(_searchPaths.begin(), asFolder(path));
    else _searchPaths.push_back(asFolder(path));
    _fullPathCache.clear();
}

std::vector<std::string> FileSystem::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> result;
    for (const std::string& p : _searchPaths) result.push_back(isAbsolutePath(p) ? p : _resourceRoot + p);
    result.push_back(_resourceRoot);
    return result;
}

std::string FileSystem::resolveLocked(const std::string& name) const {
    if (name.empty()) return "";
    if (isAbsolutePath(name)) return isRegularFile(name) ? name : "";
    if (auto it = _fullPathCache.find(name); it != _fullPathCache.end()) return it->second;
    std::string found;
    for (const std::string& p : _searchPaths) {
        std::string candidate = (isAbsolutePath(p) ? p : _resourceRoot + p) + name;
        if (isRegularFile(candidate)) {
            found = candidate;
            break;
        }
    }
    if (found.empty() && isRegularFile(_resourceRoot + name)) found = _resourceRoot + name;
    if (!found.empty()) _fullPathCache.emplace(name, found);
    return found;
}

std::string FileSystem::fullPathForFilename(const std::string& name) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return resolveLocked(name);
}

bool FileSystem::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileSystem::isDirectoryExist(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Missing, unreadable and zero-length files all give an empty vector, so a caller that must tell
// them apart needs another check.
std::vector<uint8_t> FileSystem::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

FileSystem::ReadResult FileSystem::readFile(const std::string& fullPath, size_t limit, std::vector<uint8_t>& data) {
    data.clear();
    // Non-blocking, so that opening a FIFO returns at once; the checks are made
    // on what was opened.
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    ReadResult result = ReadResult::Read;
    struct stat st;
    if (::fstat(fd, &st) != 0) result = ReadResult::Failed;
    else if (!S_ISREG(st.st_mode)) result = ReadResult::NotAFile;
    else if (uint64_t(st.st_size) > limit) result = ReadResult::TooLarge;
    else {
        // Read to the end rather than by the size: a file that grew since is
        // refused too. One byte more than the size finds the end in one pass.
        const size_t cap = limit == kAnySize ? limit : limit + 1;
        data.resize(size_t(st.st_size) + 1);
        size_t got = 0;
        while (result == ReadResult::Read && got < cap) {
            if (got == data.size()) data.resize(std::min(cap, got * 2));
            ssize_t n = ::read(fd, data.data() + got, data.size() - got);
            if (n == 0) break;
            if (n > 0) got += size_t(n);
            else if (errno != EINTR) result = ReadResult::Failed;
        }
        data.resize(got);
        if (got > limit) result = ReadResult::TooLarge;
    }
    ::close(fd);
    if (result != ReadResult::Read) data.clear();
    return result;
}

std::string FileSystem::readProblem(ReadResult result, size_t limit) {
    switch (result) {
        case ReadResult::Read: return "";
        case ReadResult::Missing: return "there is no such file";
        case ReadResult::NotAFile: return "it is not a regular file";
        case ReadResult::TooLarge: return "it is larger than " + std::to_string(limit) + " bytes";
        case ReadResult::Failed: break;
    }
    return std::string("it cannot be read");
}

bool FileSystem::readSavedFile(const std::string& fullPath, std::vector<uint8_t>& data, std::string& problem) {
    const ReadResult read = readFile(fullPath, kSavedFileLimit, data);
    problem = readProblem(read, kSavedFileLimit);
    return read != ReadResult::Missing && read != ReadResult::NotAFile;
}

bool FileSystem::readOptionFile(const std::string& path, std::string& text, std::string& problem) {
    std::vector<uint8_t> data;
    const ReadResult read = readFile(path, kOptionFileLimit, data);
    problem = readProblem(read, kOptionFileLimit);
    text.assign(data.begin(), data.end());
    return read == ReadResult::Read;
}

std::string FileSystem::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

// The default is chosen on first need, under the lock. The folder check runs on a copy after the
// lock is released, and on each call, so a folder deleted meanwhile is made again.
std::string FileSystem::getWritablePath() const {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_writablePath.empty()) const_cast<FileSystem*>(this)->_writablePath = defaultWritablePath();
        path = _writablePath;
    }
    if (!isDirectoryExist(path)) createDirectory(path);
    return path;
}

// An empty path restores the default at the next getWritablePath, which is also where the folder
// gets created.
void FileSystem::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = asFolder(absoluteFolder(path));
}

namespace {

constexpr char kTempMark[] = ".tmp.";
constexpr size_t kTempLetters = 6;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool isLetterOrDigit(char c) { return std::memchr(kLetters, c, sizeof kLetters - 1) != nullptr; }

// Six letters or digits no other save is likely to pick; the exclusive create
// settles the rare clash.
std::string tempLetters() {
    uint8_t random[kTempLetters];
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != ssize_t(sizeof random)) {
        // No random bytes yet (early at boot): the process, the time and a count differ enough.
        static std::atomic<uint64_t> count{0};
        uint64_t mix = (uint64_t(::getpid()) << 24) ^ uint64_t(std::time(nullptr)) ^ (++count * 0x9e3779b97f4a7c15ull);
        for (uint8_t& r : random) {
            r = uint8_t(mix);
            mix = (mix >> 8) | (mix << 56);
        }
    }
    std::string letters;
    for (uint8_t r : random) letters += kLetters[r % (sizeof kLetters - 1)];
    return letters;
}

// A temporary file of its own beside the file, open for writing; -1 when none
// could be made. Created exclusively, so neither another save's file nor a
// link planted under the name is ever opened.
int createTempFile(const std::string& fullPath, std::string& tempPath) {
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempPath = fullPath + kTempMark + tempLetters();
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    return fd;
}

}  // namespace

bool FileSystem::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) {
    std::string tmp;
    int fd = createTempFile(fullPath, tmp);
    if (fd < 0) {
        logError("FileSystem: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), fullPath.c_str()) == 0;
    if (!ok) {
        logError("FileSystem: writing %s failed: %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string folder = fs::path(fullPath).parent_path().string();
    if (int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool FileSystem::writeStringToFile(const std::string& data, const std::string& fullPath) {
    return writeDataToFile(std::vector<uint8_t>(data.begin(), data.end()), fullPath);
}

// A file that is already gone also gives false.
bool FileSystem::removeFile(const std::string& fullPath) { return ::unlink(fullPath.c_str()) == 0; }

bool FileSystem::isTempFileName(const std::string& name) {
    const size_t mark = sizeof kTempMark - 1;
    if (name.size() <= mark + kTempLetters) return false;
    const size_t at = name.size() - kTempLetters - mark;
    if (name.compare(at, mark, kTempMark) != 0) return false;
    for (size_t i = at + mark; i < name.size(); ++i)
        if (!isLetterOrDigit(name[i])) return false;
    return true;
}

int FileSystem::removeLeftoverTempFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const std::string base = asFolder(folder);
    const time_t now = std::time(nullptr);
    int removed = 0;
    while (removed < kMostTempFilesRemoved) {
        const dirent* entry = ::readdir(dir);
        if (!entry) break;
        if (!isTempFileName(entry->d_name)) continue;
        const std::string path = base + entry->d_name;
        struct stat st;
        // Only files and links: never a folder that happens to have such a name.
        if (::lstat(path.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) continue;
        if (now - st.st_mtime < kTempFileAgeSeconds && st.st_mtime <= now) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    if (removed > 0) logWarning("FileSystem: removed %d temporary files saves left in %s", removed, folder.c_str());
    return removed;
}

bool FileSystem::keepDamagedCopy(const std::string& fullPath) {
    std::string aside;
    for (int n = 1; n <= kKeptDamagedCopies; ++n) {
        aside = fullPath + ".damaged" + (n == 1 ? "" : "." + std::to_string(n));
        struct stat st;
        // lstat does not follow links, so even a dangling link counts as a taken name.
        if (::lstat(aside.c_str(), &st) != 0) break;
    }
    if (std::rename(fullPath.c_str(), aside.c_str()) != 0) {
        logError("FileSystem: cannot keep the damaged %s aside: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    logWarning("FileSystem: kept the damaged %s as %s", fullPath.c_str(), aside.c_str());
    return true;
}

bool FileSystem::createDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories reports no error for a folder that already exists, so that counts as
    // success too.
    return !ec && isDirectoryExist(path);
}

void FileSystem::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(_mutex);
    _fullPathCache.clear();
}

}  // namespace engine
