#include "engine/render/SpriteFrameCache.h"

#include <json/json.h>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/ResourceFiles.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

bool readNumbers(const Json::Value& v, float* out, unsigned count) {
    if (!v.isArray() || v.size() != count) return false;
    for (unsigned i = 0; i < count; ++i) {
        if (!v[i].isNumeric()) return false;
        out[i] = v[i].asFloat();
    }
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
    if (isSpriteFramesWithFileLoaded(sheetName)) return true;
    FileSystem* files = FileSystem::getInstance();
    std::string sheetPath = files->fullPathForFilename(sheetFileFor(sheetName));
    if (sheetPath.empty()) {
        logError("SpriteFrameCache: no sheet %s (looked for %s)", sheetName.c_str(), sheetFileFor(sheetName).c_str());
        return false;
    }
    Json::Value root;
    std::string errors;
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
    std::vector<std::string>& names = _framesBySheet[sheetName];
    const Json::Value& frames = root["frames"];
    for (const std::string& name : frames.getMemberNames()) {
        const Json::Value& f = frames[name];
        float rect[4], offset[2] = {0, 0}, size[2];
        if (!f.isObject() || !readNumbers(f["rect"], rect, 4)) {
            logWarning("SpriteFrameCache: frame %s of %s has no rect; skipped", name.c_str(), sheetName.c_str());
            continue;
        }
        size[0] = rect[2], size[1] = rect[3];
        if (f.isMember("offset")) readNumbers(f["offset"], offset, 2);
        if (f.isMember("size")) readNumbers(f["size"], size, 2);
        SpriteFrame* frame = SpriteFrame::create(texture, {rect[0], rect[1], rect[2], rect[3]}, f["rotated"].isBool() && f["rotated"].asBool(),
                                                 {offset[0], offset[1]}, {size[0], size[1]});
        _frames[name] = frame;
        names.push_back(name);
    }
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetName) {
    auto it = _framesBySheet.find(sheetName);
    if (it == _framesBySheet.end()) return;
    for (const std::string& name : it->second) _frames.erase(name);
    _framesBySheet.erase(it);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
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
    std::erase_if(_frames, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _framesBySheet.clear();
}

}  // namespace engine
