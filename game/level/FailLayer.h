#pragma once

#include <string>

#include "engine/nodes/Scene.h"
#include "services/TavixAdsMgr.h"

class BaseGameUI;

// The level-failed dialog, over the level's display: the mode's layout with
// one of its fail texts and a retry button, which rebuilds the same level in
// place. Its cross-promotion variant shows a promoted app and retries too.
class FailLayer : public engine::Layer {
public:
    bool _isCanClick = true;  // the buttons count (until retry is pressed)
    bool _isAdsLayer = false;
    engine::Size _visibleSize;
    engine::Node* _csbNode = nullptr;
    BaseGameUI* _gameUI = nullptr;
    std::string _shareText;
    TavixAdsMgr::AppInfo _appInfo;

    static FailLayer* create(BaseGameUI* gameUI, bool adsVariant);
    bool init(BaseGameUI* gameUI, bool adsVariant);
    void doFail();
    void setText();
    void showOurAds();
    void setBTsEvent();
    // Opens the promotion popup for the promoted app (its button and its icon do).
    void downloadOurAds();
    // A screenshot of the dialog shared with the fail text; its button is always hidden.
    void doShare();
    // Retries: the variant first on every fourth level end when an app can be
    // promoted; else the board is rebuilt 0.9 s after the tap.
    void doBack();
    void onExit() override;
};
