// The level-select scene's set-up: the backdrop, the map of the mode with its
// buttons, lines, locks and titles from the progress file, the silhouettes,
// the input switch and the dialogs over the map.
#include "menus/select/BaseSelectScene.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutPlacement.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/board/BaseGameLogic.h"
#include "game/level/BaseGameUI.h"
#include "platform/TPlatform.h"
#include "services/AdsMgr.h"
#include "services/UmengConfigMgr.h"
#include "storage/BaseFile.h"
#include "storage/LevelTable.h"
#include "storage/ProgressFile.h"
#include "ui/BackGround.h"
#include "ui/DialogText.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"
#include "ui/flow/PlayerPlace.h"

int& BaseSelectScene::_bigLevel = player_place::chapter;
int& BaseSelectScene::_smallLevel = player_place::level;
int& BaseSelectScene::_whereToSelect = player_place::whereToSelect;
float& BaseSelectScene::_scrollScale = player_place::scrollScale;
int& BaseSelectScene::_lastGameColor = player_place::lastColor;
bool& BaseSelectScene::_isSelectBgFlipY = player_place::mapBackdropFlipped;
bool BaseSelectScene::_isSelectToStart = false;
int BaseSelectScene::_inSelectNums = 0;

namespace {

constexpr const char* kCount = "succeedAllLevel";
constexpr uint8_t kDimLine = 51;
constexpr uint8_t kDimNumber = 63;
constexpr int kCoversZ = 1;
constexpr int kBackgroundZ = -2;
constexpr int kSilhouettesZ = 2;
constexpr int kPointerTag = 92;
constexpr int kPointerChapter = 9;
constexpr float kParallax = 0.8f;
constexpr float kBackButtonY = 0.95f;
constexpr float kOpenParticleScale = 0.591f;
constexpr const char* kOpenParticle = "openButton.plist";
// The map's buttons, locks, keys and lines, the chapters' icons (the open levels), and the silhouettes.
constexpr const char* kSheets[] = {"checkpoint.plist", "chapterIcons.plist", "silhouette1~9.plist",
                                   "silhouette10~.plist"};

engine::Vec2 worldPosition(engine::Node* node) {
    engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

BaseSelectScene::~BaseSelectScene() = default;

// ---- entry ----

bool BaseSelectScene::init(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3) {
    if (!Layer::init()) return false;
    if (UmengConfigMgr::getInstance()->isADEnabled()) TPlatform::showInterstitialNotification();

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    _visibleSize = {static_cast<int>(visible.width), static_cast<int>(visible.height)};
    _visibleOrigin = director->getVisibleOrigin();
    _updateCounts = 0;
    _openButton = nullptr;
    // Until a splash scene preloads them.
    for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    _lastGameColor = _bigLevel;
    ++UIHelper::m_inSelectCounts;

    _keyListener = engine::EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyListener, this);

    createBackGround();
    _startNodes[0] = layout1;
    _startNodes[1] = layout2;
    _startNodes[2] = layout3;
    BaseGameUI::_isTipsing = false;

    _successValue = ProgressFile::load(_gameModle);
    if (_successValue == Json::Value(0)) {
        // No progress file: the mode starts again from its first level.
        engine::logWarning("Select scene: no progress file %s; starting from level 1-1",
                           getSuccessFile().c_str());
        _successValue = ProgressFile::fresh();
        if (!ProgressFile::save(_successValue, _gameModle))
            engine::logError("Select scene: could not write %s", getSuccessFile().c_str());
    }

    if (_inSelectNums != 0 && _inSelectNums % 3 == 0) AdsMgr::getInstance()->showInterstitial();
    ++_inSelectNums;
    return true;
}

bool BaseSelectScene::initVariant(int mode, int chapters, engine::Node* layout1, engine::Node* layout2,
                                  engine::Node* layout3) {
    // The entry reads the mode's progress file.
    _gameModle = mode;
    _bigLevelCounts = chapters;
    if (!BaseSelectScene::init(layout1, layout2, layout3)) return false;
    engine::Node* layouts[3] = {layout1, layout2, layout3};
    _selectLayout = layouts[mode - 1];
    engine::LayoutLoader::realize(_selectLayout);
    if (!_selectLayout) {
        engine::logError("Select scene: no map layout for mode %d; an empty map is shown", mode);
        _selectLayout = engine::Node::create();
    }
    // A map handed on from a scene that has not gone yet.
    if (_selectLayout->getParent()) _selectLayout->removeFromParent();
    addChild(_selectLayout);
    initSelect();
    return true;
}

void BaseSelectScene::createBackGround() {
    _covers = BackGround::create();
    _covers->createCovers(_covers->getMaxLevl());
    addChild(_covers, kCoversZ);

    _background = BackGround::create();
    addChild(_background, kBackgroundZ);
    const int reached = _background->getMaxLevl();
    if (_whereToSelect == 3) {
        // Back from a level: its chapter first, turning into the newest one.
        _background->createBgSprites(_bigLevel, 255);
        if (reached != _bigLevel && !BaseGameLogic::_isPassBigLevel) {
            _background->replaceSceneColor(_bigLevel, reached, 2);
        }
    } else {
        _background->createBgSprites(reached, 255);
    }
    _isSelectBgFlipY = false;
    if (_whereToSelect == 1 && !player_place::menuBackdropFlipped) {
        _background->setBgFlippedY(true);
        _isSelectBgFlipY = true;
    }
}

void BaseSelectScene::initSelect() {
    Json::Value& counted = _successValue[1];
    if (counted[kCount] == Json::Value(0)) {
        // A file written with no open level: its first level opens now.
        counted[kCount] = 1;
        if (!ProgressFile::save(_successValue, _gameModle))
            engine::logError("Select scene: could not write %s", getSuccessFile().c_str());
    }
    BaseFile::setIsInedGame(_gameModle);
    dateCreateSelect();
    createSilhouette();
    scheduleUpdate();
}

// ---- the map ----

void BaseSelectScene::indexMap() {
    _mapNodes.clear();
    std::vector<engine::Node*> nodes;
    UIHelper::getChildren(_selectLayout, nodes);
    // The first of a name, as a depth-first search would find it.
    for (engine::Node* node : nodes) _mapNodes.emplace(node->getName(), node);
}

engine::Node* BaseSelectScene::mapNode(const std::string& name) const {
    auto found = _mapNodes.find(name);
    return found == _mapNodes.end() ? nullptr : found->second;
}

engine::ui::Button* BaseSelectScene::mapButton(const std::string& name) const {
    return dynamic_cast<engine::ui::Button*>(mapNode(name));
}

engine::ui::Button* BaseSelectScene::levelButton(int chapter, int level) const {
    return mapButton(formatToString("select_button%d_%d", chapter, level));
}

engine::ui::Button* BaseSelectScene::lockButton(int chapter) const {
    return mapButton(formatToString("lock_button%d", chapter));
}

float BaseSelectScene::percentFor(float y, float share) const {
    const float inner = _scrollView->getInnerContainerSize().height;
    const float range = inner - _scrollView->getContentSize().height;
    // A map no taller than the screen has nowhere to scroll.
    if (range <= 0) return 101;
    return (inner - y - share * static_cast<float>(_visibleSize.height)) * 100 / range;
}

void BaseSelectScene::dateCreateSelect() {
    _levelButtons.clear();
    const float layoutWidth = _selectLayout->getContentSize().width;
    _scrollScale = layoutWidth > 0 ? static_cast<float>(_visibleSize.width) / layoutWidth : 1.0f;
    _selectLayout->setOpacity(_whereToSelect == 3 ? 0 : 255);

    indexMap();
    _scrollView = dynamic_cast<engine::ui::ScrollView*>(mapNode("ScrollView_1"));
    if (!_scrollView) {
        engine::logError("Select scene: the map of mode %d has no ScrollView_1; an empty map is shown", _gameModle);
        _scrollView = engine::ui::ScrollView::create();
        _selectLayout->addChild(_scrollView);
    }
    engine::ui::Layout* inner = _scrollView->getInnerContainer();
    const engine::Size visible(static_cast<float>(_visibleSize.width), static_cast<float>(_visibleSize.height));
    // The layouts live for the whole run: each is fitted to the screen once.
    if (inner->getScaleX() != _scrollScale || !(_scrollView->getContentSize() == visible)) {
        engine::doLayout(_selectLayout);
        inner->setScale(_scrollScale);
        _scrollView->setContentSize(visible);
        const engine::Size size = inner->getContentSize();
        _scrollView->setInnerContainerSize({size.width * _scrollScale, size.height * _scrollScale});
    }
    _scrollView->setBounceEnabled(false);
    _scrollView->scrollToBottom(0.001f, false);
    _scrollView->jumpToBottom();
    _scrollView->setInertiaScrollEnabled(true);

    engine::ui::Button* firstLock = lockButton(1);
    _lockButtonY = firstLock ? worldPosition(firstLock).y : 0;

    _levelTable = level_table::load();
    setAllBTs();
    setSelectAllChilds();
    bigLevelSceneButton();
    buttonDoAction();

    _backButton = mapButton("back_button");
    if (_backButton) {
        _backButton->setPositionY(static_cast<float>(_visibleSize.height) * kBackButtonY);
        _backButton->setOpacity(0);
        _backButton->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onBackButton(sender, type); });
    } else {
        engine::logError("Select scene: the map of mode %d has no back_button", _gameModle);
    }
    setUIsEnabled(false);
    setSelectText();
}

