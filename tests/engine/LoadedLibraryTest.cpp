#include "engine/platform/LoadedLibrary.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/LoggedLines.h"

namespace {

TEST(LoadedLibraryTest, TheFirstNameThatOpensGivesItsCalls) {
    engine::LoadedLibrary maths({"libno-such-library.so.9", "libm.so.6"});
    double (*squareRoot)(double) = nullptr;
    ASSERT_TRUE(maths.bind(squareRoot, "sqrt"));
    EXPECT_EQ(squareRoot(49.0), 7.0);

    testing_support::LoggedLines logged;
    int (*missing)(int) = nullptr;
    EXPECT_FALSE(maths.bind(missing, "no_such_call_here"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(logged.lines.find("has no no_such_call_here"), std::string::npos) << logged.lines;
}

TEST(LoadedLibraryTest, ALibraryThatIsNotThereIsLoggedOnceAndBindsNothing) {
    testing_support::LoggedLines logged;
    engine::LoadedLibrary absent({"libno-such-library.so.9"});
    void (*call)() = reinterpret_cast<void (*)()>(1);
    EXPECT_FALSE(absent.open());
    EXPECT_FALSE(absent.bind(call, "anything"));
    EXPECT_EQ(call, nullptr);
    const size_t first = logged.lines.find("LoadedLibrary: cannot open libno-such-library.so.9");
    EXPECT_NE(first, std::string::npos) << logged.lines;
    EXPECT_EQ(logged.lines.find("LoadedLibrary:", first + 1), std::string::npos) << "once:\n" << logged.lines;
}

}  // namespace
