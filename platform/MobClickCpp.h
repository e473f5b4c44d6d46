#pragma once

#include <functional>
#include <map>
#include <string>

// The analytics kit's native interface, as the game uses it. The kit is not on
// this machine: events go to the log and to a sink that tests read, and no
// online parameters are served.
namespace umeng {

struct AnalyticsEvent {
    std::string kind;  // "start", "event", "startLevel", "finishLevel", "failLevel", "end"
    std::string id;    // the event id, level name or channel
    std::string label;
};

class MobClickCpp {
public:
    // Starts the kit (the key is a secret: it is never logged).
    static void doNotCallItFromYourCode(const char* appKey, const char* channelId);
    static void event(const char* eventId, const char* label = nullptr);
    static void startLevel(const char* level);
    static void finishLevel(const char* level);
    static void failLevel(const char* level);
    static void end();
    // An online parameter; "" when the service has none.
    static std::string getConfigParams(const char* key);

    // Receives every event besides the log (tests).
    using Sink = std::function<void(const AnalyticsEvent&)>;
    static void setSink(Sink sink);
    // Online parameters the stand-in serves (tests); none by default.
    static void setConfigParams(std::map<std::string, std::string> params);
    // Whether the kit was started with an app key.
    static bool hasAppKey();
};

}  // namespace umeng
