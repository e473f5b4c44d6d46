/*
 * Turns a JSON sheet into sprite frames that can be fetched by name. Loading resolves the sheet
 * file, parses it, gets the texture from TextureCache, then cuts the listed rectangles to that
 * texture and stores the frames. Two maps work together: one owns the frames by name, the other
 * remembers which names a sheet brought in and doubles as the record of loaded sheets. A frame
 * with a bad rectangle is skipped with a warning while the rest of the sheet still loads.
 */
#include "engine/render/SpriteFrameCache.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/ResourceFiles.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// The size is checked before anything is read, so a missing field (null), a short array and a long
// one all fail. When a later element is not a number, the earlier ones have already been written
// to out.
bool readNumbers(const Json::Value& v, float* out, unsigned count) {
    if (!v.isArray() || v.size() != count) return false;
    for (unsigned i = 0; i < count; ++i) {
        if (!v[i].isNumeric()) return false;
        out[i] = v[i].asFloat();
    }
    return true;
}

// An untrimmed size or an offset: numbers no larger than the largest picture.
bool readPlace(const Json::Value& v, float* out, unsigned count, const Rect& texture) {
    // There are two slots here, so count must not exceed 2.
    float read[2];
    if (!readNumbers(v, read, count)) return false;
    // The texture in hand may be larger than the image limit, so the bound is whichever is
    // greater.
    const float largest = float(std::max(Image::getMaxSide(), int(std::max(texture.size.width, texture.size.height))));
    for (unsigned i = 0; i < count; ++i) {
        // The comparison is negated so that NaN, which compares false with everything, is refused
        // too.
        if (!(std::fabs(read[i]) <= largest)) return false;
        out[i] = read[i];
    }
    return true;
}

// Cuts a frame's rectangle (stored turned when rotated) to the texture; false when nothing is left.
bool clipToTexture(Rect& rect, bool rotated, const Rect& texture) {
    // With a NaN the emptiness test below would compare false and let the rectangle through.
    for (float v : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height})
        if (!std::isfinite(v)) return false;
    // A turned frame covers its height across and its width down.
    Rect stored{rect.origin.x, rect.origin.y, rotated ? rect.size.height : rect.size.width,
                rotated ? rect.size.width : rect.size.height};
    float left = std::max(stored.minX(), texture.minX()), top = std::max(stored.minY(), texture.minY());
    float right = std::min(stored.maxX(), texture.maxX()), bottom = std::min(stored.maxY(), texture.maxY());
    if (right <= left || bottom <= top) return false;
    float w = right - left, h = bottom - top;
    // Swaps back to the upright width and height. In a 128 by 128 texture, a rotated rect [100,
    // 50, 30, 60] covers x 100 to 160 and y 50 to 80; the cut leaves 28 across and 30 down, so
    // rect becomes [100, 50, 30, 28].
    rect = {left, top, rotated ? h : w, rotated ? w : h};
    return true;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

std::string SpriteFrameCache::sheetFileFor(const std::string& sheetName) {
    return replacePlistExtension(sheetName, ".sheet.json");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetName) { return load(sheetName, ""); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetName, const std::string& textureName) {
    return load(sheetName, textureName);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& sheetName) const {
    return _framesBySheet.count(sheetName) > 0;
}

