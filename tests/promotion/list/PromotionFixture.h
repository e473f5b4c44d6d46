#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "services/TavixAdsMgr.h"
#include "tests/support/PlatformFixture.h"

namespace engine {
class Node;
}

namespace testing_support {

// The promotion screens over a running scene: the built pictures on the game's
// search paths, ads switched on, the cross-promotion manager empty, and a
// scripted Java part that says which apps are installed and which APKs are there.
class PromotionTest : public PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static TavixAdsMgr* manager() { return TavixAdsMgr::getInstance(); }
    // Appends an app "com.maker.<id>" whose icon and brand picture are cached.
    TavixAdsMgr::AppInfo addApp(const std::string& id);
    void installed(std::set<std::string> packages);
    void apkPresent(std::set<std::string> packages);
    // The packages Java was asked to act on by one method, in order.
    std::vector<std::string> asked(const std::string& method) const;
    // The open and close notices of the promotion layer, in order.
    const std::vector<bool>& openNotices() const { return _notices; }

private:
    std::vector<bool> _notices;
};

// A tap in the middle of the node, as a finger would.
void tapNode(engine::Node* node);
// A picture of one colour written as a PNG file.
void writePicture(const std::string& path, int width, int height);

}  // namespace testing_support