int BaseSelectScene::tableChapters() const {
    return level_table::chapterCount(_levelTable, player_place::mode);
}

engine::ui::Button* BaseSelectScene::clearedButton() const { return levelButton(tableChapters() + 1, 1); }

void BaseSelectScene::setAllBTs() {
    const int chapters = tableChapters();
    if (chapters == 0) {
        engine::logError("Select scene: the level table has no chapters for mode %d", player_place::mode);
        return;
    }
    // Handlers of an earlier visit to this map go: each visit attaches its own.
    auto lockUp = [](engine::ui::Button* button, const std::string& picture) {
        button->addTouchEventListener(nullptr);
        button->setEnabled(false);
        UIHelper::setBTTexture(button, picture, true);
    };
    for (int c = 1; c <= chapters; ++c) {
        for (int l = 1; l <= level_table::levelCount(_levelTable, player_place::mode, c); ++l) {
            if (engine::ui::Button* button = levelButton(c, l)) lockUp(button, getBTFiles(c, 1));
            showLevelLine(c, l, false);
        }
        if (c == 1 && _gameModle == 1) continue;
        std::string lock = formatToString("lock_button%d1.png", c);
        setUIFile(lock);
        if (engine::ui::Button* button = lockButton(c)) lockUp(button, lock);
    }
    if (engine::ui::Button* cleared = clearedButton()) lockUp(cleared, getBTFiles(chapters + 1, 1));
}

