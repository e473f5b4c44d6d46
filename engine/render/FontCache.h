#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open TrueType fonts by file and size. "System font" names (for example "Arial")
// all map to one bundled font with Latin and CJK glyphs.
class FontCache {
public:
    static FontCache* getInstance();

    // The font of a file (a resource name or a path) at a size in points; falls back
    // to the system font, with a log line, when the file cannot be opened. nullptr
    // only when no font at all can be had.
    TTF_Font* fontForFile(const std::string& fontFile, float size);
    // The bundled font for any system font name.
    TTF_Font* systemFont(const std::string& fontName, float size);

    // The resource the system font names map to; "fonts/zumd.ttf" by default.
    void setSystemFontFile(const std::string& fontFile);
    const std::string& getSystemFontFile() const { return _systemFontFile; }

    // Closes every open font.
    void clear();

private:
    FontCache() = default;
    TTF_Font* open(const std::string& fullPath, int pixelSize);
    std::string resolve(const std::string& fontFile) const;
    // A font file mapped into memory, kept for the life of the process (fonts may be
    // opened from it again after clear()); nullptr when it cannot be mapped.
    struct MappedFile {
        const void* data = nullptr;
        size_t size = 0;
    };
    const MappedFile* mapped(const std::string& fullPath);

    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::map<std::string, MappedFile> _files;  // by full path; no data: could not be mapped
    std::string _systemFontFile = "fonts/zumd.ttf";
    std::mutex _mutex;
};

}  // namespace engine
