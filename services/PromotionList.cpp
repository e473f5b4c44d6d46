#include "services/PromotionList.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/network/HttpClient.h"
#include "engine/render/Image.h"
#include "platform/RemoteValues.h"
#include "platform/TPlatform.h"
#include "platform/settings/PlatformSettings.h"

namespace fs = std::filesystem;

namespace {

struct CachedPicture {
    fs::path path;
    std::uintmax_t bytes = 0;
    fs::file_time_type written;
};

// The promotion pictures of the writable folder, oldest first: regular PNG
// files named by a package name, as both managers name theirs.
std::vector<CachedPicture> cachedPictures(const fs::path& folder) {
    std::vector<CachedPicture> pictures;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        if (path.extension() != ".png" || !platform::isPackageName(path.stem().string())) continue;
        // A link is no picture of ours: neither counted nor removed.
        std::error_code failed;
        if (!fs::is_regular_file(it->symlink_status(failed))) continue;
        CachedPicture picture{path, it->file_size(failed), it->last_write_time(failed)};
        if (!failed) pictures.push_back(std::move(picture));
    }
    std::sort(pictures.begin(), pictures.end(), [](const CachedPicture& a, const CachedPicture& b) {
        return a.written != b.written ? a.written < b.written : a.path < b.path;
    });
    return pictures;
}

// Removes the oldest pictures until the cache fits its bytes, never the one
// just written unless it alone is too large. False when it had to go.
bool trimPictureCache(const std::string& justWritten, const std::string& app) {
    const std::uintmax_t limit = PlatformSettings::kPromotionCacheBytes;
    const fs::path written = fs::path(justWritten).filename();
    std::uintmax_t total = 0;
    bool keptNew = true;
    std::vector<CachedPicture> older;
    for (CachedPicture& picture : cachedPictures(engine::FileSystem::getInstance()->getWritablePath())) {
        std::error_code error;
        if (picture.path.filename() != written) {
            total += picture.bytes;
            older.push_back(std::move(picture));
        } else if (picture.bytes > limit && fs::remove(picture.path, error)) {
            engine::logWarning("picture of %s is larger than the picture cache; dropped", app.c_str());
            keptNew = false;
        } else {
            total += picture.bytes;
        }
    }
    int removed = 0;
    for (const CachedPicture& picture : older) {
        if (total <= limit) break;
        std::error_code error;
        if (!fs::remove(picture.path, error)) continue;
        total -= picture.bytes;
        ++removed;
    }
    if (removed > 0)
        engine::logWarning("promotion pictures: %d removed, oldest first, to keep the cache under %llu bytes", removed,
                           static_cast<unsigned long long>(limit));
    return keptNew;
}

}  // namespace

namespace promotion_list {

std::vector<std::string> messages(const Json::Value& entry, const char* name) {
    std::vector<std::string> list;
    const Json::Value& array = platform::member(entry, name);
    if (!array.isArray()) return list;
    for (const Json::Value& message : array) {
        // asString() raises an error on an object or array, so these are skipped; numbers still
        // convert to text.
        if (message.isObject() || message.isArray()) continue;
        list.push_back(message.asString());
    }
    return list;
}

std::string pickMessage(const std::vector<std::string>& messages) {
    if (messages.empty()) return "";
    // With a RAND_MAX of 2^31-1, r runs from 0 to 9, or 10 when the float rounds up; the modulo
    // keeps it in range. Three messages give index 0 for 0, 3, 6 and 9.
    int r = int(float(std::rand()) * (1.0f / 2147483648.0f) * 10.0f);
    return messages[size_t(r) % messages.size()];
}

bool savePicture(const engine::HttpResponse& response, const std::string& path, const std::string& app) {
    if (!response.succeeded) {
        engine::logWarning("error buffer: %s", response.errorBuffer.c_str());
        return false;
    }
    engine::Image image;
    // Its size is checked from the header, before a pixel is decoded.
    if (!image.initWithImageData(response.data.data(), response.data.size(), kMaxPictureSide)) {
        engine::logWarning("picture of %s dropped", app.c_str());
        return false;
    }
    return image.saveToFile(path, true) && trimPictureCache(path, app);
}

void openStoreLink(const std::string& link, const std::string& app) {
    if (!platform::isStoreLink(link)) {
        engine::logWarning("store link of %s is not one; not opened", app.c_str());
        return;
    }
    TPlatform::openUrl(link);
}

}  // namespace promotion_list
