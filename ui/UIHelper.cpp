#include "ui/UIHelper.h"

#include <ctime>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/io/KeyValueStore.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/TPlatform.h"
#include "platform/settings/BuildSettings.h"
#include "platform/settings/PlatformSettings.h"
#include "services/UmengConfigMgr.h"
#include "storage/BaseFile.h"
#include "ui/Formatter.h"

int UIHelper::m_gameOverCounts = 2;
int UIHelper::m_inSelectCounts = 4;
int64_t UIHelper::m_inFollowTime = 0;

namespace {

// A number from 1 to `count`, drawn the way the sounds always were: rand() / 2^31 in single precision.
int randomSoundNumber(int count) {
    // For a 32-bit draw the shift leaves 31 bits, so r lies between 0 and 1; rounding to float can
    // make it exactly 1.
    float r = static_cast<float>(engine::Random::instance().next() >> 1) / 2147483648.0f;
    // For r = 0.5 and count 3 this is 500 % 3 + 1 = 3. Even r = 1 stays in range, as 1000 % 3 + 1
    // = 2.
    return static_cast<int>(r * 1000) % count + 1;
}

// A static inside the function is built at the first call, whatever the order in which other
// globals are initialised. The reference lets setClock replace it.
std::function<int64_t()>& clockSource() {
    static std::function<int64_t()> source;
    return source;
}

constexpr const char* kToastLayout = "copy_layer.csb";
constexpr const char* kToastText = "CopyText";
constexpr const char* kToastEnd = "CopyEndCallBack";
constexpr int kToastZOrder = 100;
constexpr float kToastDelay = 0.3f;

// Plays the named animation, or the whole timeline from its start.
void playAsked(engine::ActionTimeline* timeline, const std::string& animation, bool loop) {
    if (!animation.empty()) timeline->play(animation, loop);
    else timeline->gotoFrameAndPlay(timeline->getStartFrame(), loop);
}

constexpr const char* kSequelUrlParameter = "UM_CFG_DOWNLOAD_GLINTCOVE2_URL_CN";

bool sequelInstalled() {
    const char* package = BuildSettings::kSequelAppPackage;
    // An empty package name counts as not installed, and the platform is not asked.
    return *package && TPlatform::isInstalledApp(package);
}

void playOnce(const std::string& file) {
    engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

// Only descendants are tested, not the node itself. Where names repeat, a deep match under an
// early child wins over a later direct child.
engine::Node* UIHelper::getChild(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() == name) return child;
        if (engine::Node* found = getChild(child, name)) return found;
    }
    return nullptr;
}

// The list is not cleared first, and it receives plain pointers that keep no node alive.
void UIHelper::getChildren(engine::Node* node, std::vector<engine::Node*>& list) {
    if (!node) return;
    for (engine::Node* child : node->getChildren()) {
        list.push_back(child);
        getChildren(child, list);
    }
}

void UIHelper::reorder(engine::Node* node) {
    if (!node) return;
    // A copy, so the loop does not depend on the node's own list staying still while the z orders
    // change.
    std::vector<engine::Node*> children = node->getChildren();
    int z = 10;
    for (engine::Node* child : children) {
        child->setLocalZOrder(z);
        z += 10;
    }
}

void UIHelper::playKeyEffect() { playOnce(formatToString("click_0%d.mp3", randomSoundNumber(3))); }

void UIHelper::particleEffect() { playOnce(formatToString("blip%d.mp3", randomSoundNumber(4))); }

// The scales are absolute: whatever scale the button had before, it ends at 1.
void UIHelper::buttonDoShake(engine::Node* button) {
    if (!button) return;
    using engine::ScaleTo;
    button->runAction(engine::Sequence::create(
        {ScaleTo::create(0.04f, 0.95f), ScaleTo::create(0.06f, 1.05f), ScaleTo::create(0.06f, 0.98f),
         ScaleTo::create(0.08f, 1.07f), ScaleTo::create(0.08f, 0.92f), ScaleTo::create(0.05f, 1.03f),
         ScaleTo::create(0.05f, 1.0f)}));
}

// The node must not be null. fn may use it as a plain pointer, since the action that calls fn goes
// with the node.
void UIHelper::runAfter(engine::Node* node, float seconds, std::function<void()> fn) {
    node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(fn))));
}

void UIHelper::setBTTexture(engine::ui::Button* button, const std::string& frameName, bool all) {
    if (!button) return;
    using engine::ui::TextureResType;
    if (all) button->loadTextures(frameName, frameName, frameName, TextureResType::PLIST);
    else button->loadTextureDisabled(frameName, TextureResType::PLIST);
}

engine::Sprite* UIHelper::createWartSprite(engine::Node* target, float scale, bool isButton,
                                           const std::string& picture, const std::string& name) {
    if (!target) return nullptr;
    engine::Sprite* wart = engine::Sprite::create(picture);
    if (!wart) return nullptr;
    wart->setName(name);
    wart->setScale(scale);
    wart->setOpacity(0);
    // Buttons and sprites both carry their anchor and position on the node.
    (void)isButton;
    // Position is relative to the parent, so the copy lands on the target only as a child of the
    // same parent. For a target without a parent the sprite comes back with none, and the caller
    // has to add it.
    wart->setAnchorPoint(target->getAnchorPoint());
    wart->setPosition(target->getPosition());
    if (engine::Node* parent = target->getParent()) parent->addChild(wart);
    return wart;
}

