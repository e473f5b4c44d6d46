#pragma once

#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/actions/ActionEase.h"
#include "engine/layout/LayoutPlacement.h"
#include "engine/ui/Picture.h"

namespace engine {

// What a timeline track animates on its node.
enum class TimelineProperty { Position, Scale, Rotation, Skew, Opacity, Color, Visible, Image };

// How a keyframe's value moves on to the next keyframe's.
struct TimelineEase {
    enum class Kind { Linear, Curve, Step };
    Kind kind = Kind::Linear;
    ActionEase::Curve curve = ActionEase::Curve::In;
    float rate = 2;

    float apply(float t) const;
};

struct TimelineValue {
    float numbers[3] = {0, 0, 0};  // scale x/y, rotation, skew x/y, opacity, colour r/g/b
    LayoutLength lengths[2];        // position x/y
    bool flag = false;              // visibility
    std::string image;              // a file or a frame name
    ui::TextureResType imageType = ui::TextureResType::PLIST;
};

struct TimelineKeyframe {
    int frame = 0;
    TimelineValue value;
    TimelineEase ease;  // towards the next keyframe
};

struct TimelineTrack {
    std::string node;  // by name; "" is the node the timeline runs on
    TimelineProperty property = TimelineProperty::Position;
    std::vector<TimelineKeyframe> keys;  // by frame
};

struct TimelineEvent {
    int frame = 0;
    std::string name;
    std::string node;  // optional
};

struct TimelineAnimation {
    std::string name;
    int startFrame = 0;
    int endFrame = 0;
};

// A timeline as a layout document describes it; shared by every timeline made from it.
struct TimelineData {
    int duration = 0;  // the last frame
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineEvent> events;  // by frame
    std::vector<TimelineAnimation> animations;

    // Reads the "timeline" member of a layout document (null gives an empty timeline).
    // Bad tracks, keyframes and events are skipped with a line in problems.
    static std::shared_ptr<TimelineData> parse(const Json::Value& timeline, std::vector<std::string>& problems);
    const TimelineAnimation* findAnimation(const std::string& name) const;
};

}  // namespace engine
