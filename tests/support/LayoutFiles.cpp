/*
 * Runs layout tests against a folder of their own by redirecting the shared FileSystem, and
 * gathers the error lines the engine logs. SetUp saves the search paths and root before replacing
 * them, and TearDown puts them back so that later tests find the global state as it was.
 */
#include "tests/support/LayoutFiles.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/LayoutLoader.h"

namespace testing_support {

void writeTextFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void LayoutTest::SetUp() {
    EngineTest::SetUp();
    engine::FileSystem* files = engine::FileSystem::getInstance();
    _savedRoot = files->getResourceRoot();
    // getSearchPaths() ends with the resource root; the rest are the paths set.
    _savedPaths = files->getSearchPaths();
    // If the root stayed in the list, TearDown would hand it back as a path someone had set: from
    // {a, root} only {a} is kept.
    if (!_savedPaths.empty()) _savedPaths.pop_back();
    _folder = tempDir() + "layouts/";
    files->setResourceRoot(GAME_TEST_ASSET_ROOT);
    files->setSearchPaths({_folder});
    // The sink captures this fixture, so TearDown has to remove it before the object is gone.
    engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) _errors.push_back(line);
    });
    engine::setLogQuiet(true);
}

void LayoutTest::TearDown() {
    engine::setLogSink(nullptr);
    engine::setLogQuiet(false);
    engine::LayoutLoader::getInstance()->setTextProvider(nullptr);
    engine::FileSystem* files = engine::FileSystem::getInstance();
    files->setSearchPaths(_savedPaths);
    files->setResourceRoot(_savedRoot);
    EngineTest::TearDown();
}

void LayoutTest::writeLayout(const std::string& relativePath, const std::string& text) const {
    writeTextFile(_folder + relativePath, text);
}

bool LayoutTest::logged(const std::string& text) const {
    for (const std::string& line : _errors)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace testing_support
