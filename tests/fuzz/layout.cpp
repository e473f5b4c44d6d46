// The layout loader on any document, in memory: it builds nodes and a timeline
// or reports problems, and never crashes on what it is given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/io/JsonReader.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/TimelineData.h"
#include "engine/nodes/Node.h"
#include "engine/platform/View.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::setUp();
    engine::Director::getInstance()->setView(engine::View::create({640, 1136}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<Json::Value> doc =
        engine::readJson(std::string_view(reinterpret_cast<const char*>(data), size), "a layout");
    if (!doc) return 0;
    engine::LayoutBuild build("fuzz.csb");
    engine::Node* root = engine::LayoutLoader::getInstance()->buildFromDocument("fuzz.csb", *doc, build);
    fuzz_support::check(root != nullptr, "a layout always gives a node");
    if (doc->isObject()) {
        std::vector<std::string> problems;
        engine::TimelineData::parse((*doc)["timeline"], problems);
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
