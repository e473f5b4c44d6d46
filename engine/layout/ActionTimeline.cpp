/*
 * Plays keyframed tracks on the nodes under a target. begin(), gotoFrameAndPause() and step() all
 * end in apply(), which sets each track's property for a frame that may be fractional. step()
 * turns time into whole frames, visits each one newly reached to fire its events and the
 * last-frame callback, then shows the position arrived at. Callbacks may ask for another range or
 * stop the action, so step() and fireEvents() compare _generation with the value they saved and
 * leave off when it has changed.
 */
#include "engine/layout/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace engine {
namespace {
// Summed frame times may fall a hair short of a whole frame.
constexpr double kFrameEpsilon = 1e-4;

// A node counts as under itself, which lets a track on the root keep its cached node.
bool isUnder(const Node* node, const Node* root) {
    for (; node; node = node->getParent())
        if (node == root) return true;
    return false;
}

// The first child's whole subtree is searched before the second child is looked at. The starting
// node itself is not tested; findByName() does that.
Node* findInTree(Node* node, const std::string& name) {
    for (Node* child : node->getChildren()) {
        if (child->getName() == name) return child;
        if (Node* found = findInTree(child, name)) return found;
    }
    return nullptr;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// A sprite takes a PLIST image as a sprite frame and other kinds as a texture. A node that is no
// sprite, image view or button is left as it is.
void showImage(Node* node, const TimelineValue& v) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (v.imageType == ui::TextureResType::PLIST) sprite->setSpriteFrame(v.image);
        else sprite->setTexture(v.image);
    } else if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
        image->loadTexture(v.image, v.imageType);
    } else if (auto* button = dynamic_cast<ui::Button*>(node)) {
        button->loadTextureNormal(v.image, v.imageType);
    }
}
}  // namespace

ActionTimeline* ActionTimeline::create(std::shared_ptr<const TimelineData> data) {
    auto* timeline = new ActionTimeline();
    // _data is set here and not left null, so the rest of the class uses it unchecked.
    timeline->_data = data ? std::move(data) : std::make_shared<TimelineData>();
    timeline->_endFrame = timeline->_data->duration;
    timeline->autorelease();
    return timeline;
}

// The copy shares the constant data but starts with default state: range, speed and callbacks are
// not carried over.
ActionTimeline* ActionTimeline::clone() const { return create(_data); }

// ---- playing ----

