/*
 * Reads the timeline of a layout document into a TimelineData: tracks first, then events, then
 * animations, and last the duration, which may depend on the other three. Node and property names
 * lead to parseTrack, which reads a value and an ease for each keyframe. A bad entry adds a line
 * to problems and is left out, while reading goes on with the next one. Keyframes and events end
 * up ordered by frame, whatever their order in the document.
 */
#include "engine/layout/TimelineData.h"

#include <algorithm>
#include <map>

#include "engine/layout/LayoutValues.h"

namespace engine {
namespace {

const std::map<std::string, TimelineProperty> kProperties = {
    {"position", TimelineProperty::Position}, {"scale", TimelineProperty::Scale},
    {"rotation", TimelineProperty::Rotation}, {"skew", TimelineProperty::Skew},
    {"opacity", TimelineProperty::Opacity},   {"color", TimelineProperty::Color},
    {"visible", TimelineProperty::Visible},   {"image", TimelineProperty::Image},
};

const std::map<std::string, ActionEase::Curve> kCurves = {
    {"in", ActionEase::Curve::In},
    {"out", ActionEase::Curve::Out},
    {"inOut", ActionEase::Curve::InOut},
    {"sineIn", ActionEase::Curve::SineIn},
    {"sineOut", ActionEase::Curve::SineOut},
    {"sineInOut", ActionEase::Curve::SineInOut},
    {"expoIn", ActionEase::Curve::ExponentialIn},
    {"expoOut", ActionEase::Curve::ExponentialOut},
    {"backIn", ActionEase::Curve::BackIn},
    {"backOut", ActionEase::Curve::BackOut},
    {"elasticOut", ActionEase::Curve::ElasticOut},
    {"bounceOut", ActionEase::Curve::BounceOut},
};

// Accepts a bare name or an object such as {"curve": "in", "rate": 3}. Null leaves the ease at its
// defaults, which are linear. An object without a "curve" string ends up with an empty name and
// fails as an unknown ease.
bool parseEase(const Json::Value& v, TimelineEase& ease, std::string& error) {
    if (v.isNull()) return true;
    const Json::Value& named = v.isObject() ? v["curve"] : v;
    std::string name = named.isString() ? named.asString() : "";
    if (v.isObject() && v["rate"].isNumeric()) ease.rate = v["rate"].asFloat();
    // "linear" and "step" have no entry in kCurves, so they must be settled before the lookup.
    if (name == "linear") return true;
    if (name == "step") {
        ease.kind = TimelineEase::Kind::Step;
        return true;
    }
    auto it = kCurves.find(name);
    if (it == kCurves.end()) {
        error = "unknown ease \"" + name + "\"";
        return false;
    }
    ease.kind = TimelineEase::Kind::Curve;
    ease.curve = it->second;
    return true;
}

// Reads count numbers: an array of them, or one number for all.
bool readNumbers(const Json::Value& v, float* out, int count) {
    // One number fills all the slots: a scale of 0.5 becomes 0.5, 0.5.
    if (v.isNumeric()) {
        for (int i = 0; i < count; ++i) out[i] = v.asFloat();
        return true;
    }
    if (!v.isArray() || int(v.size()) != count) return false;
    for (int i = 0; i < count; ++i) {
        if (!v[i].isNumeric()) return false;
        out[i] = v[i].asFloat();
    }
    return true;
}

// Fills only the members of out that belong to the property; the others keep their defaults. The
// failing returns use the comma operator: error is set first, then false is the result.
bool parseValue(TimelineProperty property, const Json::Value& v, TimelineValue& out, std::string& error) {
    switch (property) {
        case TimelineProperty::Position:
            if (!v.isArray() || v.size() != 2) return error = "a position is [x, y]", false;
            // Positions stay as lengths, not numbers, because a share such as "50%" can only be
            // resolved once the parent's size is known.
            return LayoutLength::parse(v[0], out.lengths[0], error) && LayoutLength::parse(v[1], out.lengths[1], error);
        case TimelineProperty::Scale:
        case TimelineProperty::Skew:
            return readNumbers(v, out.numbers, 2) || (error = "expected a number or [x, y]", false);
        case TimelineProperty::Rotation:
        case TimelineProperty::Opacity:
            return readNumbers(v, out.numbers, 1) || (error = "expected a number", false);
        case TimelineProperty::Color: {
            Color3B c;
            if (!parseLayoutColor(v, c)) return error = "a colour is \"#rrggbb\" or [r, g, b]", false;
            // Channels are kept as floats on the 0 to 255 scale, not as 0 to 1.
            out.numbers[0] = c.r, out.numbers[1] = c.g, out.numbers[2] = c.b;
            return true;
        }
        case TimelineProperty::Visible:
            if (!v.isBool()) return error = "expected true or false", false;
            out.flag = v.asBool();
            return true;
        case TimelineProperty::Image:
            return parseLayoutImage(v, out.image, out.imageType) ||
                   (error = "an image is \"file.png\", {\"file\": ...} or {\"frame\": ...}", false);
    }
    return false;
}

// Adds at most one track to data. A bad name or a keys value that is no list drops the whole
// track; a bad keyframe drops only itself.
void parseTrack(const std::string& node, const std::string& propertyName, const Json::Value& keys, TimelineData& data,
                std::vector<std::string>& problems) {
    auto where = "timeline, node \"" + node + "\", " + propertyName + ": ";
    auto property = kProperties.find(propertyName);
    if (property == kProperties.end()) return problems.push_back(where + "unknown property");
    if (!keys.isArray()) return problems.push_back(where + "keyframes must be a list");
    TimelineTrack track;
    track.node = node;
    track.property = property->second;
    for (const Json::Value& k : keys) {
        TimelineKeyframe key;
        std::string error;
        if (!k.isObject() || !k["frame"].isInt() || k["frame"].asInt() < 0) {
            problems.push_back(where + "a keyframe needs \"frame\" (a whole number from 0)");
            continue;
        }
        key.frame = k["frame"].asInt();
        // The ease is read only when the value was good, so error holds the first reason found in
        // this keyframe.
        if (!parseValue(track.property, k["value"], key.value, error) || !parseEase(k["ease"], key.ease, error)) {
            problems.push_back(where + "frame " + std::to_string(key.frame) + ": " + error);
            continue;
        }
        track.keys.push_back(std::move(key));
    }
    // The stable sort keeps keyframes of the same frame in document order.
    std::stable_sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    // A track is stored only with at least one keyframe; parse relies on this when it takes
    // keys.back() for the duration.
    if (!track.keys.empty()) data.tracks.push_back(std::move(track));
}

}  // namespace

float TimelineEase::apply(float t) const {
    switch (kind) {
        case Kind::Linear: return t;
        // Holds the old value for the whole stretch: 0.99 still gives 0, and the jump comes at 1.
        case Kind::Step: return t >= 1 ? 1 : 0;
        case Kind::Curve: return ActionEase::apply(curve, rate, t);
    }
    return t;
}

// The result is never null: a timeline that is missing or no object gives empty data with duration
// 0, and only the second adds a problem.
std::shared_ptr<TimelineData> TimelineData::parse(const Json::Value& timeline, std::vector<std::string>& problems) {
    auto data = std::make_shared<TimelineData>();
    if (timeline.isNull()) return data;
    if (!timeline.isObject()) {
        problems.push_back("timeline: must be an object");
        return data;
    }
    const Json::Value& tracks = timeline["tracks"];
    // getMemberNames needs an object, hence the type tests here and for each node below. Missing
    // tracks are no problem; any other type is reported.
    if (tracks.isObject()) {
        for (const std::string& node : tracks.getMemberNames()) {
            if (!tracks[node].isObject()) {
                problems.push_back("timeline, node \"" + node + "\": tracks must be an object of properties");
                continue;
            }
            for (const std::string& property : tracks[node].getMemberNames())
                parseTrack(node, property, tracks[node][property], *data, problems);
        }
    } else if (!tracks.isNull()) {
        problems.push_back("timeline: \"tracks\" must be an object of nodes");
    }
    // A missing list reads as null, which has nothing to loop over.
    for (const Json::Value& e : timeline["events"]) {
        if (!e.isObject() || !e["frame"].isInt() || !e["name"].isString()) {
            problems.push_back("timeline: an event needs \"frame\" and \"name\"");
            continue;
        }
        if (!e["node"].isNull() && !e["node"].isString()) {
            problems.push_back("timeline: the \"node\" of an event is a name");
            continue;
        }
        // An event without a node gets an empty node name.
        data->events.push_back({e["frame"].asInt(), e["name"].asString(), e.get("node", "").asString()});
    }
    std::stable_sort(data->events.begin(), data->events.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    const Json::Value& animations = timeline["animations"];
    if (animations.isObject()) {
        for (const std::string& name : animations.getMemberNames()) {
            const Json::Value& range = animations[name];
            // The array test comes first because the entries are then read by number. A range of
            // one frame such as [10, 10] is accepted, while [12, 10] is refused.
            if (!range.isArray() || range.size() != 2 || !range[0].isInt() || !range[1].isInt() ||
                range[0].asInt() > range[1].asInt()) {
                problems.push_back("timeline, animation \"" + name + "\": must be [start, end]");
                continue;
            }
            data->animations.push_back({name, range[0].asInt(), range[1].asInt()});
        }
    } else if (!animations.isNull()) {
        problems.push_back("timeline: \"animations\" must be an object of [start, end] ranges");
    }
    // The fallback duration is the latest frame used anywhere: a last keyframe at 40, an event at
    // 55 and an animation ending at 50 give 55.
    int last = 0;
    for (const auto& t : data->tracks) last = std::max(last, t.keys.back().frame);
    for (const auto& e : data->events) last = std::max(last, e.frame);
    for (const auto& a : data->animations) last = std::max(last, a.endFrame);
    // A whole number in the document wins even when it is shorter than the content, and a negative
    // one becomes 0.
    data->duration = timeline["duration"].isInt() ? std::max(0, timeline["duration"].asInt()) : last;
    return data;
}

// The pointer leads into the animations vector, so it holds only while this data lives and the
// vector is not changed.
const TimelineAnimation* TimelineData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace engine
