#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/nodes/Scene.h"
#include "promotion/popups/PromotionHost.h"
#include "tests/app/AppFixture.h"

namespace promotion_test {

// A plain screen standing in for the menu, a select scene or the level's
// display: a chapter backdrop with covers, an input switch the pop-ups turn,
// and a back-key listener of its own that counts what reaches it.
class TestHost : public engine::Layer, public PromotionHost {
public:
    static TestHost* create();
    bool init() override;
    BackGround* getPromotionCovers() override { return _covers; }
    void setPromotionHostInput(bool on) override { inputOn = on; }

    bool inputOn = true;
    int backKeysHeard = 0;

private:
    BackGround* _covers = nullptr;
};

// A launched game (built assets, Java stand-in, the test's clock) with a host
// over its first scene.
class PopupTest : public app_test::AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The online parameters the stand-in serves: the channel's switches (JSON text) and others by name.
    void serve(const std::string& switches, std::map<std::string, std::string> more = {});
    // The named node under root, and its centre on the screen.
    engine::Node* find(engine::Node* root, const std::string& name) const;
    engine::Vec2 centreOf(engine::Node* root, const std::string& name) const;
    // A finger down and up on the named node (two frames).
    void press(engine::Node* root, const std::string& name) const;
    // The back key pressed and released (one frame).
    void backKey() const;
    // The opacity the host's covers show (the backdrop copy).
    int coverOpacity() const;
    // How many sound effects `what` plays.
    int effectsPlayedBy(const std::function<void()>& what) const;
    // The arguments of each call of a Java method, as the log shows them.
    std::vector<std::string> callsOf(const std::string& method) const;
    // The host's child of that name, or nullptr.
    engine::Node* hostChild(const std::string& name) const;
    // The host's first child of that kind, or nullptr.
    template <typename T>
    T* shown() const {
        for (engine::Node* child : host->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }

    TestHost* host = nullptr;
};

}  // namespace promotion_test
