#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "engine/core/Geometry.h"
#include "tests/support/PlatformFixture.h"

namespace app_test {

// A launch of the game against the built assets and the Java stand-in, with a
// clock the test sets (seconds since the epoch).
class AppTest : public testing_support::PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Launches on a headless screen of this size in points; false when it failed.
    bool launch(engine::Size screen = {640, 1136});
    // The log lines that contain `part`, in order.
    std::vector<std::string> linesWith(const std::string& part) const;

    GameApplication app;
    int64_t now = 1'700'000'000;
};

}  // namespace app_test
