#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

// The player's hints and a few gift markers: one JSON object kept
// DES-encrypted in "tipsfile" in the writable folder, written whole on every
// change. Members it does not know are kept. Also counts, in memory only, the
// failed levels in a row.
class TipsDateMgr {
public:
    static TipsDateMgr* getInstance();
    // Loads the store; the game uses the one from getInstance.
    TipsDateMgr();

    // Reads the file again; a missing or damaged file gives an empty store (a
    // damaged one, or one over FileSystem::kSavedFileLimit, is kept aside as
    // "tipsfile.damaged").
    void refreshRoot();
    // Takes the store from the bytes its file holds (enciphered); false, with
    // an empty store, when they hold none.
    bool readFileBytes(const std::vector<uint8_t>& bytes);
    // The bytes the file holds for the store as it is.
    std::vector<uint8_t> fileBytes() const;

    // Hints held, 3 when never stored; never below 0.
    int getTipsCount();
    void setTipsCount(int n);
    // Plays the hint sound and adds `n` hints.
    void addTips(int n);
    // Rewarded videos watched for hints.
    int getVideoTipsNums();
    void setVideoTipsNums(int n);
    // The one-time app-install gift was taken.
    bool isGetDownAppGift();
    // Takes the app-install gift.
    void getDownAppGift();
    // Day of the month the red-envelope offer was last shown, 0 when never.
    int getConcessionsDate();
    void setConcessionsDate(int day);
    // Failed levels in a row; not stored.
    int getAdsIndex() const { return _adsIndex; }
    void setAdsIndex(int n) { _adsIndex = n; }

    // Writes the whole store, unless nothing was ever read or set.
    void saveTipsRootToFile();

private:
    int intMember(const char* name, int absent) const;
    void setMember(const char* name, const Json::Value& value);

    Json::Value _root;  // null while the store is empty
    int _adsIndex = 0;
};
