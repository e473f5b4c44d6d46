#pragma once

#include <functional>
#include <string>

#include "services/TavixAdsMgr.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

// What the level-solved and level-failed dialogs share: their layout, their
// share, and the promoted app that their cross-promotion variant shows.
namespace result_dialog {

// The promotion variant's layout, the same for both dialogs.
inline constexpr const char* kAdsLayout = "success_ads_layer.csb";
// The tag of a dialog's main button.
inline constexpr int kMainButtonTag = 100;

// Leaving a dialog goes through its promotion variant first: on every fourth
// level end, when an app can be promoted (asking makes it the current one).
bool variantDue(bool isVariant);

// The analytics name of a level of the current mode: "gameModle<m>_<c>_<l>"
// (the level scene's start event uses it too).
std::string levelName(int chapter, int level);

// The layout, transparent, sized to the screen, added to the dialog at z 3.
engine::Node* loadLayout(engine::Node* dialog, const std::string& layoutName);
// The layout fades in 0.8 s from now, over 0.5 s.
void fadeInLater(engine::Node* dialog, engine::Node* layout);

// Shows the text in the layout's direct child of that name (a text widget).
void setText(engine::Node* layout, const std::string& name, const std::string& text);

// The share button ("Resource/TavixRed/btnShare.png") at the lower right of the
// layout; it is always hidden, so nothing on screen leads to the share.
engine::ui::Widget* addShareButton(engine::Node* layout, float visibleWidth, std::function<void()> onTap);
// The share of a result: its screenshot with the result's text and the share title.
void share(engine::Node* shot, const std::string& text);

// The variant: the promoted app's icon clipped by the layout's "ads_mask",
// fading in 0.8 s from now; the promoted app that is current is returned.
TavixAdsMgr::AppInfo showOurAds(engine::Node* layout);
// The variant: the promoted app's message in "ads_Image", wrapped to the screen.
void showAdsMessage(engine::Node* layout, float visibleWidth);
// Fades the variant's icon out, when it has one.
void fadeOutIcon(engine::Node* layout, float seconds);
// The variant: a touch beginning on "ads_panel" (the promoted app's icon) calls onTouch.
void onAdsPanelTouch(engine::Node* layout, std::function<void()> onTouch);

}  // namespace result_dialog
