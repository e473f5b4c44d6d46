#include "tests/promotion/popups/PopupFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Sprite.h"
#include "platform/DesktopJava.h"
#include "platform/MobClickCpp.h"
#include "tests/support/Touches.h"
#include "ui/BackGround.h"
#include "ui/UIHelper.h"

namespace promotion_test {

TestHost* TestHost::create() { return engine::createAutoreleased<TestHost>(); }

bool TestHost::init() {
    if (!engine::Layer::init()) return false;
    auto* backdrop = BackGround::create();
    backdrop->createBgSprites(1, 255);
    addChild(backdrop, -2);
    _covers = BackGround::create();
    _covers->createCovers(1);
    addChild(_covers, 1);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { backKeysHeard += key == engine::KeyCode::Back; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void PopupTest::SetUp() {
    AppTest::SetUp();
    ASSERT_TRUE(launch());
    UIHelper::m_inSelectCounts = 4;
    host = TestHost::create();
    scene()->addChild(host);
    step();
}

void PopupTest::TearDown() {
    UIHelper::m_inSelectCounts = 4;
    AppTest::TearDown();
}

void PopupTest::serve(const std::string& switches, std::map<std::string, std::string> more) {
    more["CFG_XIAOMI"] = switches;
    umeng::MobClickCpp::setConfigParams(std::move(more));
}

engine::Node* PopupTest::find(engine::Node* root, const std::string& name) const {
    engine::Node* node = UIHelper::getChild(root, name);
    EXPECT_NE(node, nullptr) << "no node " << name;
    return node;
}

engine::Vec2 PopupTest::centreOf(engine::Node* root, const std::string& name) const {
    engine::Node* node = find(root, name);
    if (!node) return {};
    return testing_support::centreOf(node);
}

void PopupTest::press(engine::Node* root, const std::string& name) const {
    testing_support::tap(centreOf(root, name));
}

void PopupTest::backKey() const { testing_support::backKey(); }

int PopupTest::coverOpacity() const {
    engine::Sprite* copy = host->getPromotionCovers()->getCoverBgSprite();
    return copy ? copy->getOpacity() : -1;
}

int PopupTest::effectsPlayedBy(const std::function<void()>& what) const {
    // Effect ids count up by one for every effect played, sounding or not.
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    unsigned before = audio->playEffect("no-such-probe.mp3");
    what();
    return static_cast<int>(audio->playEffect("no-such-probe.mp3") - before) - 1;
}

std::vector<std::string> PopupTest::callsOf(const std::string& method) const {
    std::vector<std::string> calls;
    for (const auto& call : java->callsTo(method)) {
        std::string args;
        for (const auto& arg : call.args) args += (args.empty() ? "" : ", ") + platform::describeJavaArg(arg);
        calls.push_back(args);
    }
    return calls;
}

engine::Node* PopupTest::hostChild(const std::string& name) const {
    for (engine::Node* child : host->getChildren())
        if (child->getName() == name) return child;
    return nullptr;
}

}  // namespace promotion_test
