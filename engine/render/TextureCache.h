#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"

struct SDL_Surface;

namespace engine {

class Image;

// Textures by file name. The cache holds one reference to each texture; sprites
// hold their own, so removing a texture from the cache never frees one in use.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Finds the picture, or reads its file and makes its texture, which decodes it when
    // it is first drawn; nullptr, with a log line, when the file cannot be read or its
    // header names no picture the decoder takes.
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
    // Frames a picture may go undrawn before its device copies are let go (it is
    // decoded again from its file's bytes when it is next drawn).
    static constexpr uint64_t kIdleFrames = 120;
    // Lets go the device copies of the pictures not drawn for idleFrames frames:
    // a screen left behind gives its pictures' memory back. The director calls it.
    void releaseIdlePictures(uint64_t frame, uint64_t idleFrames = kIdleFrames);
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

    // Blocks until every queued asynchronous decode has finished (their callbacks still
    // wait for the engine thread). For tests and shutdown.
    void waitForAsyncLoads();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& fileName) const;
    // A new texture that init made, kept under key; nullptr when init fails.
    Texture2D* adopt(const std::string& key, const std::function<bool(Texture2D&)>& init);
    void workerLoop();

    // A picture the worker read and decoded, on its way to the engine thread.
    struct Decoded {
        std::vector<uint8_t> bytes;
        int width = 0, height = 0;
        SDL_Surface* surface = nullptr;
        ~Decoded();
    };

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
