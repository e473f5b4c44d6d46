#pragma once

// Fans the start-up out to the managers and relays the app's background and
// foreground transitions to the platform bridge. A singleton without data.
class GlobalMgr {
public:
    static constexpr const char* kDidEnterBackground = "DIDENTER_BACKGROUND_NOTIFICATION";

    static GlobalMgr* getInstance();

    // Starts the social kit, then the analytics kit.
    void loadUmengAndKT();
    // Creates every manager in a fixed order, logging each, then registers for notices.
    void init();
    // The platform's background hook, then announces the background.
    void enterBackground();
    void enterForeground();

private:
    GlobalMgr() = default;
};
