#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Named sprite frames, loaded by sheet. The game names sheets by ".plist" files;
// "name.plist" is read from "name.sheet.json" beside it, our own format:
//
//   { "texture": "gameCommon.png",
//     "frames": { "game1_1.png": { "rect": [x, y, w, h], "rotated": false,
//                                  "offset": [dx, dy], "size": [w, h] } } }
//
// rect is in texture pixels from the top-left; rotated frames are stored turned 90
// degrees clockwise (rect keeps the upright width and height); offset (y up) and size
// describe the untrimmed picture and default to no trim. The texture is looked up
// beside the sheet first, then through the search paths. A frame reaching past
// its texture is cut to it, one wholly outside is skipped (both logged).
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of the sheet (a second add of the same sheet does nothing).
    // False, with a log line, when the sheet or its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& sheetName);
    // The same with another texture than the one the sheet names.
    bool addSpriteFramesWithFile(const std::string& sheetName, const std::string& textureName);
    // Adds the frames of a sheet document already read, cut from texture.
    void addSpriteFramesWithDocument(const std::string& sheetName, const Json::Value& root, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& sheetName) const;
    // Removes the frames that sheet added.
    void removeSpriteFramesFromFile(const std::string& sheetName);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr, with a log line, when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return _frames.count(name) > 0; }
    void removeSpriteFrameByName(const std::string& name);
    // Drops frames that only the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    // The file a sheet name is read from ("a/b.plist" -> "a/b.sheet.json").
    static std::string sheetFileFor(const std::string& sheetName);

private:
    SpriteFrameCache() = default;
    bool load(const std::string& sheetName, const std::string& textureOverride);

    std::map<std::string, RefPtr<SpriteFrame>> _frames;
    std::map<std::string, std::vector<std::string>> _framesBySheet;
};

}  // namespace engine
