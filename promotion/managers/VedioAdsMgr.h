#pragma once

#include <string>
#include <vector>

// The cap of one kind of reward.
struct VideoWithTypeProperty {
    int maxCount;        // plays allowed within a window
    long periodSeconds;  // the window's length
    std::string key;     // the key-value key of the window's start (whole seconds since 1970, as a double)
};

// Rewarded videos from two ad networks in turn, each kind of reward capped to
// a number of plays within a time window. It grants nothing itself: it says
// whether a video was started.
class VedioAdsMgr {
public:
    enum VideoType { Vungle = 0, UnityAds = 1 };
    enum VideoWithType { Tips = 0, Stage = 1 };

    static VedioAdsMgr* getInstance();

    void load();
    // Whether some network has a video ready; the rotation moves on to it.
    bool isVedioReady();
    bool isVedioReady(VideoType type);
    void playVideo(VideoType type);
    void addCurVedioIndex();
    // Plays a video for hints (or a stage) when one is ready and the kind's cap
    // allows; count is the caller's count of plays in the window.
    bool playVedioGetTips(int& count);
    bool playVedioGetStage(int& count);
    bool isCanPlayTimeWithType(int& count, VideoWithType kind);
    // Whether one more play fits the window: a first check starts the window, a
    // window past its length starts again (that play is not counted), and
    // otherwise count goes up while it is below the cap.
    bool isCanPlayTime(int& count, const VideoWithTypeProperty& property);

    // The rotation's place (tests).
    VideoType currentType() const { return m_videoTypes[size_t(m_curVideoIndex)]; }
    // Back to the first network, as at creation (tests).
    void reset() { m_curVideoIndex = 0; }

private:
    VedioAdsMgr();
    bool playVedioFor(int& count, VideoWithType kind);

    int m_curVideoIndex = 0;
    std::vector<VideoType> m_videoTypes{Vungle, UnityAds};
};
