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

// What the level-solved and level-failed dialogs share: their layout, the
// texts they read from data files, their buttons and the promoted app that
// their cross-promotion variant shows.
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

// A text member of a per-language JSON file, with "\n" written as two
// characters turned into line breaks; "" (logged) when the file or the member
// is missing or not text.
std::string fileText(const std::string& file, const std::string& member);
// Element `index` of the array `member` of such a file, read the same way; ""
// when the array is shorter.
std::string fileTextAt(const std::string& file, const std::string& member, int index);
// Shows the text in the layout's direct child of that name (a text widget).
void setText(engine::Node* layout, const std::string& name, const std::string& text);

// The widget named `name` in the layout, made touchable, enabled and tagged,
// calling `onTap` with it when a touch ends on it.
engine::ui::Widget* hookButton(engine::Node* layout, const std::string& name, int tag,
                               std::function<void(engine::ui::Widget*)> onTap);

// The variant: the promoted app's icon clipped by the layout's "ads_mask",
// fading in 0.8 s from now; the promoted app that is current is returned.
TavixAdsMgr::AppInfo showOurAds(engine::Node* layout);
// The variant: the promoted app's message in "ads_Image", wrapped to the screen.
void showAdsMessage(engine::Node* layout, float visibleWidth);
// Fades the variant's icon out, when it has one.
void fadeOutIcon(engine::Node* layout, float seconds);

}  // namespace result_dialog
