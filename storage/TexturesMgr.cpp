/*
 * Loads pictures and sheets by id, with the engine's default pixel format set for the load and put
 * back afterwards. Background loads form a chain: load appends to the queue, startAsync begins the
 * front entry, and its callback calls nextAsync, which drops that entry and starts the next. The
 * front entry stays queued while it loads, so a queue that is not empty means a load is under way.
 */
#include "storage/TexturesMgr.h"

#include "engine/events/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "storage/EncryptUtil.h"
#include "storage/TableRecords.h"

namespace {

engine::PixelFormat formatOf(const TexturesMgr::TextureDef& def) {
    return def.format == "RGBA4444" ? engine::PixelFormat::RGBA4444 : engine::PixelFormat::RGBA8888;
}

bool isSheet(const TexturesMgr::TextureDef& def) { return def.type == "plist"; }

}  // namespace

TexturesMgr* TexturesMgr::getInstance() {
    static TexturesMgr* instance = new TexturesMgr(EncryptUtil::loadCSVFileFromSource(kFileName, false));
    return instance;
}

TexturesMgr::TexturesMgr(const Csv& table) {
    forEachRecord(table, kFileName, {"ID", "Type", "Format"}, [&](const Row& row) {
        _defs.push_back({row["ID"], "", row["Type"], row["Format"]});
    });
}

TexturesMgr::TextureDef TexturesMgr::getDef(const std::string& id) const {
    for (const TextureDef& def : _defs) {
        if (def.id == id) return def;
    }
    return {};
}

void TexturesMgr::load(const std::string& id, bool async) {
    TextureDef def = getDef(id);
    if (async) {
        _queue.push_back(def);
        // A size of 1 means the queue was empty and nothing is loading. With more, nextAsync
        // reaches the new entry in its turn; starting here too would load the front one twice.
        if (_queue.size() == 1) startAsync();
        return;
    }
    engine::PixelFormat saved = engine::Texture2D::getDefaultAlphaPixelFormat();
    engine::Texture2D::setDefaultAlphaPixelFormat(formatOf(def));
    if (isSheet(def)) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(def.id + ".plist");
    else engine::TextureCache::getInstance()->addImage(def.id + ".png");
    engine::Texture2D::setDefaultAlphaPixelFormat(saved);
}

void TexturesMgr::startAsync() {
    if (_queue.empty()) return;
    TextureDef def = _queue.front();
    engine::PixelFormat saved = engine::Texture2D::getDefaultAlphaPixelFormat();
    // The format stays in force until this picture has loaded: the texture is
    // made on the engine thread just before the callback.
    engine::Texture2D::setDefaultAlphaPixelFormat(formatOf(def));
    // The callback runs after this function has returned, so it holds copies of def and saved. It
    // also holds this, so the manager must outlive the load.
    engine::TextureCache::getInstance()->addImageAsync(def.id + ".png", [this, def, saved](engine::Texture2D* texture) {
        // A null texture skips the frames only; the format is still restored and the queue moves
        // on.
        if (texture && isSheet(def)) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(def.id + ".plist");
        engine::Texture2D::setDefaultAlphaPixelFormat(saved);
        nextAsync();
    });
}

void TexturesMgr::nextAsync() {
    // Expects one call for each finished load, as another would drop an entry not yet loaded.
    if (!_queue.empty()) _queue.pop_front();
    if (!_queue.empty()) startAsync();
    else engine::NotificationCenter::getInstance()->postNotification(kAsyncOverNotification);
}
