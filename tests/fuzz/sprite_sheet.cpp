// The sheet reader on any document, in memory, cut from a texture of 64 x 32
// pixels: every frame it keeps lies within the texture.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/io/JsonReader.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
// Set once, before the first input, and then used as the sheet's texture for every input.
engine::Texture2D* texture = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::setUp();
    engine::Image image;
    // Four bytes a pixel: 64 * 32 * 4 = 8192 bytes.
    image.initWithRawData(64, 32, std::vector<uint8_t>(64 * 32 * 4, 0xff));
    texture = engine::TextureCache::getInstance()->addImage(&image, "fuzz-sheet");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<Json::Value> root =
        engine::readJson(std::string_view(reinterpret_cast<const char*>(data), size), "a sheet");
    if (!root) return 0;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithDocument("fuzz.plist", *root, texture);
    // JsonCpp's lookup by name needs an object or null, so a root of another kind counts as
    // listing no frames.
    const Json::Value& listed = root->isObject() ? (*root)["frames"] : Json::Value::nullSingleton();
    if (listed.isObject()) {
        for (const std::string& name : listed.getMemberNames()) {
            if (!frames->hasSpriteFrame(name)) continue;
            const engine::SpriteFrame* frame = frames->getSpriteFrameByName(name);
            const engine::Rect& r = frame->getRect();
            // The rect holds the upright size, while a rotated frame lies on its side in the
            // texture: 20 x 50 at (10, 5) reaches 10 + 50 = 60 across and 5 + 20 = 25 down, which
            // fits.
            const float across = frame->isRotated() ? r.size.height : r.size.width;
            const float down = frame->isRotated() ? r.size.width : r.size.height;
            fuzz_support::check(r.origin.x >= 0 && r.origin.y >= 0 && r.size.width > 0 && r.size.height > 0 &&
                                    r.origin.x + across <= 64 && r.origin.y + down <= 32,
                                "a frame lies within its texture");
        }
    }
    // The cache outlives the input, so the frames are removed under the name they were added with;
    // otherwise the next input could find them.
    frames->removeSpriteFramesFromFile("fuzz.plist");
    engine::AutoreleasePool::instance().drain();
    return 0;
}