void ActionTimeline::begin(int startFrame, int endFrame, int currentFrame, bool loop) {
    // The three values are forced into start <= current <= end with start at least 0: begin(10, 5,
    // 20, false) plays the single frame 10.
    _startFrame = std::max(0, startFrame);
    _endFrame = std::max(_startFrame, endFrame);
    _currentFrame = _beganAt = std::clamp(currentFrame, _startFrame, _endFrame);
    _loop = loop;
    _playing = true;
    _shown = true;
    _elapsed = 0;
    // Makes step() start counting at k = 0, the start frame itself, so that its events are not
    // skipped.
    _steps = -1;
    _position = _currentFrame;
    // A step() that is running when a callback gets here sees the change and returns, leaving the
    // new range's counters alone.
    ++_generation;
    if (_target) apply(_position);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) {
    begin(startFrame, std::max(startFrame, _data->duration), startFrame, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    begin(startFrame, endFrame, startFrame, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, int currentFrame, bool loop) {
    begin(startFrame, endFrame, currentFrame, loop);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    ++_generation;
    _playing = false;
    _shown = true;
    _currentFrame = std::max(0, frame);
    _position = _currentFrame;
    if (_target) apply(_position);
}

bool ActionTimeline::play(const std::string& animationName, bool loop) {
    const TimelineAnimation* animation = _data->findAnimation(animationName);
    if (!animation) {
        logError("ActionTimeline: no animation named %s", animationName.c_str());
        return false;
    }
    begin(animation->startFrame, animation->endFrame, animation->startFrame, loop);
    return true;
}

void ActionTimeline::pause() { _playing = false; }

void ActionTimeline::resume() {
    // A range played once that reached its end stays there.
    if (_shown && (_loop || _currentFrame < _endFrame)) begin(_startFrame, _endFrame, _currentFrame, _loop);
}

void ActionTimeline::setCurrentFrame(int frame) {
    // While playing, the frame is clamped to the current range; while stopped, only negative
    // frames are changed, to 0.
    if (_playing) begin(_startFrame, _endFrame, frame, _loop);
    else gotoFrameAndPause(frame);
}

// ---- as an action ----

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Both lists get one entry per track, as resolve() and apply() index them by track. Old
    // entries are dropped because the new target may hold other nodes.
    _targets.assign(_data->tracks.size(), RefPtr<Node>());
    _shownImage.assign(_data->tracks.size(), -1);
    if (_shown) apply(_position);
}

void ActionTimeline::stop() {
    _targets.clear();
    Action::stop();
}

void ActionTimeline::step(float dt) {
    if (!_playing || !_target) return;
    // A callback may stop this timeline or remove its node.
    RefPtr<ActionTimeline> keep(this);
    const unsigned generation = _generation;
    // Both ends count: frames 10 to 14 span 5.
    const int span = _endFrame - _startFrame + 1;
    const int offset = _beganAt - _startFrame;
    // Maps a count of frames played to a frame. For the range 10 to 14 begun at 12, offset is 2:
    // after 3 frames a loop is at 10 + fmod(5, 5) = 10, while a range played once stays at min(14,
    // 15) = 14.
    auto frameAt = [&](double played) -> double {
        if (_loop) return _startFrame + std::fmod(offset + played, double(span));
        return std::min(double(_endFrame), double(_startFrame + offset) + played);
    };
    // Counted in frames, not seconds: 0.05 s at speed 2 adds 6.
    _elapsed += double(dt) * kFramesPerSecond * _speed;
    // The epsilon lets 2.99995 count as frame 3, so rounding in the sum does not delay an event by
    // a step.
    long reached = long(std::floor(_elapsed + kFrameEpsilon));
    // A long step visits the frames it jumps over, so their events still fire: with _steps at 3
    // and _elapsed at 6.4, k runs through 4, 5 and 6.
    for (long k = _steps + 1; k <= reached; ++k) {
        int frame = int(frameAt(double(k)));
        fireEvents(frame);
        if (_generation != generation || !_target) return;
        if (frame != _endFrame) continue;
        if (!_loop) {
            // The timeline is stopped and its last frame shown before the callback runs, so the
            // callback can start another range without this code undoing it.
            _playing = false;
            _steps = k;
            _position = _currentFrame = _endFrame;
            apply(_position);
        }
        if (_lastFrameCallback) {
            // Called through a copy, since the callback may replace or clear _lastFrameCallback
            // while it runs.
            std::function<void()> callback = _lastFrameCallback;
            callback();
            if (_generation != generation || !_target) return;
        }
        if (!_loop) return;
    }
    _steps = reached;
    // In a loop the time between the last frame and the first again, such as 14.5 in the range 10
    // to 14, holds the last frame and does not blend towards keyframes outside the range.
    double position = std::min(frameAt(_elapsed), double(_endFrame));
    // The frame counted so far, not the fraction of the next one.
    _currentFrame = int(frameAt(double(reached)));
    _position = position;
    apply(position);
}

void ActionTimeline::fireEvents(int frame) {
    if (!_frameEventCallback) return;
    const auto& events = _data->events;
    // Relies on the events being sorted by frame; several on one frame fire in their stored order.
    auto it = std::lower_bound(events.begin(), events.end(), frame, [](const TimelineEvent& e, int f) {
        return e.frame < f;
    });
    const unsigned generation = _generation;
    for (; it != events.end() && it->frame == frame; ++it) {
        // An event without a node name gets nullptr here, because findByName() would answer an
        // empty name with the root. The node is looked up at firing time, so it reflects the tree
        // as it is now.
        TimelineFrameEvent event{it->name, frame, it->node.empty() ? nullptr : findByName(it->node)};
        FrameEventCallback callback = _frameEventCallback;
        callback(event);
        if (_generation != generation || !_target || !_frameEventCallback) return;
    }
}

// ---- showing a frame ----

Node* ActionTimeline::findByName(const std::string& name) const {
    if (!_target) return nullptr;
    if (name.empty() || _target->getName() == name) return _target;
    return findInTree(_target, name);
}

Node* ActionTimeline::resolve(size_t track) {
    RefPtr<Node>& cached = _targets[track];
    // A node moved out of the layout is looked for again.
    if (!cached || !isUnder(cached.get(), _target)) {
        cached = findByName(_data->tracks[track].node);
        // The node found may be a different one, so its picture has to be set again.
        _shownImage[track] = -1;
    }
    return cached.get();
}

void ActionTimeline::apply(double frame) {
    if (!_target) return;
    for (size_t i = 0; i < _data->tracks.size(); ++i) {
        const TimelineTrack& track = _data->tracks[i];
        Node* node = resolve(i);
        if (!node) continue;
        // The keyframe at or before the frame (the first one before it starts).
        const auto& keys = track.keys;
        // Needs at least one key, sorted by frame. With keys at 0, 10 and 20, frame 10 picks the
        // second and frame 25 the last.
        size_t at = 0;
        while (at + 1 < keys.size() && keys[at + 1].frame <= frame) ++at;
        const TimelineKeyframe& a = keys[at];
        // Past the last key both ends are the same key, so its value holds.
        const TimelineKeyframe& b = at + 1 < keys.size() ? keys[at + 1] : a;
        float t = 0;
        // t stays 0 before the first key. Between keys at 10 and 20, frame 15 hands 0.5 to the
        // ease of the earlier key. The first test also rules out a division by zero.
        if (b.frame > a.frame && frame > a.frame) t = a.ease.apply(float((frame - a.frame) / (b.frame - a.frame)));
        const TimelineValue &va = a.value, &vb = b.value;
        switch (track.property) {
            case TimelineProperty::Position: {
                // Lengths are resolved against the parent's size on each call, so relative
                // positions follow a resized parent, and a key in points can blend into one in
                // percents.
                Size parent = node->getParent() ? node->getParent()->getContentSize() : Size{};
                node->setPosition(lerp(va.lengths[0].resolve(parent.width), vb.lengths[0].resolve(parent.width), t),
                                  lerp(va.lengths[1].resolve(parent.height), vb.lengths[1].resolve(parent.height), t));
                break;
            }
            case TimelineProperty::Scale:
                node->setScale(lerp(va.numbers[0], vb.numbers[0], t), lerp(va.numbers[1], vb.numbers[1], t));
                break;
            case TimelineProperty::Rotation: node->setRotation(lerp(va.numbers[0], vb.numbers[0], t)); break;
            case TimelineProperty::Skew:
                node->setSkewX(lerp(va.numbers[0], vb.numbers[0], t));
                node->setSkewY(lerp(va.numbers[1], vb.numbers[1], t));
                break;
            case TimelineProperty::Opacity:
                // Clamped before the cast, as a t above 1 can leave the range: from 200 to 255 at
                // t = 1.2 the blend is 266, shown as 255.
                node->setOpacity(uint8_t(std::lround(std::clamp(lerp(va.numbers[0], vb.numbers[0], t), 0.0f, 255.0f))));
                break;
            case TimelineProperty::Color: {
                auto channel = [&](int c) {
                    return uint8_t(std::lround(std::clamp(lerp(va.numbers[c], vb.numbers[c], t), 0.0f, 255.0f)));
                };
                node->setColor({channel(0), channel(1), channel(2)});
                break;
            }
            // A flag cannot be blended, so the earlier key's value holds until the next key is
            // reached.
            case TimelineProperty::Visible: node->setVisible(va.flag); break;
            case TimelineProperty::Image:
                // The picture is set only when the keyframe changes. This avoids loading it on
                // each step and leaves a picture set by other code in place until the next key.
                if (_shownImage[i] != int(at)) {
                    _shownImage[i] = int(at);
                    showImage(node, va);
                }
                break;
        }
    }
}

}  // namespace engine