void BaseSelectScene::setSelectAllChilds() {
    const int records = _successValue[1][kCount].asInt();
    for (int i = 0; i < records; ++i) {
        const Json::Value& record = _successValue[static_cast<Json::ArrayIndex>(i)];
        const int c = record["bigLevel"].asInt();
        const int l = record["smallLevel"].asInt();
        const int status = record["status"].asInt();
        if (i == records - 1 && isClearedRecord(c, l, status)) {
            showCleared(i);
            continue;
        }
        engine::ui::Button* button =
            level_table::hasLevel(_levelTable, player_place::mode, c, l) ? levelButton(c, l) : nullptr;
        if (!button) {
            engine::logWarning(
                "Select scene: progress record %d names level %d-%d, which the map of mode %d lacks; skipped", i, c,
                l, _gameModle);
            continue;
        }
        button->setEnabled(true);
        button->setTag(i);
        if (status == 2) {
            UIHelper::setBTTexture(button, getBTFiles(c, 2), true);
        } else if (status == 1) {
            // The level a win just opened waits for the return animation.
            if (BaseGameLogic::_isPassNewLevel) continue;
            _openButton = button;
            UIHelper::setBTTexture(button, getBTFiles(c, 3), true);
        }
        _levelButtons.emplace_back(button);
        if (i == records - 1 && BaseGameLogic::_isPassNewLevel) continue;
        showLevelLine(c, l, true);
    }
}

