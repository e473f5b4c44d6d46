/*
 * Reads dialog texts out of JSON data files, wires up layout buttons, and builds the hint-video
 * pop-up with its notices and the screenshot share. A text request loads its file, picks the value
 * and passes it through one shared check that turns anything but a string into a logged empty
 * text. The pop-up is built first by openMsgTips, and the node it returns is what
 * showFreeHintOffer and showNoVideo then work on. A widget or text missing from a layout is
 * skipped, so the rest of the dialog still shows.
 */
#include "game/LevelDialog.h"

#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Device.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/StopLayer.h"
#include "platform/PlatformSettings.h"
#include "platform/RemoteValues.h"
#include "platform/TPlatform.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"

namespace level_dialog {

namespace {

constexpr const char* kMsgTipsLayout = "Scene/MsgTipsUI.csb";
constexpr int kMsgTipsZ = 100;
// Opacity out of 255, so the panel behind the free-hint offer is 60% opaque.
constexpr uint8_t kFreeHintShade = 153;

// A text of the file, or "" (logged) when it is not one.
std::string textOf(const Json::Value& value, const std::string& file, const std::string& what) {
    // A null value, a number or an object all end here, so asString below only ever meets a real
    // string.
    if (!value.isString()) {
        engine::logWarning("Dialog: %s has no text %s; shown empty", file.c_str(), what.c_str());
        return "";
    }
    std::string text = value.asString();
    // The data holds a backslash followed by the letter n; the replacement works on the local
    // copy, and the parsed document stays as it was.
    BaseFile::stringReplace(text, "\\n", "\n");
    return text;
}

}  // namespace

std::string fileText(const std::string& file, const std::string& member) {
    // The file is loaded again on every call and dropped on return; the text handed back is a
    // copy, so it outlives the document.
    const Json::Value root = EncryptUtil::loadJsonFile(file, false);
    return textOf(platform::member(root, member.c_str()), file, member);
}

std::string fileTextAt(const std::string& file, const std::string& member, int index, const char* field) {
    const Json::Value root = EncryptUtil::loadJsonFile(file, false);
    const Json::Value& list = platform::member(root, member.c_str());
    // Read, never indexed into: a short list must not grow.
    const Json::ArrayIndex at = static_cast<Json::ArrayIndex>(index);
    // The sign is tested on the int because the cast turns -1 into a huge unsigned index. The
    // array test comes first, so a member of another type takes the same logged path as a short
    // list.
    if (!list.isArray() || index < 0 || !list.isValidIndex(at)) {
        engine::logWarning("Dialog: %s has no text %d in %s; shown empty", file.c_str(), index, member.c_str());
        return "";
    }
    // Names the text for the log only: member "tips", index 2 and field "body" give
    // "tips[2].body".
    const std::string what = formatToString("%s[%d]", member.c_str(), index);
    if (!field) return textOf(list[at], file, what);
    return textOf(platform::member(list[at], field), file, what + "." + field);
}

engine::ui::Widget* hookButton(engine::Node* layout, const std::string& name, int tag,
                               std::function<void(engine::ui::Widget*)> onTap) {
    // The cast gives null both when the name is not found and when the node found is no widget, so
    // the one test below covers both.
    auto* button = dynamic_cast<engine::ui::Widget*>(UIHelper::getChild(layout, name));
    if (!button) {
        engine::logWarning("Dialog: the layout has no button %s", name.c_str());
        return nullptr;
    }
    button->setTouchEnabled(true);
    button->setEnabled(true);
    button->setTag(tag);
    using Phase = engine::ui::Widget::TouchEventType;
    button->addTouchEventListener([onTap = std::move(onTap)](engine::Ref* sender, Phase phase) {
        // Phases other than the end of a touch are ignored, so one press calls onTap once at most.
        // The sender is the button this listener was added to, which makes the static cast valid.
        if (phase == Phase::ENDED) onTap(static_cast<engine::ui::Widget*>(sender));
    });
    return button;
}

engine::Node* openMsgTips(engine::Node* parent, std::function<void(engine::ui::Widget*)> onTap) {
    engine::Node* offer = engine::LayoutLoader::createNodeWithVisibleSize(kMsgTipsLayout);
    offer->setName(kMsgTipsName);
    parent->addChild(offer, kMsgTipsZ);
    engine::Node* root = UIHelper::getChild(offer, "rootNode");
    // The pop-up is already on the parent by now, so it is still returned, but with no button
    // hooked and onTap never called.
    if (!root) {
        engine::logWarning("Dialog: %s has no rootNode", kMsgTipsLayout);
        return offer;
    }
    // Wraps the caller's function so that the sound and the wobble come before it on both buttons.
    auto clicked = [onTap = std::move(onTap)](engine::ui::Widget* button) {
        UIHelper::playKeyEffect();
        UIHelper::buttonDoShake(button);
        onTap(button);
    };
    // Each button gets its own copy of the handler. Both carry the tag -1, so a caller has to tell
    // them apart by something other than the tag, such as the name.
    for (const char* name : {"PlayVideoBT", "closeBtn"}) hookButton(root, name, -1, clicked);
    return offer;
}

void showFreeHintOffer(engine::Node* offer, float visibleWidth) {
    engine::Node* root = UIHelper::getChild(offer, "rootNode");
    if (!root) return;
    if (auto* panel = dynamic_cast<engine::ui::Layout*>(root)) panel->setBackGroundColorOpacity(kFreeHintShade);
    if (auto* title = dynamic_cast<engine::ui::Text*>(UIHelper::getChild(root, "title"))) title->setString("恭喜您");
    if (auto* tips = dynamic_cast<engine::ui::Text*>(UIHelper::getChild(root, "tips"))) {
        // The text is set before its width is read below, since the hint picture's place depends
        // on the new width. With a visible width of 640 the text sits at x 288; if it is 200 wide,
        // the picture goes to 288 + 100 + 40 = 428.
        tips->setString("获得一个免费提示");
        tips->setPositionX(visibleWidth * 0.45f);
        // The hint picture follows the text.
        if (engine::Node* hint = UIHelper::getChild(root, "appdown_2_2")) {
            hint->setPositionX(tips->getPositionX() + tips->getContentSize().width / 2 + 40);
        }
    }
    if (auto* claim = dynamic_cast<engine::ui::Text*>(UIHelper::getChild(root, "PlayVideoText"))) {
        claim->setString("立即领取");
        // The video picture leads the text.
        if (engine::Node* video = UIHelper::getChild(root, "shiping_1")) {
            // Mirrors the hint picture, to the left this time: a text at x 300 that is 120 wide
            // puts the video picture at 300 - 60 - 35 = 205.
            video->setPositionX(claim->getPositionX() - claim->getContentSize().width / 2 - 35);
        }
    }
}

void showNoVideo(engine::Node* offer) {
    // A null offer is accepted, so a caller need not check that the pop-up is still open.
    engine::Node* root = offer ? UIHelper::getChild(offer, "rootNode") : nullptr;
    engine::Node* notice = root ? UIHelper::getChild(root, "NoVedioTipsPanel") : nullptr;
    if (!notice) return;
    if (auto* text = dynamic_cast<engine::ui::Text*>(UIHelper::getChild(notice, "NoVedioTipsText"))) {
        text->setString("当前没有广告");
    }
    // Runs even when the panel has no text widget; the notice then appears with whatever the
    // layout holds.
    showNotice(notice);
}

void showNotice(engine::Node* panel) {
    if (!panel) return;
    // The three steps run one after another, 1.6 s in total, and leave the panel in place but
    // faded out.
    panel->runAction(engine::Sequence::create(
        {engine::FadeIn::create(0.3f), engine::DelayTime::create(1.0f), engine::FadeOut::create(0.3f)}));
}

std::string shareLink() {
    const bool chinese = engine::Device::getLanguage() == engine::Language::Chinese;
    return chinese ? PlatformSettings::kProductWebPage : PlatformSettings::kProductStorePage;
}

void shareScreenshot(engine::Node* node, const std::string& title, const std::string& text) {
    // The share waits for the callback, so the picture is written before the system is given its
    // name. Title and text are captured by value because the caller's strings may be gone by then.
    StopLayer::saveToFile(node, kScreenshot, [title, text](engine::RenderTexture*, const std::string&) {
        TPlatform::systemShare(title, text, shareLink(), kScreenshot);
    });
}

}  // namespace level_dialog