void UIHelper::addTipsUI(engine::Node* parent, const std::string& text) {
    if (!parent) {
        engine::logWarning("UIHelper: a toast without a scene is not shown");
        return;
    }
    // The toast joins the parent at once, but gets its text and timeline only after the delay. The
    // action holds it through the RefPtr, so the check of its parent works even when the toast has
    // been removed; parent is a plain pointer because the action runs on it.
    engine::RefPtr<engine::Node> toast(engine::LayoutLoader::createNodeWithVisibleSize(kToastLayout));
    parent->addChild(toast.get(), kToastZOrder);
    parent->runAction(engine::Sequence::create(
        engine::DelayTime::create(kToastDelay), engine::CallFunc::create([parent, toast, text] {
            // The toast may have been taken off its parent meanwhile.
            if (toast->getParent() != parent) return;
            if (!setText(getChild(toast.get(), kToastText), text))
                engine::logWarning("UIHelper: the toast has no text \"%s\"", kToastText);
            engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(kToastLayout);
            toast->runAction(timeline);
            timeline->gotoFrameAndPlay(timeline->getStartFrame(), false);
            removeAtEnd(toast.get(), timeline, kToastEnd);
        })));
}

void UIHelper::removeAtEnd(engine::Node* node, engine::ActionTimeline* timeline, const std::string& endEvent) {
    // The timeline is the node's action, so neither callback outlives the node;
    // the first removal stops the timeline, so only one of them removes it.
    timeline->setFrameEventCallFunc([node, endEvent](const engine::TimelineFrameEvent& event) {
        if (event.name == endEvent) node->removeFromParent();
    });
    timeline->setLastFrameCallFunc([node] { node->removeFromParent(); });
}

// A null node fails both casts and gives false, which lets addTipsUI pass on getChild's result
// untested.
bool UIHelper::setText(engine::Node* node, const std::string& text) {
    if (auto* widget = dynamic_cast<engine::ui::Text*>(node)) widget->setString(text);
    else if (auto* label = dynamic_cast<engine::Label*>(node)) label->setString(text);
    else return false;
    return true;
}

engine::ActionTimeline* UIHelper::createActionTimeline(const std::string& file, const std::string& animation,
                                                       bool loop) {
    // The timeline is started but not yet attached to a node; the caller must run it as an action,
    // as createCsbNode does.
    engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(file);
    playAsked(timeline, animation, loop);
    return timeline;
}

engine::Node* UIHelper::createCsbNode(const std::string& file, const std::string& animation, bool loop) {
    engine::Node* node = engine::LayoutLoader::createNodeWithVisibleSize(file);
    engine::ActionTimeline* timeline = createActionTimeline(file, animation, loop);
    node->runAction(timeline);
    // Rewound and started again now that it has its node, so the first frame shows at once.
    timeline->gotoFrameAndPause(timeline->getStartFrame());
    playAsked(timeline, animation, loop);
    return node;
}

bool UIHelper::isCanOpenUrl() { return UmengConfigMgr::getInstance()->isFollowEnabled(); }

bool UIHelper::isCanDownGlintCove2() {
    // An installed sequel counts even with ads off; the online parameter matters only for the
    // download.
    if (sequelInstalled()) return true;
    if (!UmengConfigMgr::getInstance()->isADEnabled()) return false;
    std::string link = TPlatform::getUmengConfig(kSequelUrlParameter);
    return link != "0" && link != "1" && link != "" && link != " ";
}

void UIHelper::gotoGlintCove2() {
    if (sequelInstalled()) {
        TPlatform::openApp(BuildSettings::kSequelAppPackage);
        return;
    }
    TPlatform::openOutsideLink(TPlatform::getUmengConfig(kSequelUrlParameter), "the sequel");
}

void UIHelper::openMoreGames() {
    const bool chinese = engine::Device::getLanguage() == engine::Language::Chinese;
    const std::string page = chinese ? PlatformSettings::kMakerGamesPage : PlatformSettings::kMakerStorePage;
    TPlatform::openOutsideLink(page, "the more-games page");
}

void UIHelper::playDialogOpening(engine::Node* dialog, const std::string& timelineFile) {
    engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(timelineFile);
    dialog->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 25, false);
}

void UIHelper::playDialogClosing(engine::Node* host, engine::Node* dialog, const std::string& timelineFile) {
    engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(timelineFile);
    dialog->runAction(timeline);
    timeline->gotoFrameAndPlay(30, 55, false);
    engine::RefPtr<engine::Node> closing(dialog);
    // Frames 30 to 55 are 25 frames, about 0.42 s at 60 a second. The timer runs on host, so host
    // can be a plain pointer; the dialog is held, so its pointer stays valid if it was removed
    // meanwhile.
    runAfter(host, 25.0f / 60, [host, closing] { host->removeChild(closing.get()); });
}

// The source is looked up at each call, so a clock set later takes effect at once.
int64_t UIHelper::nowSeconds() { return clockSource() ? clockSource()() : static_cast<int64_t>(std::time(nullptr)); }

void UIHelper::setClock(std::function<int64_t()> source) { clockSource() = std::move(source); }

int UIHelper::getInGameNums() {
    return engine::KeyValueStore::getInstance()->getIntegerForKey(BaseFile::getInGameNumsKey(), 0);
}

void UIHelper::setInGameNums(int count) {
    engine::KeyValueStore::getInstance()->setIntegerForKey(BaseFile::getInGameNumsKey(), count);
}
