#pragma once

#include <string>
#include <vector>

// The social kit's layer. The kit is not on this platform: every call is a
// placeholder, and no ranking ever arrives. Keeps a rotation of interstitial
// ids read from an online parameter.
class KTPlayMgr {
public:
    static constexpr const char* kIndexKey = "KEY_KT_INTERSTITIAL_IDX";

    static KTPlayMgr* getInstance();

    static bool isCanUseKT() { return true; }
    static bool isLoggedInKTPlay() { return false; }
    static void loginKTPlay() {}
    static void showKTPlay() {}
    static void reportScoreToKT(long, const char*) {}
    static void getGlobalLeaderboard(const char*) {}
    static void setActivityStatusChangedCallback() {}
    void showInterstitialNotification() {}
    void setNotificationEnabled(bool) {}

    // Reads the id list from the online parameter "KT_INTERSTITIAL_LIST" (a JSON array).
    void load();
    // The stored position, clamped into the list (0 for an empty list).
    int getCurInterstitialIndex();
    // Stores the next position, back to 0 after the last, and flushes the store.
    void setCurInterstitialIndex();
    // The id at the current position; "" for an empty list.
    const char* getCurInterstitialID();
    const std::vector<std::string>& interstitialIds() const { return _ids; }

private:
    KTPlayMgr();
    std::vector<std::string> _ids;
};
