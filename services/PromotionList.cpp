/*
 * Helpers behind the promotion managers: they read an app's message texts from JSON, choose one at
 * random, turn a picture response into a PNG file and open store links. They keep no state of
 * their own.
 */
#include "services/PromotionList.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/render/Image.h"
#include "platform/RemoteValues.h"
#include "platform/TPlatform.h"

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
    return image.saveToFile(path, true);
}

void openStoreLink(const std::string& link, const std::string& app) {
    if (!platform::isStoreLink(link)) {
        engine::logWarning("store link of %s is not one; not opened", app.c_str());
        return;
    }
    TPlatform::openUrl(link);
}

}  // namespace promotion_list
