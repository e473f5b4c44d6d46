#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Random.h"
#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/View.h"
#include "tests/support/FreshProcess.h"

namespace testing_support {

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "flippath-test-XXXXXX").string();
    // mkdtemp fills in the X's in place; on failure the result is an empty string.
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) + "/" : std::string();
}

void removeTree(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void EngineTest::SetUp() {
    _tempDir = makeTempDir();
    engine::FileSystem::getInstance()->setWritablePath(_tempDir + "writable/");
    engine::Random::instance().seed(12345);
    director()->reset();
    // Whatever ran before in this process, the test starts as a new one would.
    forgetProcessState();
    director()->setView(engine::View::create({640, 1136}));
    director()->runWithScene(engine::Scene::create());
    step();
}

void EngineTest::TearDown() {
    director()->reset();
    engine::KeyValueStore::getInstance()->reset();
    removeTree(_tempDir);
}

}  // namespace testing_support
