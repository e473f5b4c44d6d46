/*
 * Turns JSON values of layout documents into engine colours and picture names. The three-channel
 * colour reader checks the length and then leans on the four-channel one, so both share one set of
 * rules for hex strings and arrays. The out arguments of the public functions are written only
 * once the value has proved good, so a caller's earlier value survives a false.
 */
#include "engine/layout/LayoutValues.h"

#include <cstdlib>

namespace engine {
namespace {
bool channel(const Json::Value& v, uint8_t& out) {
    // The range is tested on the double, before the cut to a whole number: 254.9 gives 254, and
    // 255.5 is refused.
    if (!v.isNumeric() || v.asDouble() < 0 || v.asDouble() > 255) return false;
    out = uint8_t(v.asInt());
    return true;
}

// Reads "#" and count hex pairs.
bool hexColor(const std::string& s, uint8_t* out, size_t count) {
    if (s.size() != 1 + 2 * count || s[0] != '#') return false;
    for (size_t i = 0; i < count; ++i) {
        char pair[3] = {s[1 + 2 * i], s[2 + 2 * i], 0};
        char* end = nullptr;
        long v = std::strtol(pair, &end, 16);
        // strtol stops at the first character that is no hex digit, so "1g" ends one short and is
        // refused.
        if (end != pair + 2) return false;
        out[i] = uint8_t(v);
    }
    return true;
}
}  // namespace

bool parseLayoutColor4(const Json::Value& value, Color4B& out) {
    uint8_t c[4] = {0, 0, 0, 255};
    if (value.isString()) {
        const std::string s = value.asString();
        // A seven-character string fails the first call on its length, before c is touched, so
        // alpha keeps its preset 255: "#ff8000" gives 255, 128, 0, 255.
        if (!hexColor(s, c, 4) && !hexColor(s, c, 3)) return false;
    } else if (value.isArray() && (value.size() == 3 || value.size() == 4)) {
        for (Json::ArrayIndex i = 0; i < value.size(); ++i)
            if (!channel(value[i], c[i])) return false;
    } else {
        return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool parseLayoutColor(const Json::Value& value, Color3B& out) {
    Color4B c;
    // Shuts out the forms with alpha, which parseLayoutColor4 would accept.
    if ((value.isString() && value.asString().size() != 7) || (value.isArray() && value.size() != 3) ||
        !parseLayoutColor4(value, c))
        return false;
    out = c.rgb();
    return true;
}

bool parseLayoutImage(const Json::Value& value, std::string& name, ui::TextureResType& type) {
    if (value.isString() && !value.asString().empty()) {
        name = value.asString();
        type = ui::TextureResType::LOCAL;
        return true;
    }
    if (!value.isObject()) return false;
    // "frame" is looked at first, so it wins over "file" when an object has both.
    if (value["frame"].isString() && !value["frame"].asString().empty()) {
        name = value["frame"].asString();
        type = ui::TextureResType::PLIST;
        return true;
    }
    if (value["file"].isString() && !value["file"].asString().empty()) {
        name = value["file"].asString();
        type = ui::TextureResType::LOCAL;
        return true;
    }
    return false;
}

}  // namespace engine
