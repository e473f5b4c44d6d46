#pragma once

#include <list>
#include <string>
#include <vector>

#include "storage/Csv.h"

// The pictures and sprite sheets listed in "textures.csv", with the pixel
// format each is loaded in; loads them now or one after another in the background.
class TexturesMgr {
public:
    static constexpr const char* kFileName = "textures.csv";
    static constexpr const char* kAsyncOverNotification = "ASYNC_OVER_NOTIFICATION";

    struct TextureDef {
        std::string id;      // the picture's base name
        std::string unused;  // stays empty
        std::string type;    // "plist": a sprite sheet; anything else: one picture
        std::string format;  // "RGBA4444", anything else: 32-bit RGBA
    };

    static TexturesMgr* getInstance();
    // Reads a table of "ID", "Type" and "Format" in file order.
    explicit TexturesMgr(const Csv& table);

    // The first definition with that id; an empty one when none.
    TextureDef getDef(const std::string& id) const;
    // Loads the picture (or sheet) of a definition in its pixel format, now or
    // queued for loading in the background.
    void load(const std::string& id, bool async);
    // Starts loading the queue's first definition in the background.
    void startAsync();
    // Drops the loaded definition and starts the next; posts
    // ASYNC_OVER_NOTIFICATION when none is left.
    void nextAsync();
    size_t waitingCount() const { return _queue.size(); }

private:
    std::vector<TextureDef> _defs;
    std::list<TextureDef> _queue;
};
