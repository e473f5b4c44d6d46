#pragma once

#include <string>

// Names every data file, save file and per-mode key of the key-value store.
// Modes 1 to 3 are played; 4 and 5 are the main menu's promotion pages.
class BaseFile {
public:
    // Progress file of a mode: "succeedLevel" for mode 1, else "game<mode>_succeedLevel".
    static std::string getSuccessLevelFile(int mode);
    // The hint store's file.
    static std::string getUserTipsFile();
    // Level board file, found through the search paths: "level_<c>_<l>" for mode 1, else "level<m>_<c>_<l>".
    static std::string getSpriteLevelFile(int mode, int chapter, int level);
    // Level hint file: "tips_<c>_<l>" for mode 1, else "tips<m>_<c>_<l>".
    static std::string getLevelTipsFile(int mode, int chapter, int level);
    // Base name of a per-language text file: `name` on Chinese devices, else `name` + "_EN".
    static std::string getFile(const std::string& name);
    // First-entry key of a mode: "isOncePlay" for mode 1, "isOncePlay_22" for mode 2, else "isOncePlay_<mode>".
    static std::string getIsNotInedGameKey(int mode);
    // The launch counter's key, tied to the channel and the version.
    static std::string getInGameNumsKey();

    // True while the mode has never been entered.
    static bool getIsNotInedGame(int mode);
    // Marks the mode entered, and flushes the store.
    static void setIsInedGame(int mode);
    // The previous version's first-entry flag of mode 2.
    static bool isNotInedOld2();
    static void setLastGameModel(int mode);
    static int getLastGameModel();

    // Replaces every `from` in `text` by `to`, in place (see StringUtil).
    static void stringReplace(std::string& text, const std::string& from, const std::string& to);
};
