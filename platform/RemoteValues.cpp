/*
 * Stateless checks and converters that decide whether a string or JSON value may be used. The link
 * checks share one prefix test, and isStoreLink widens isWebLink by one more scheme. The JSON
 * readers chain: memberText looks a value up through member and hands it to jsonText, so a missing
 * member and an explicit null both end as the fallback.
 */
#include "platform/RemoteValues.h"

#include <cctype>
#include <charconv>

#include "engine/core/Log.h"

namespace platform {
namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

bool isPackageName(const std::string& name) {
    int parts = 0;
    size_t start = 0;
    // The bound is inclusive so that a trailing dot is seen: for "com." start becomes 4, equal to
    // the size, the part is empty and the name is refused. An empty name fails the same way.
    while (start <= name.size()) {
        size_t dot = name.find('.', start);
        size_t end = dot == std::string::npos ? name.size() : dot;
        if (end == start || !std::isalpha(static_cast<unsigned char>(name[start]))) return false;
        for (size_t i = start; i < end; ++i) {
            unsigned char c = static_cast<unsigned char>(name[i]);
            if (!std::isalnum(c) && c != '_') return false;
        }
        ++parts;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts >= 2;
}

bool checkPackageName(const std::string& name, const char* use) {
    if (isPackageName(name)) return true;
    engine::logWarning("not a package name, %s dropped: %s", use, name.c_str());
    return false;
}

bool isWebLink(const std::string& link) {
    return (startsWith(link, "http://") && link.size() > 7) || (startsWith(link, "https://") && link.size() > 8);
}

bool isHttpsLink(const std::string& link) { return startsWith(link, "https://") && link.size() > 8; }

bool isStoreLink(const std::string& link) {
    return isWebLink(link) || (startsWith(link, "market://") && link.size() > 9);
}

std::string jsonText(const Json::Value& value, const std::string& fallback, const char* what) {
    if (value.isNull()) return fallback;
    if (value.isObject() || value.isArray()) {
        engine::logWarning("remote value %s has the wrong type; ignored", what);
        return fallback;
    }
    return value.asString();
}

const Json::Value& member(const Json::Value& object, const char* name) {
    // Static, because a reference to it is returned and must outlive the call.
    static const Json::Value null;
    if (!object.isObject()) return null;
    const Json::Value* found = object.find(name, name + std::char_traits<char>::length(name));
    return found ? *found : null;
}

std::string memberText(const Json::Value& object, const char* name, const std::string& fallback) {
    return jsonText(member(object, name), fallback, name);
}

int parseInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    // Past this point at least one digit was read, so text[start] below is a valid index.
    if (i == digits) return 0;
    // from_chars takes no '+'.
    const char* first = text.data() + (text[start] == '+' ? start + 1 : start);
    int value = 0;
    // Only the scanned span is converted: " +12ab" gives 12, while "2147483648" is one above the
    // int range and gives 0.
    auto [end, error] = std::from_chars(first, text.data() + i, value);
    if (error != std::errc()) {
        engine::logWarning("number out of range: %s", text.c_str());
        return 0;
    }
    return value;
}

}  // namespace platform
