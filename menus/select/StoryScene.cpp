#include "menus/select/StoryScene.h"

#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "menus/select/BaseSelectScene.h"
#include "storage/BaseFile.h"
#include "ui/BackGround.h"
#include "ui/DialogText.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"
#include "ui/flow/PlayerPlace.h"
#include "ui/flow/SceneFade.h"
#include "ui/flow/Screens.h"

namespace {
using Touch = engine::ui::Widget::TouchEventType;
constexpr const char* kSheet = "stroy.plist";
constexpr const char* kSheetTexture = "stroy.png";
constexpr float kLayoutDelay = 0.3f;
constexpr float kFadeIn = 1.0f;
constexpr float kButtonDelay = 0.3f;
constexpr float kGoDelay = 0.3f;
constexpr float kLevelFade = 1.2f;
}  // namespace

engine::Scene* StoryScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (StoryScene* story = create()) scene->addChild(story);
    return scene;
}

StoryScene* StoryScene::create() { return engine::createAutoreleased<StoryScene>(); }

bool StoryScene::init() {
    if (!Layer::init()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _visibleWidth = static_cast<int>(visible.width);
    _visibleHeight = static_cast<int>(visible.height);
    engine::AudioEngine::getInstance()->playEffect("intro_text.mp3", false, 1.0f, 0.0f, 1.0f);
    createBackGround();
    UIHelper::runAfter(this, kLayoutDelay, [this] { toStoryScene(); });
    return true;
}

void StoryScene::createBackGround() {
    _background = BackGround::create();
    _background->createBgSprites(_background->getMaxLevl(), 255);
    addChild(_background, -1);
}

void StoryScene::toStoryScene() {
    const int mode = player_place::mode;
    // The menu's promotion pages have no story: mode 1's layout stands in.
    const std::string file = formatToString("%dstory_layer.csb", mode >= 1 && mode <= 3 ? mode : 1);
    engine::Node* layout = engine::LayoutLoader::createNodeWithVisibleSize(file);
    layout->setOpacity(0);
    addChild(layout);
    layout->runAction(engine::FadeIn::create(kFadeIn));
    storyText(layout);
    engine::RefPtr<engine::Node> kept(layout);
    UIHelper::runAfter(this, kButtonDelay, [this, kept] { toSmallLevelButton(kept.get()); });
}

std::string StoryScene::chapterText(int mode, int chapter) {
    return dialog_text::fileTextAt(BaseFile::getFile("storyScene") + ".json", formatToString("gameModle%d", mode),
                                    chapter - 1, "textString");
}

void StoryScene::storyText(engine::Node* layout) {
    engine::Node* text = layout->getChildByName("story_text");
    if (!text || !UIHelper::setText(text, chapterText(player_place::mode, BaseSelectScene::_bigLevel)))
        engine::logError("Story: the layout has no text story_text; the chapter's text is not shown");
}

void StoryScene::toSmallLevelButton(engine::Node* layout) {
    auto* go = dynamic_cast<engine::ui::Button*>(layout->getChildByName("go_Button"));
    if (!go) {
        engine::logError("Story: the layout has no go_Button; the level opens by itself");
        BaseSelectScene::_smallLevel = 1;
        scene_fade::replaceThroughWhite(screens::level(), kLevelFade);
        return;
    }
    go->addTouchEventListener([this, go](engine::Ref*, Touch type) {
        if (type != Touch::ENDED) return;
        go->setEnabled(false);
        UIHelper::buttonDoShake(go);
        UIHelper::playKeyEffect();
        UIHelper::runAfter(this, kGoDelay, [] {
            BaseSelectScene::_smallLevel = 1;
            engine::AudioEngine::getInstance()->pauseBackgroundMusic();
            scene_fade::replaceThroughWhite(screens::level(), kLevelFade);
        });
    });
}

void StoryScene::onExit() {
    Layer::onExit();
    doResources();
}

void StoryScene::doResources() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    engine::TextureCache::getInstance()->removeTextureForKey(kSheetTexture);
}
