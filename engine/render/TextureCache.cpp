/*
 * Shares textures by full path, loading a file directly or on one worker thread. The worker takes
 * jobs from a queue and decodes them, then hands the image to the engine thread, where the texture
 * is made, stored and passed to the callback. The mutex guards the queue and the busy flag but not
 * the texture map, which the worker must therefore leave to functions run on the engine thread.
 */
#include "engine/render/TextureCache.h"

#include <memory>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Image.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    // Never destroyed: textures may be released during static destruction.
    static TextureCache* cache = new TextureCache();
    return cache;
}

// Different names that resolve to one file share one texture. A name that resolves to nothing is
// its own key.
std::string TextureCache::keyFor(const std::string& fileName) const {
    std::string full = FileSystem::getInstance()->fullPathForFilename(fileName);
    return full.empty() ? fileName : full;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    std::string key = keyFor(fileName);
    if (auto it = _textures.find(key); it != _textures.end()) return it->second.get();
    Image image;
    if (!image.initWithImageFile(key)) return nullptr;
    return addImage(&image, key);
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    if (!image || !image->hasPixels()) return nullptr;
    RefPtr<Texture2D> texture(new Texture2D());
    // The new object starts with a count of 1 and the RefPtr adds another; this gives up the
    // first, so an early return below frees the texture.
    texture->release();  // the RefPtr holds the only reference
    if (!texture->initWithImage(image)) return nullptr;
    _textures[key] = texture;
    return texture.get();
}

void TextureCache::addImageAsync(const std::string& fileName, LoadedCallback callback) {
    std::string key = keyFor(fileName);
    if (auto it = _textures.find(key); it != _textures.end()) {
        RefPtr<Texture2D> texture = it->second;
        // Even for a cached texture the callback is queued, so it does not run inside this call.
        // The captured RefPtr keeps the texture alive if the cache drops it meanwhile.
        Director::getInstance()->getScheduler()->performInEngineThread([texture, callback] {
            if (callback) callback(texture.get());
        });
        return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _jobs.push_back({key, std::move(callback)});
    // The first request starts the worker, which loops for the life of the process and uses this
    // cache throughout.
    if (!_worker.joinable()) _worker = std::thread([this] { workerLoop(); });
    _wake.notify_one();
}

void TextureCache::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return !_jobs.empty(); });
            job = std::move(_jobs.front());
            _jobs.pop_front();
            // Set under the same lock that takes the job, so waitForAsyncLoads cannot see an empty
            // queue and an idle worker while a decode is about to start.
            _busy = true;
        }
        // Released with the queued function, even when a reset drops it unrun.
        std::shared_ptr<Image> image(new Image(), [](Image* i) { i->release(); });
        // Decoding runs without the lock, so requests can be queued meanwhile. A null image
        // carries the failure to the callback.
        if (!image->initWithImageFile(job.key)) image.reset();
        Director::getInstance()->getScheduler()->performInEngineThread([this, image, job] {
            Texture2D* texture = nullptr;
            if (image) {
                // A synchronous load of the same file may have won the race.
                auto it = _textures.find(job.key);
                // Two requests for one file may both be decoded; the second finds the first's
                // texture here and its own image is discarded.
                texture = it != _textures.end() ? it->second.get() : addImage(image.get(), job.key);
            }
            if (job.callback) job.callback(texture);
        });
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Cleared only after the result has been queued, so when waitForAsyncLoads returns,
            // the callbacks are already waiting for the engine thread.
            _busy = false;
        }
        _idle.notify_all();
    }
}

void TextureCache::waitForAsyncLoads() {
    std::unique_lock<std::mutex> lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

Texture2D* TextureCache::getTextureForKey(const std::string& fileName) const {
    auto it = _textures.find(keyFor(fileName));
    // A picture entered from memory keeps its key as given, which differs from keyFor when a file
    // of that name also exists.
    if (it == _textures.end()) it = _textures.find(fileName);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& fileName) {
    if (_textures.erase(keyFor(fileName)) == 0) _textures.erase(fileName);
}

void TextureCache::removeTexture(Texture2D* texture) {
    // Compares pointers, so a texture stored under several keys loses all of them.
    std::erase_if(_textures, [&](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(_textures, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace engine
