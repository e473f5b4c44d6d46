#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/layout/TimelineData.h"

namespace engine {

class Node;

// A frame event as the timeline reaches it.
struct TimelineFrameEvent {
    std::string name;
    int frame = 0;
    Node* node = nullptr;  // the event's node when it names one and it exists
};

// A layout's timeline as an action: run it on the layout's root, then play frame
// ranges or named animations. Tracks reach the root's nodes by name (depth-first,
// the first met; "" is the root itself, and a root that bears the name counts).
// Frames run at 60 a second: played from frame 0, frame N shows once N/60 s of engine
// clock have passed, so on the stepped clock frames 0 to 25 end on frame 25 after 25
// frames. The start frame shows as soon as the range is asked for; frame events fire
// once each as their frame is reached (an event on the start frame with the first
// step). A range played once stops on its last frame and calls the last-frame
// callback; a looping range calls it each time round. The timeline stays on its node
// when it stops, so it can be played again; it never finishes by itself.
class ActionTimeline : public Action {
public:
    static constexpr int kFramesPerSecond = 60;
    using FrameEventCallback = std::function<void(const TimelineFrameEvent& event)>;

    // A timeline over data (an empty one when data is nullptr).
    static ActionTimeline* create(std::shared_ptr<const TimelineData> data);

    // Plays from start to the last frame of the timeline.
    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Plays the range start..end beginning at current.
    void gotoFrameAndPlay(int startFrame, int endFrame, int currentFrame, bool loop);
    // Shows the frame and stops there.
    void gotoFrameAndPause(int frame);
    // Plays a named animation's range; false (logged) when there is none of that name.
    bool play(const std::string& animationName, bool loop);
    void pause();
    void resume();
    bool isPlaying() const { return _playing; }
    bool isLooping() const { return _loop; }

    // Shows the frame without changing what is playing.
    void setCurrentFrame(int frame);
    int getCurrentFrame() const { return _currentFrame; }
    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }
    int getDuration() const { return _data->duration; }
    // Frames go by this many times faster.
    void setTimeSpeed(float speed) { _speed = speed; }
    float getTimeSpeed() const { return _speed; }

    bool isAnimationInfoExists(const std::string& name) const { return _data->findAnimation(name) != nullptr; }
    // nullptr when there is none of that name.
    const TimelineAnimation* getAnimationInfo(const std::string& name) const { return _data->findAnimation(name); }
    const TimelineData& getData() const { return *_data; }

    void setLastFrameCallFunc(std::function<void()> callback) { _lastFrameCallback = std::move(callback); }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }
    void setFrameEventCallFunc(FrameEventCallback callback) { _frameEventCallback = std::move(callback); }
    void clearFrameEventCallFunc() { _frameEventCallback = nullptr; }

    // ---- action ----
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionTimeline* clone() const override;

private:
    ActionTimeline() = default;
    void begin(int startFrame, int endFrame, int currentFrame, bool loop);
    // Shows the timeline at a (possibly fractional) frame.
    void apply(double frame);
    Node* resolve(size_t track);
    Node* findByName(const std::string& name) const;
    void fireEvents(int frame);

    std::shared_ptr<const TimelineData> _data;
    int _startFrame = 0, _endFrame = 0, _currentFrame = 0;
    int _beganAt = 0;  // the frame the range began playing from
    bool _playing = false, _loop = false;
    bool _shown = false;  // a frame was asked for, to show once the timeline has its node
    double _position = 0;  // the frame shown, fractional between frames
    double _elapsed = 0;   // frames played since the range began
    long _steps = 0;       // whole frames played (events and callbacks are done up to here)
    unsigned _generation = 0;  // changes whenever a new range is asked for
    float _speed = 1;
    std::vector<RefPtr<Node>> _targets;  // per track, found by name
    std::vector<int> _shownImage;        // per track: the keyframe whose image is shown
    std::function<void()> _lastFrameCallback;
    FrameEventCallback _frameEventCallback;
};

}  // namespace engine
