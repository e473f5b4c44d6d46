#include "menus/select/ContinueLayer.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "game/level/ResultDialog.h"
#include "menus/select/BaseSelectScene.h"
#include "storage/BaseFile.h"
#include "ui/BackGround.h"
#include "ui/DialogText.h"
#include "ui/UIHelper.h"

namespace {
constexpr const char* kDialogNode = "continue_node";
constexpr const char* kPanel = "Panel_1";
constexpr const char* kText = "continue_text";
constexpr const char* kSequelButton = "zum2_button";
constexpr const char* kMoreGamesButton = "moregame_button";
constexpr const char* kBackButton = "back_button";
constexpr float kCloseSeconds = 0.5f;
}  // namespace

ContinueLayer* ContinueLayer::create(BaseSelectScene* scene, bool isEnd) {
    return engine::createAutoreleased<ContinueLayer>(scene, isEnd);
}

bool ContinueLayer::init(BaseSelectScene* scene, bool isEnd) {
    if (!Layer::init() || !scene) return false;
    _isCanClick = true;
    _selectScene = scene;
    addCsbNode(isEnd);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void ContinueLayer::addCsbNode(bool isEnd) {
    const char* layout = isEnd ? "end_layer.csb" : "continue_layer.csb";
    _timelineFile = isEnd ? "end_node.csb" : "continue_node.csb";
    _csbNode = engine::LayoutLoader::createNodeWithVisibleSize(layout);
    addChild(_csbNode, 1);
    engine::Node* dialog = _csbNode->getChildByName(kDialogNode);
    engine::Node* panel = dialog ? dialog->getChildByName(kPanel) : nullptr;
    _selectScene->inSonScene(_csbNode, _timelineFile);
    if (!panel) {
        engine::logError("End-of-mode dialog: %s has no %s in %s; only its back button works", layout, kPanel,
                         kDialogNode);
        panel = _csbNode;
    }
    setText(panel, isEnd);
    setBTsEvet(panel);
}

void ContinueLayer::setText(engine::Node* panel, bool isEnd) {
    const std::string file = BaseFile::getFile("continueScene") + ".json";
    result_dialog::setText(panel, kText, dialog_text::fileText(file, isEnd ? "end_text" : "continue_text"));
    auto title = [&](const char* button, const char* member) {
        if (auto* shown = dynamic_cast<engine::ui::Button*>(panel->getChildByName(button)))
            shown->setTitleText(dialog_text::fileText(file, member));
    };
    title(kSequelButton, "zum2BT");
    title(kMoreGamesButton, "moreGame");
}

void ContinueLayer::setBTsEvet(engine::Node* panel) {
    auto hook = [this](engine::Node* node) {
        auto* button = dynamic_cast<engine::ui::Widget*>(node);
        if (!button) return static_cast<engine::ui::Widget*>(nullptr);
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onButton(sender, type); });
        return button;
    };
    if (engine::ui::Widget* sequel = hook(panel->getChildByName(kSequelButton)))
        sequel->setVisible(UIHelper::isCanDownGlintCove2());
    hook(panel->getChildByName(kMoreGamesButton));
    if (!hook(UIHelper::getChild(_csbNode, kBackButton)))
        engine::logError("End-of-mode dialog: the layout has no %s", kBackButton);
}

void ContinueLayer::onButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!_isCanClick || type != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* button = static_cast<engine::ui::Widget*>(sender);
    UIHelper::playKeyEffect();
    UIHelper::buttonDoShake(button);
    _isCanClick = false;
    if (button->getName() == kSequelButton) {
        UIHelper::gotoGlintCove2();
    } else if (button->getName() == kMoreGamesButton) {
        UIHelper::openMoreGames();
    }
    doExitLayer();
}

void ContinueLayer::doExitLayer() {
    _isCanClick = false;
    _selectScene->_covers->coverOutAction(kCloseSeconds);
    _selectScene->outSonScene(_csbNode, _timelineFile);
    UIHelper::runAfter(this, kCloseSeconds, [this] {
        _selectScene->setUIsEnabled(true);
        removeFromParent();
    });
}

void ContinueLayer::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (key != engine::KeyCode::Back || !_isCanClick) return;
    event->stopPropagation();
    UIHelper::playKeyEffect();
    doExitLayer();
}

void ContinueLayer::onExit() { Layer::onExit(); }
