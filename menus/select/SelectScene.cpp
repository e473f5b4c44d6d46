#include "menus/select/SelectScene.h"

#include <cctype>

#include "engine/actions/ActionInterval.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/board/BaseGameLogic.h"
#include "ui/BackGround.h"
#include "ui/flow/PlayerPlace.h"

namespace {
constexpr int kPointerChapter = 9;
constexpr int kPointerTag = 92;
constexpr float kDegreesPerLevel = 30;
constexpr const char* kButtonPrefix = "select_button";

// A run of digits from `at`; its end, or npos when there is none.
size_t digitsEnd(const std::string& text, size_t at) {
    size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    return end > at && end - at <= 4 ? end : std::string::npos;
}
}  // namespace

void SelectScene::setSpecialSilhoue(engine::Sprite* silhouette, int chapter) {
    if (chapter == kPointerChapter) setSilhouette_9(silhouette);
}

std::optional<int> SelectScene::levelOfButtonName(const std::string& name) {
    if (name.rfind(kButtonPrefix, 0) != 0) return std::nullopt;
    const size_t chapterEnd = digitsEnd(name, std::string(kButtonPrefix).size());
    if (chapterEnd == std::string::npos || chapterEnd >= name.size() || name[chapterEnd] != '_') return std::nullopt;
    const size_t levelEnd = digitsEnd(name, chapterEnd + 1);
    if (levelEnd != name.size()) return std::nullopt;
    return std::stoi(name.substr(chapterEnd + 1));
}

void SelectScene::setSilhouette_9(engine::Sprite* silhouette) {
    engine::Sprite* pointer = BaseGameLogic::frameSprite("silhouette_9_2.png");
    pointer->setAnchorPoint({0.5f, 1.0f});
    pointer->setTag(kPointerTag);
    if (_whereToSelect == 3) pointer->setOpacity(0);
    const engine::Size size = silhouette->getContentSize();
    pointer->setPosition(0.538f * size.width, 0.5f * size.height);
    silhouette->addChild(pointer);

    float degrees = 0;
    if (_background->getMaxLevl() == kPointerChapter) {
        if (BaseGameLogic::_isPassNewLevel) {
            degrees = static_cast<float>(BaseGameLogic::_smallLevel - 1) * kDegreesPerLevel;
        } else if (_openButton) {
            const std::optional<int> level = levelOfButtonName(_openButton->getName());
            if (level) degrees = static_cast<float>(*level) * kDegreesPerLevel;
            else engine::logWarning("Select scene: no level in the button name \"%s\"", _openButton->getName().c_str());
        }
    }
    pointer->setRotation(degrees);
}

void SelectScene::doSpecialNewLevel() {
    if (BaseGameLogic::_bigLevel == kPointerChapter) doRotationSilhoueet_9(1.0f);
}

void SelectScene::doRotationSilhoueet_9(float seconds) {
    engine::Node* silhouette = _silhouettes ? _silhouettes->getChildByTag(kPointerChapter - 1) : nullptr;
    engine::Node* pointer = silhouette ? silhouette->getChildByTag(kPointerTag) : nullptr;
    if (!pointer) return;
    pointer->runAction(
        engine::RotateTo::create(seconds, static_cast<float>(BaseGameLogic::_smallLevel) * kDegreesPerLevel));
}
