#pragma once

#include <string>
#include <vector>

#include <json/value.h>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/ui/Widget.h"
#include "promotion/popups/PromotionHost.h"
#include "services/TavixAdsMgr.h"
#include "ui/BaseLayer.h"

namespace engine {
class EventListenerKeyboard;
class Scene;
class Touch;
namespace ui {
class Button;
class PageView;
class Text;
}  // namespace ui
}  // namespace engine

class BackGround;

// The main menu: one page per game mode (1, 3 and 2) in a paged view, a start
// button into the shown mode (its tutorial on the very first start), the
// settings button, arrows and dots for the pages, and the dialogs opened over
// it. It shows the player's mode (player_place) under its own name. The three
// checkpoint layouts (the select maps) pass through it to the select scene.
class StartScene : public BaseLayer, public PromotionHost {
public:
    // The page kinds: the game modes, the sequel's page and a promoted app's page.
    enum gameModle { kModle1 = 1, kModle2 = 2, kModle3 = 3, kModleSequel = 4, kModleAds = 5 };

    // The mode the player is in (1 to 3): player_place::mode.
    static int& _gameModle;
    // The menu drew its backdrop mirrored; the select scene mirrors its own
    // when the menu did not, so the two alternate as they slide over each other.
    static bool& _isStartBgFlipY;
    static int getGameModle();

    // A plain scene holding a new menu over the three checkpoint layouts.
    static engine::Scene* createScene(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3);
    static StartScene* create(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3);
    bool init(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3);
    ~StartScene() override;
    void onExit() override;
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // The tutorial of a mode (1: the one of modes 1 and 3; 2: mode 2's)
    // replaces the running scene through white over `fadeSeconds`.
    static void startTutorial(int mode, float fadeSeconds);

    // A dialog over the menu opens (the covers fade in, frames 0-25 of its
    // timeline) and closes (frames 30-55; removed from the menu 25/60 s on).
    void inSonScene(engine::Node* dialog, const std::string& timeline);
    void outSonScene(engine::Node* dialog, const std::string& timeline);
    // The menu's input: the start and settings buttons and the back key; the
    // arrows and the pages once mode 1 was entered; the arrows never once the
    // last page was touched.
    void setBTsEnabled(bool on);
    BackGround* getPromotionCovers() override { return _covers; }
    void setPromotionHostInput(bool on) override { setBTsEnabled(on); }

    // Where the settings button opens the settings dialog.
    void openSetup();
    // The rating prompt, asked when the update prompt does not show.
    void createRate();
    // The update prompt as 0.7 s after the menu opens; false when it does not show.
    bool showDownOfficialUI();
    // The daily red-envelope offer, behind its online switch and the remote configuration.
    void showTavixRedPaper();
    // Fills a promoted app's page; nothing without one.
    void showOurAds();

    // The start button's way out: the tutorial on the very first start, else the select scene.
    void doStartToSelect();
    void replaceHelp();
    void replaceSelect();

    // The backdrop turns from the highest chapter of one mode to another's over `seconds`.
    void changeBgs(int fromModle, int toModle, float seconds);
    // Scrolls to the page of the mode played last.
    void setPageViewIndex();
    static bool getIsInedNewPage();
    static const char* getIsInedNewPageKey();
    // A particle at the middle of `parent`, removed when it is done.
    void createParticle(const std::string& file, float scale, engine::Node* parent);
    void btsEventCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void doBGResource() {}

    // The page of a mode (the pages show 1, 3, 2); the first page for any other.
    int pageOfModle(int mode) const;
    // The mode of the shown page.
    int currentPageModle() const;
    // A touch on the pages that moved this far sideways is a swipe, not a tap.
    static bool isSwipe(engine::Vec2 began, engine::Vec2 ended);

    engine::Size visibleSize() const { return {float(_visibleSize.width), float(_visibleSize.height)}; }

    struct IntSize {
        int width = 0;
        int height = 0;
    };
    IntSize _visibleSize;
    engine::Vec2 _visibleOrigin;
    BackGround* _background = nullptr;  // the chapter backdrop, at z -2
    BackGround* _covers = nullptr;      // the dialogs' backdrop, at z 1
    engine::Node* _startLayout = nullptr;  // the menu's layout, tag 1
    engine::RefPtr<engine::Node> _startNodes[3];
    engine::ui::PageView* _pageView = nullptr;
    engine::ui::Button* _startButton = nullptr;
    engine::ui::Button* _setupButton = nullptr;
    engine::ui::Button* _leftButton = nullptr;
    engine::ui::Button* _rightButton = nullptr;
    engine::ui::Text* _modeText = nullptr;
    Json::Value _continueTexts;
    int _bgModle = 1;
    int _duangIndex = 1;
    // The start layout is hidden for the about dialog: no ripples, no page particles.
    bool _isStartNodeHidden = false;
    bool _isHaveOurAds = false;
    engine::Vec2 _touchBeganPoint;
    engine::EventListenerKeyboard* _keyListener = nullptr;
    TavixAdsMgr::AppInfo _appInfo;
    std::vector<int> _pageModles;

private:
    void createBackGround();
    void createStartRoot();
    void createStartCSB();
    void setPageView();
    void addPagePanel(int mode);
    void setUpAfterOpening();
    void getAllUIS();
    void setTittleSprite(int page);
    void setStayTunedText();
    void rotatAnimation();
    void setBTsEvent();
    void newBTAction();
    void onPageTurned();
    void onPagesTouchEnded(engine::Touch* touch);
    void updateCenterParticle();
    void creatCenterParticle();
    void showArrow(engine::ui::Button* arrow, bool shown);
};
