#include "promotion/leaderboards/KTLeaderboardRoot.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Sprite.h"
#include "platform/TPlatform.h"
#include "promotion/leaderboards/LeaderboardLook.h"
#include "promotion/leaderboards/LeaderboardPage.h"
#include "promotion/leaderboards/RankPage.h"
#include "storage/LBMgr.h"
#include "storage/TextMgr.h"
#include "ui/BaseUI.h"
#include "ui/ButtonExt.h"

namespace look = leaderboard_look;

namespace {
constexpr float kSlideSeconds = 0.2f;
}  // namespace

KTLeaderboardRoot* KTLeaderboardRoot::create() { return engine::createAutoreleased<KTLeaderboardRoot>(); }

void KTLeaderboardRoot::registerMaker() {
    TPlatform::setLeaderboardMaker([]() -> engine::Node* { return create(); });
}

bool KTLeaderboardRoot::init() {
    BaseLayer::init();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Nothing under the overlay hears a touch while it is up.
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    // Nor a key: a back key here must not also pause a level underneath.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode, engine::Event* event) {
        event->stopPropagation();
        onKeyReleased();
    };
    keys->onKeyPressed = [](engine::KeyCode, engine::Event* event) { event->stopPropagation(); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);

    addDoneBar();
    engine::Size visible = look::visibleSize();
    m_leaderboardPage = LeaderboardPage::create(this);
    addChild(m_leaderboardPage);
    m_rankPage = RankPage::create(this);
    m_rankPage->setPosition(visible.width, 0);
    m_rankPage->setVisible(false);
    addChild(m_rankPage);

    showAction();
    getAllLeaderboard();
    return true;
}

void KTLeaderboardRoot::addDoneBar() {
    engine::Size visible = look::visibleSize();
    engine::Size size{visible.width * 0.2f, visible.height * 0.08f};
    engine::Vec2 corner{visible.width - size.width / 2, visible.height - size.height / 2};
    engine::Sprite* bar = BaseUI::createTextureSprite(size);
    bar->setPosition(corner);
    addChild(bar, 1);

    ButtonExt* done = ButtonExt::create();
    done->setTitleFontName(look::kFont);
    done->setTitleFontSize(39);
    done->setTitleColor(look::kInk);
    done->setTitleText(TextMgr::VALUE("TID_KTPLAY_DONE"));
    // The whole bar takes the press, not only its word.
    done->ignoreContentAdaptWithSize(false);
    done->setContentSize(size);
    done->setPosition(corner);
    done->addExtEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) back(sender);
    });
    addChild(done, 1);
}

void KTLeaderboardRoot::back(engine::Ref*) {
    if (m_leaving) return;
    m_leaving = true;
    stopAllActions();
    runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, {0, -look::visibleSize().height}),
                                       engine::RemoveSelf::create()));
}

void KTLeaderboardRoot::onKeyReleased() { back(this); }

void KTLeaderboardRoot::getAllLeaderboard() {
    for (const LBMgr::Leaderboard& board : LBMgr::getInstance()->getLeaderboards())
        TPlatform::getGlobalLeaderboard(board.id.c_str());
}

void KTLeaderboardRoot::showAction() {
    setPosition(0, -look::visibleSize().height);
    runAction(engine::MoveTo::create(kSlideSeconds, {0, 0}));
}
