#include "promotion/gifts/GiftShare.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Device.h"
#include "platform/RemoteValues.h"
#include "platform/TPlatform.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "storage/TipsDateMgr.h"
#include "ui/BaseUI.h"
#include "ui/DialogText.h"
#include "ui/Formatter.h"
#include "ui/flow/PlayerPlace.h"

namespace gift_share {

std::string textsFile() { return BaseFile::getFile("shareTitle") + ".json"; }

std::string text(const char* member) { return dialog_text::fileText(textsFile(), member); }

std::string countText(const char* member, int count) { return fillNumbers(text(member), {count}); }

std::string modeMessage(const std::string& prefix) {
    const int pick = static_cast<int>(engine::Random::instance().next() % 3) + 1;
    const std::string mode = formatToString("gameModle%d", player_place::mode);
    const std::string key = prefix + std::to_string(pick);
    const Json::Value root = EncryptUtil::loadJsonFile(textsFile(), false);
    // Members are only looked up in objects: a missing file or mode gives null, never a crash.
    const Json::Value& message = platform::member(platform::member(root, mode.c_str()), key.c_str());
    if (!message.isString()) {
        engine::logWarning("Gifts: %s has no %s in %s; the share goes without a message", textsFile().c_str(),
                           key.c_str(), mode.c_str());
        return "";
    }
    return message.asString();
}

void sharePicture(engine::Node* picture, const std::string& message) {
    BaseUI::saveToFile(picture, kScreenshot, [message](engine::RenderTexture*, const std::string&) {
        if (engine::Device::getLanguage() == engine::Language::Chinese) {
            TPlatform::shareToWeiXin(message, message, dialog_text::shareLink(), kScreenshot);
        } else {
            TPlatform::shareToFacebook(message, message, dialog_text::shareLink(), kScreenshot);
        }
    });
}

void grant(int hints, const char* flagKey) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setBoolForKey(flagKey, true);
    store->flush();
    TipsDateMgr::getInstance()->addTips(hints);
}

}  // namespace gift_share
