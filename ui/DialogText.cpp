#include "ui/DialogText.h"

#include <json/value.h>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "platform/RemoteValues.h"
#include "platform/settings/PlatformSettings.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "ui/Formatter.h"

namespace dialog_text {

namespace {

// A text of the file, or "" (logged) when it is not one.
std::string textOf(const Json::Value& value, const std::string& file, const std::string& what) {
    if (!value.isString()) {
        engine::logWarning("Dialog: %s has no text %s; shown empty", file.c_str(), what.c_str());
        return "";
    }
    std::string text = value.asString();
    BaseFile::stringReplace(text, "\\n", "\n");
    return text;
}

}  // namespace

std::string fileText(const std::string& file, const std::string& member) {
    const Json::Value root = EncryptUtil::loadJsonFile(file, false);
    return textOf(platform::member(root, member.c_str()), file, member);
}

std::string fileTextAt(const std::string& file, const std::string& member, int index, const char* field) {
    const Json::Value root = EncryptUtil::loadJsonFile(file, false);
    const Json::Value& list = platform::member(root, member.c_str());
    // Read, never indexed into: a short list must not grow.
    const Json::ArrayIndex at = static_cast<Json::ArrayIndex>(index);
    if (!list.isArray() || index < 0 || !list.isValidIndex(at)) {
        engine::logWarning("Dialog: %s has no text %d in %s; shown empty", file.c_str(), index, member.c_str());
        return "";
    }
    const std::string what = formatToString("%s[%d]", member.c_str(), index);
    if (!field) return textOf(list[at], file, what);
    return textOf(platform::member(list[at], field), file, what + "." + field);
}

std::string shareLink() {
    const bool chinese = engine::Device::getLanguage() == engine::Language::Chinese;
    return chinese ? PlatformSettings::kProductWebPage : PlatformSettings::kProductStorePage;
}

}  // namespace dialog_text
