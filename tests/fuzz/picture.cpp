// The picture reader on any bytes, as a download or a resource reaches it:
// the size in the header decides before any decoding, and a picture that
// decodes is the size its header gave, within the limit.
#include <cstddef>
#include <cstdint>

#include "engine/render/Image.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
// Small, so that decoding stays quick and the refusal is often reached.
constexpr int kMaxSide = 256;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int width = 0, height = 0;
    const bool known = engine::Image::readPictureSize(data, size, width, height);
    engine::Image image;
    if (!image.initWithImageData(data, size, kMaxSide)) return 0;
    fuzz_support::check(known, "only a PNG or JPEG header is decoded");
    fuzz_support::check(width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide,
                        "a decoded picture's header was within the limit");
    fuzz_support::check(image.getWidth() == width && image.getHeight() == height,
                        "the picture is the size its header gave");
    return 0;
}
