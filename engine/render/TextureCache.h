#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Image;

// Textures by file name. The cache holds one reference to each texture; sprites
// hold their own, so removing a texture from the cache never frees one in use.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Loads (or finds) the picture; nullptr, with a log line, when it cannot be read.
    Texture2D* addImage(const std::string& fileName);
    // Enters a picture made in memory under key (replacing what the key held).
    Texture2D* addImage(const Image* image, const std::string& key);
    // Decodes on a worker thread; callback runs on the engine thread in a later frame
    // with the texture, or nullptr when it could not be loaded.
    using LoadedCallback = std::function<void(Texture2D*)>;
    void addImageAsync(const std::string& fileName, LoadedCallback callback);

    // The cached texture of a file name (or key), or nullptr.
    Texture2D* getTextureForKey(const std::string& fileName) const;
    // Drops the cache's reference; users of the texture keep it alive.
    void removeTextureForKey(const std::string& fileName);
    void removeTexture(Texture2D* texture);
    // Drops the textures nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

    // Blocks until every queued asynchronous decode has finished (their callbacks still
    // wait for the engine thread). For tests and shutdown.
    void waitForAsyncLoads();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& fileName) const;
    void workerLoop();

    std::map<std::string, RefPtr<Texture2D>> _textures;  // by full path, or by key for memory pictures

    struct Job {
        std::string key;
        LoadedCallback callback;
    };
    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<Job> _jobs;
    bool _busy = false;
    std::thread _worker;
};

}  // namespace engine