bool BaseSelectScene::isClearedRecord(int chapter, int level, int status) const {
    return chapter == tableChapters() + 1 && level == 1 && status == 1;
}

void BaseSelectScene::showCleared(int record) {
    engine::ui::Button* cleared = clearedButton();
    if (!cleared) {
        engine::logError("Select scene: the map of mode %d has no all-cleared button", _gameModle);
        return;
    }
    // The win that cleared the mode opens it with the clear animation.
    if (BaseGameLogic::_isPassNewLevel) return;
    cleared->setEnabled(true);
    cleared->setTag(record);
    _openButton = cleared;
    UIHelper::setBTTexture(cleared, getBTFiles(tableChapters() + 1, 3), true);
    getClearanceButton(cleared);
}

void BaseSelectScene::showLevelLine(int chapter, int level, bool lit) {
    engine::Node* line = mapNode(formatToString("line_sprite%d_%d", chapter, level));
    engine::Node* number = mapNode(formatToString("select_text%d_%d", chapter, level));
    if (line) line->setOpacity(lit ? 255 : kDimLine);
    if (number) number->setOpacity(lit ? 255 : kDimNumber);
}

void BaseSelectScene::setKeyLook(engine::ui::Button* lock, int chapter) {
    std::string key = formatToString("plot_key%d.png", chapter);
    setUIFile(key);
    UIHelper::setBTTexture(lock, key, true);
}

void BaseSelectScene::bigLevelSceneButton() {
    const int reached = _background->setMaxLevl(player_place::mode, true);
    const bool chapterPending = BaseGameLogic::_isPassNewLevel && BaseGameLogic::_isPassBigLevel;
    for (int i = 1; i <= reached; ++i) {
        if (chapterPending && i == BaseGameLogic::_bigLevel) continue;
        engine::ui::Button* lock = lockButton(i);
        if (!lock) continue;
        lock->setEnabled(true);
        setKeyLook(lock, i);
        lock->addTouchEventListener([this, i](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            setUIsEnabled(false);
            UIHelper::playKeyEffect();
            UIHelper::buttonDoShake(static_cast<engine::Node*>(sender));
            engine::AudioEngine::getInstance()->pauseBackgroundMusic();
            _selectLayout->runAction(engine::FadeOut::create(0.5f));
            silhouetteDoFade(0, 0.5f);
            stopParticleSchedule();
            UIHelper::runAfter(this, 0.5f, [i] {
                _bigLevel = i;
                replaceWithStory(0);
            });
        });
    }
}

void BaseSelectScene::buttonDoAction() {
    for (const auto& button : _levelButtons) {
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onLevelButton(sender, type); });
    }
}

void BaseSelectScene::setSelectText() {
    const std::string file = BaseFile::getFile("selectText") + ".json";
    const std::string titles = formatToString("gameModle_%d", player_place::mode);
    for (int c = 1; c <= _bigLevelCounts; ++c) {
        auto* title = dynamic_cast<engine::ui::Text*>(mapNode(formatToString("start_text%d", c)));
        if (title) title->setString(dialog_text::fileTextAt(file, titles, c - 1));
    }
}

// ---- silhouettes ----

