#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/DesktopJava.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

// An engine test with a fresh desktop Java stand-in: script its answers with
// java->answer(...), read what was asked with java->callsTo(...). Log lines
// are collected too.
class PlatformTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Whether a logged line contains the text.
    bool logged(const std::string& text) const;

    std::shared_ptr<platform::DesktopJava> java;
    std::vector<std::string> logLines;
};

}  // namespace testing_support
