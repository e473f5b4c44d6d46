/*
 * Gives each test a new DesktopJava as the bridge's backend, with empty config parameters, and
 * records log lines of every level. TearDown detaches the sink, which captures the fixture, and
 * clears the parameters again so that none reach the next test.
 */
#include "tests/support/PlatformFixture.h"

#include "engine/core/Log.h"
#include "platform/MobClickCpp.h"

namespace testing_support {

void PlatformTest::SetUp() {
    EngineTest::SetUp();
    java = std::make_shared<platform::DesktopJava>();
    platform::JavaBridge::setBackend(java);
    umeng::MobClickCpp::setConfigParams({});
    engine::setLogSink([this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
}

void PlatformTest::TearDown() {
    engine::setLogSink(nullptr);
    umeng::MobClickCpp::setConfigParams({});
    umeng::MobClickCpp::setSink(nullptr);
    platform::JavaBridge::setBackend(nullptr);
    EngineTest::TearDown();
}

bool PlatformTest::logged(const std::string& text) const {
    for (const std::string& line : logLines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace testing_support