void BaseSelectScene::createSilhouette() {
    const float innerHeight = _scrollView->getInnerContainerSize().height;
    _silhouettes = engine::ui::Layout::create();
    _silhouettes->setAnchorPoint({0, 0});
    _silhouettes->setPosition(0, static_cast<float>(_visibleSize.height));
    _silhouettes->setContentSize({static_cast<float>(_visibleSize.width), innerHeight});
    _background->addChild(_silhouettes, kSilhouettesZ);
    const float band = _bigLevelCounts > 0 ? innerHeight / static_cast<float>(_bigLevelCounts) : 0;
    for (int i = 0; i < _bigLevelCounts; ++i) {
        const int chapter = i + 1;
        const std::string frame = _gameModle == 1 ? formatToString("silhouette_%d.png", chapter)
                                                  : formatToString("silhouette%d_%d.png", _gameModle, chapter);
        engine::Sprite* silhouette = BaseGameLogic::frameSprite(frame);
        silhouette->setScale(_scrollScale);
        silhouette->setTag(i);
        if (_whereToSelect == 3) silhouette->setOpacity(0);
        silhouette->setAnchorPoint({0.5f, 0.5f});
        const float y = band * (static_cast<float>(i) * 0.79f + 0.42f);
        silhouette->setPosition(static_cast<float>(_visibleSize.width / 2), y);
        _silhouettes->addChild(silhouette);
        setSpecialSilhoue(silhouette, chapter);
    }
    // Above the screen until the map first scrolls: none shows while the scene
    // slides in. A scroll with nowhere to go (the map already at the bottom)
    // moves nothing and reports only its end, which places them too.
    _scrollView->addEventListener([this](engine::Ref*, engine::ui::ScrollView::EventType type) {
        using Scroll = engine::ui::ScrollView::EventType;
        if (type == Scroll::SCROLLING || type == Scroll::AUTOSCROLL_ENDED)
            _silhouettes->setPositionY(kParallax * _scrollView->getInnerContainerPosition().y);
    });
}

void BaseSelectScene::silhouetteDoFade(float opacity, float seconds) {
    const auto target = static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f));
    for (engine::Node* silhouette : _silhouettes->getChildren()) {
        silhouette->runAction(engine::FadeTo::create(seconds, target));
    }
    if (_gameModle != 1) return;
    engine::Node* clock = _silhouettes->getChildByTag(kPointerChapter - 1);
    if (engine::Node* pointer = clock ? clock->getChildByTag(kPointerTag) : nullptr) {
        pointer->runAction(engine::FadeTo::create(seconds, target == 0 ? 0 : 255));
    }
}

// ---- input, particles and dialogs ----

void BaseSelectScene::setUIsEnabled(bool on) {
    _scrollView->setEnabled(on);
    if (_backButton) _backButton->setEnabled(on);
    _keyListener->setEnabled(on);
}

void BaseSelectScene::openButtonParticle(float) {
    if (!_openButton || _selectLayout->getPositionY() > 0) return;
    engine::ParticleSystem* particle = engine::ParticleSystem::create(kOpenParticle);
    if (!particle) return;
    UIHelper::particleEffect();
    particle->setName("openBTParticle");
    particle->setScale(kOpenParticleScale);
    particle->setPositionType(engine::ParticleSystem::PositionType::Grouped);
    particle->setAnchorPoint(_openButton->getAnchorPoint());
    particle->setPosition(_openButton->getPosition());
    particle->setAutoRemoveOnFinish(true);
    _scrollView->getInnerContainer()->addChild(particle);
}

void BaseSelectScene::inSonScene(engine::Node* dialog, const std::string& timeline) {
    _covers->coverInAction(0.5f, 200);
    UIHelper::playDialogOpening(dialog, timeline);
}

void BaseSelectScene::outSonScene(engine::Node* dialog, const std::string& timeline) {
    UIHelper::playDialogClosing(this, dialog, timeline);
}

void BaseSelectScene::setUIFile(std::string& name) {
    if (_gameModle != 1) name = std::to_string(_gameModle) + name;
}

void BaseSelectScene::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (key != engine::KeyCode::Back || !_keyListener->isEnabled()) return;
    event->stopPropagation();
    leaveForMenu();
}

void BaseSelectScene::onExit() {
    Layer::onExit();
    // The map goes on to other scenes: it keeps nothing of this one.
    _scrollView->addEventListener(nullptr);
    _selectLayout->removeFromParent();
    for (auto& layout : _startNodes) layout = nullptr;
    doBGResource();
}
