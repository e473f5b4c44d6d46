#include "ui/UIHelper.h"

#include <ctime>

#include "app/BuildSettings.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Sprite.h"
#include "platform/RemoteValues.h"
#include "platform/TPlatform.h"
#include "services/UmengConfigMgr.h"
#include "storage/BaseFile.h"
#include "ui/Formatter.h"

int UIHelper::m_gameOverCounts = 2;
int UIHelper::m_inSelectCounts = 4;
int64_t UIHelper::m_inFollowTime = 0;

namespace {

// A number from 1 to `count`, drawn the way the sounds always were: rand() / 2^31 in single precision.
int randomSoundNumber(int count) {
    float r = static_cast<float>(engine::Random::instance().next() >> 1) / 2147483648.0f;
    return static_cast<int>(r * 1000) % count + 1;
}

std::function<int64_t()>& clockSource() {
    static std::function<int64_t()> source;
    return source;
}

constexpr const char* kSequelUrlParameter = "UM_CFG_DOWNLOAD_GLINTCOVE2_URL_CN";

bool sequelInstalled() {
    const char* package = BuildSettings::kSequelAppPackage;
    return *package && TPlatform::isInstalledApp(package);
}

void playOnce(const std::string& file) {
    engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

engine::Node* UIHelper::getChild(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() == name) return child;
        if (engine::Node* found = getChild(child, name)) return found;
    }
    return nullptr;
}

void UIHelper::getChildren(engine::Node* node, std::vector<engine::Node*>& list) {
    if (!node) return;
    for (engine::Node* child : node->getChildren()) {
        list.push_back(child);
        getChildren(child, list);
    }
}

void UIHelper::reorder(engine::Node* node) {
    if (!node) return;
    std::vector<engine::Node*> children = node->getChildren();
    int z = 10;
    for (engine::Node* child : children) {
        child->setLocalZOrder(z);
        z += 10;
    }
}

void UIHelper::playKeyEffect() { playOnce(formatToString("click_0%d.mp3", randomSoundNumber(3))); }

void UIHelper::particleEffect() { playOnce(formatToString("blip%d.mp3", randomSoundNumber(4))); }

void UIHelper::buttonDoShake(engine::Node* button) {
    if (!button) return;
    using engine::ScaleTo;
    button->runAction(engine::Sequence::create(
        {ScaleTo::create(0.04f, 0.95f), ScaleTo::create(0.06f, 1.05f), ScaleTo::create(0.06f, 0.98f),
         ScaleTo::create(0.08f, 1.07f), ScaleTo::create(0.08f, 0.92f), ScaleTo::create(0.05f, 1.03f),
         ScaleTo::create(0.05f, 1.0f)}));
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
    wart->setAnchorPoint(target->getAnchorPoint());
    wart->setPosition(target->getPosition());
    if (engine::Node* parent = target->getParent()) parent->addChild(wart);
    return wart;
}

bool UIHelper::isCanOpenUrl() { return UmengConfigMgr::getInstance()->isFollowEnabled(); }

bool UIHelper::isCanDownGlintCove2() {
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
    std::string link = TPlatform::getUmengConfig(kSequelUrlParameter);
    // The link comes from outside: only a web or store link is handed on.
    if (platform::isStoreLink(link)) TPlatform::openUrl(link);
    else engine::logWarning("UIHelper: the sequel's link is not a web or store link; not opened");
}

int64_t UIHelper::nowSeconds() { return clockSource() ? clockSource()() : static_cast<int64_t>(std::time(nullptr)); }

void UIHelper::setClock(std::function<int64_t()> source) { clockSource() = std::move(source); }

int UIHelper::getInGameNums() {
    return engine::KeyValueStore::getInstance()->getIntegerForKey(BaseFile::getInGameNumsKey(), 0);
}

void UIHelper::setInGameNums(int count) {
    engine::KeyValueStore::getInstance()->setIntegerForKey(BaseFile::getInGameNumsKey(), count);
}
