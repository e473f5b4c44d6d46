#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"

namespace testing_support {

// A clean headless engine for each test: a scene is running, the clock steps
// 1/60 s a frame, files go to a fresh temporary folder, and the game's statics,
// counters and caches are as a new process has them.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Director* director() const { return engine::Director::getInstance(); }
    // Runs this many frames.
    void step(int frames = 1) { director()->step(frames); }
    engine::Scene* scene() const { return director()->getRunningScene(); }
    // A temporary folder, removed after the test; ends with '/'.
    const std::string& tempDir() const { return _tempDir; }

private:
    std::string _tempDir;
};

// A fresh temporary folder ending with '/'.
std::string makeTempDir();
void removeTree(const std::string& path);

}  // namespace testing_support
