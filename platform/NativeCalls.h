#pragma once

#include <functional>
#include <string>

#include "platform/JavaBridge.h"

// What the natives the Java part calls do, apart from converting arguments.
// The Java part may call from a thread of its own: the answering calls answer
// on that thread; the reports hand their work to the engine thread.
class NativeCalls {
public:
    static constexpr float kNoticeDelay = 0.2f;
    static constexpr const char* kVideoCompleted = "NOTIFICATION_VIDEO_COMPLETED";

    // The ad and social kits' account settings, in the order Java expects them.
    static platform::JavaDictionary platformConfig();
    // Hands the configuration to the Java part (when it has the receiver).
    static void loadConfig();
    static std::string writablePath();
    static std::string fullPathForFilename(const std::string& name);
    // 0.2 s later (on the running scene) posts "SHARE_SUCCESSFUL_NOTIFICATION".
    static void shareSuccessNotification();
    // 0.2 s later posts "NOTIFICATION_VIDEO_COMPLETED" when completed is true.
    static void videoCompleted(bool completed);
    // Passes a download report on, on the engine thread, to the listener.
    static void updateProgress(int percent, int state, const std::string& package);
    // Who hears the download reports: the cross-promotion manager, from when it is made.
    using DownloadListener = std::function<void(int percent, int state, const std::string& package)>;
    static void setDownloadListener(DownloadListener listener);
    // Ends the engine.
    static void exitGame();
};
