#include "engine/render/FontCache.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/MediaLibraries.h"

namespace engine {

FontCache* FontCache::getInstance() {
    static FontCache* cache = new FontCache();
    return cache;
}

void FontCache::setSystemFontFile(const std::string& fontFile) {
    std::lock_guard<std::mutex> lock(_mutex);
    _systemFontFile = fontFile;
}

std::string FontCache::resolve(const std::string& fontFile) const {
    FileSystem* files = FileSystem::getInstance();
    std::string full = files->fullPathForFilename(fontFile);
    // Parts name fonts by their bare file name; the build keeps them in fonts/.
    if (full.empty() && fontFile.find('/') == std::string::npos) full = files->fullPathForFilename("fonts/" + fontFile);
    return full;
}

const FontCache::MappedFile* FontCache::mapped(const std::string& fullPath) {
    if (auto it = _files.find(fullPath); it != _files.end()) return it->second.data ? &it->second : nullptr;
    MappedFile& file = _files[fullPath];
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0) {
        void* data = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) file = {data, size_t(info.st_size)};
    }
    if (fd >= 0) ::close(fd);
    return file.data ? &file : nullptr;
}

TTF_Font* FontCache::open(const std::string& fullPath, int pixelSize) {
    auto key = std::make_pair(fullPath, pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    // Mapped once and read in place by every size: through the file, each glyph the
    // font library looks up would be a seek and a read.
    const MappedFile* file = mapped(fullPath);
    TTF_Font* font = file ? TTF_OpenFontRW(SDL_RWFromConstMem(file->data, int(file->size)), 1, pixelSize)
                          : TTF_OpenFont(fullPath.c_str(), pixelSize);
    if (!font) {
        logError("FontCache: cannot open %s: %s", fullPath.c_str(), TTF_GetError());
        return nullptr;
    }
    _fonts[key] = font;
    return font;
}

TTF_Font* FontCache::fontForFile(const std::string& fontFile, float size) {
    if (!MediaLibraries::ensureFonts()) return nullptr;
    // Whole pixels, at least 1: 17.6 and 18.2 both give 18 and share one font, and 0.2 gives 1.
    int pixels = std::max(1, int(std::lround(size)));
    std::lock_guard<std::mutex> lock(_mutex);
    std::string full = fontFile.empty() ? "" : resolve(fontFile);
    if (TTF_Font* font = full.empty() ? nullptr : open(full, pixels)) return font;
    std::string fallback = resolve(_systemFontFile);
    if (!fontFile.empty() && fontFile != _systemFontFile)
        logWarning("FontCache: no font %s; using %s", fontFile.c_str(), _systemFontFile.c_str());
    if (fallback.empty()) {
        logError("FontCache: the system font %s is missing", _systemFontFile.c_str());
        return nullptr;
    }
    return open(fallback, pixels);
}

TTF_Font* FontCache::systemFont(const std::string& fontName, float size) {
    std::string file;
    {
        // The lock ends with this block because fontForFile takes the same mutex, which one thread
        // must not lock twice.
        std::lock_guard<std::mutex> lock(_mutex);
        file = _systemFontFile;
    }
    return fontForFile(file, size);
}

void FontCache::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    // Font pointers handed out earlier are dead after this; callers have to ask for them again.
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
    _fonts.clear();
}

}  // namespace engine