bool SpriteFrameCache::load(const std::string& sheetName, const std::string& textureOverride) {
    // A loaded sheet succeeds before textureOverride is looked at, so asking again with another
    // texture changes nothing until removeSpriteFramesFromFile has forgotten the sheet.
    if (isSpriteFramesWithFileLoaded(sheetName)) return true;
    FileSystem* files = FileSystem::getInstance();
    std::string sheetPath = files->fullPathForFilename(sheetFileFor(sheetName));
    if (sheetPath.empty()) {
        logError("SpriteFrameCache: no sheet %s (looked for %s)", sheetName.c_str(), sheetFileFor(sheetName).c_str());
        return false;
    }
    Json::Value root;
    std::string errors;
    // The order matters: root is indexed only after the read has succeeded. A readable document
    // without a "frames" object is treated as damaged too.
    if (!readJsonObject(sheetPath, root, errors) || !root["frames"].isObject()) {
        logError("SpriteFrameCache: damaged sheet %s: %s", sheetPath.c_str(), errors.c_str());
        return false;
    }
    std::string textureName = textureOverride.empty() ? (root["texture"].isString() ? root["texture"].asString() : "") : textureOverride;
    std::string besideSheet = folderOf(sheetPath) + textureName;
    Texture2D* texture = TextureCache::getInstance()->addImage(
        files->isFileExist(besideSheet) ? besideSheet : textureName);
    if (!texture) {
        logError("SpriteFrameCache: sheet %s has no texture %s", sheetName.c_str(), textureName.c_str());
        return false;
    }
    addSpriteFramesWithDocument(sheetName, root, texture);
    return true;
}

void SpriteFrameCache::addSpriteFramesWithDocument(const std::string& sheetName, const Json::Value& root,
                                                   Texture2D* texture) {
    std::vector<std::string>& names = _framesBySheet[sheetName];
    if (!root.isObject() || !root["frames"].isObject() || !texture) return;
    const Json::Value& frames = root["frames"];
    const Rect bounds{0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())};
    for (const std::string& name : frames.getMemberNames()) {
        const Json::Value& f = frames[name];
        float rect[4], offset[2] = {0, 0}, size[2];
        if (!f.isObject() || !readNumbers(f["rect"], rect, 4)) {
            logWarning("SpriteFrameCache: frame %s of %s has no rect; skipped", name.c_str(), sheetName.c_str());
            continue;
        }
        const bool rotated = f["rotated"].isBool() && f["rotated"].asBool();
        Rect cut{rect[0], rect[1], rect[2], rect[3]};
        if (!clipToTexture(cut, rotated, bounds)) {
            logWarning("SpriteFrameCache: frame %s of %s lies outside its texture; skipped", name.c_str(),
                       sheetName.c_str());
            continue;
        }
        if (!(cut == Rect{rect[0], rect[1], rect[2], rect[3]}))
            logWarning("SpriteFrameCache: frame %s of %s reaches past its texture; cut to it", name.c_str(),
                       sheetName.c_str());
        // The default size is taken after the cut, so a frame without "size" counts as untrimmed
        // at the size that is really drawn, not the size the sheet asked for.
        size[0] = cut.size.width, size[1] = cut.size.height;
        // Each pair holds a pointer to the local array, so readPlace writes straight into offset
        // or size. An absent field keeps its default without a warning.
        for (auto [field, out] : {std::pair{"offset", offset}, std::pair{"size", size}}) {
            if (f.isMember(field) && !readPlace(f[field], out, 2, bounds))
                logWarning("SpriteFrameCache: frame %s of %s has an unusable %s; none taken", name.c_str(),
                           sheetName.c_str(), field);
        }
        // A frame already stored under this name is replaced in the map; whoever retained the old
        // one keeps it.
        _frames[name] = SpriteFrame::create(texture, cut, rotated, {offset[0], offset[1]}, {size[0], size[1]});
        names.push_back(name);
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetName) {
    auto it = _framesBySheet.find(sheetName);
    if (it == _framesBySheet.end()) return;
    // Names already dropped one by one, or as unused, are simply not found here.
    for (const std::string& name : it->second) _frames.erase(name);
    _framesBySheet.erase(it);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // The name is not entered under any sheet, so removing a sheet leaves this frame alone unless
    // that sheet listed the same name.
    if (frame) _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    if (it == _frames.end()) {
        logWarning("SpriteFrameCache: no frame named %s", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 is the map's own reference. Frames hold a reference to their texture, so
    // dropping them here before TextureCache::removeUnusedTextures lets that call drop their
    // textures as well.
    std::erase_if(_frames, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _framesBySheet.clear();
}

}  // namespace engine
