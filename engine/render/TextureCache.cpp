#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <memory>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Image.h"

namespace engine {

TextureCache::Decoded::~Decoded() {
    if (surface) SDL_FreeSurface(surface);
}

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

namespace {

// A picture file's bytes that may go to the decoder, with the size its header gives;
// empty (logged) when the file cannot be read or holds no picture the decoder may take.
std::vector<uint8_t> readPictureFile(const std::string& path, int& width, int& height) {
    std::vector<uint8_t> bytes = FileSystem::getInstance()->getDataFromFile(path);
    if (bytes.empty()) {
        logError("Image: cannot read %s", path.c_str());
        return bytes;
    }
    if (!Image::checkPictureData(bytes.data(), bytes.size(), 0, width, height)) {
        logError("Image: cannot decode %s", path.c_str());
        bytes.clear();
    }
    return bytes;
}

}  // namespace

Texture2D* TextureCache::addImage(const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    std::string key = keyFor(fileName);
    if (auto it = _textures.find(key); it != _textures.end()) return it->second.get();
    // Only the header is read now: the pixels are decoded when the picture is first drawn.
    int width = 0, height = 0;
    std::vector<uint8_t> bytes = readPictureFile(key, width, height);
    if (bytes.empty()) return nullptr;
    return adopt(key, [&](Texture2D& texture) {
        return texture.initWithPictureData(std::move(bytes), width, height, key);
    });
}

Texture2D* TextureCache::adopt(const std::string& key, const std::function<bool(Texture2D&)>& init) {
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();  // the RefPtr holds the only reference
    if (!init(*texture)) return nullptr;
    _textures[key] = texture;
    return texture.get();
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    if (!image || !image->hasPixels()) return nullptr;
    return adopt(key, [image](Texture2D& texture) { return texture.initWithImage(image); });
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
            _busy = true;
        }
        // Decoded here, off the engine thread; the bytes stay with the texture to decode
        // it again. Freed with the queued function, even when a reset drops it unrun.
        auto decoded = std::make_shared<Decoded>();
        decoded->bytes = readPictureFile(job.key, decoded->width, decoded->height);
        if (!decoded->bytes.empty()) {
            decoded->surface = Image::decodeSurface(decoded->bytes.data(), decoded->bytes.size());
            if (decoded->surface && (decoded->surface->w != decoded->width || decoded->surface->h != decoded->height)) {
                SDL_FreeSurface(decoded->surface);
                decoded->surface = nullptr;
            }
            if (!decoded->surface) logError("Image: cannot decode %s", job.key.c_str());
        }
        Director::getInstance()->getScheduler()->performInEngineThread([this, decoded, job] {
            Texture2D* texture = nullptr;
            if (decoded->surface) {
                // A synchronous load of the same file may have won the race.
                auto it = _textures.find(job.key);
                texture = it != _textures.end() ? it->second.get() : adopt(job.key, [&](Texture2D& t) {
                    SDL_Surface* surface = std::exchange(decoded->surface, nullptr);
                    return t.initWithPictureData(std::move(decoded->bytes), decoded->width, decoded->height, job.key,
                                                 surface);
                });
            }
            if (job.callback) job.callback(texture);
        });
        {
            std::lock_guard<std::mutex> lock(_mutex);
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

void TextureCache::releaseIdlePictures(uint64_t frame, uint64_t idleFrames) {
    for (auto& [key, texture] : _textures) texture->releaseIdleCopies(frame, idleFrames);
}

}  // namespace engine
