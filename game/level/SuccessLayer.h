#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Scene.h"
#include "services/TavixAdsMgr.h"

class BaseGameUI;
namespace engine {
class Sprite;
}

// The level-solved dialog, over the level's display: the mode's layout with
// the story line of the level just solved and one button that leaves the
// level. Its cross-promotion variant shows a promoted app instead and leaves
// the level too.
class SuccessLayer : public engine::Layer {
public:
    bool _isCanClick = true;  // the button counts (until the player leaves)
    bool _isAdsLayer = false;
    bool _isLeaving = false;  // stops the periodic effects
    engine::Size _visibleSize;
    engine::Node* _rippleTarget = nullptr;  // the button the periodic ripples ring
    engine::Node* _csbNode = nullptr;
    BaseGameUI* _gameUI = nullptr;
    engine::RefPtr<engine::ParticleSystem> _bubbleParticle;  // held: it removes itself when done
    std::string _shareText;
    TavixAdsMgr::AppInfo _appInfo;

    static SuccessLayer* create(BaseGameUI* gameUI, bool adsVariant);
    bool init(BaseGameUI* gameUI, bool adsVariant);
    void initCsb();
    void setText();
    void showOurAds();
    void setBTsEvent();
    // Opens the promotion popup for the promoted app (a touch on its icon does).
    void downloadOurAds();
    // A screenshot of the scene shared with the story line; its button is always hidden.
    void doShare();
    // Bubbles behind the success picture.
    void createParticle(engine::Sprite* sprite);
    // A blip and a burst of ripples around the button, after a short random wait.
    void creatButtonParticle(float dt);
    // Leaves: the variant first on every fourth level end when an app can be
    // promoted; else the layout fades and the level is left 1.4 s after the tap.
    void doBack();
    void onExit() override;

private:
    void makeRipple();
};
