#include "app/GameOptions.h"

#include <cstdlib>
#include <filesystem>

#include <json/writer.h>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/JsonReader.h"
#include "platform/RemoteValues.h"
#include "storage/LevelTable.h"
#include "tools/previews/DevGifts.h"
#include "ui/BackGround.h"
#include "ui/Formatter.h"

namespace {

// The most levels a chapter holds in any mode.
constexpr int kMostLevels = 99;
// The layout viewer's limits: timeline frames, and the screen's sides in points.
constexpr int kMostFrames = 100000;
constexpr int kSmallestScreen = 100, kLargestScreen = 4096;

// Accepts text only if all of it is a number from low to high, both included. On failure out keeps
// its old value, so a default survives a bad word.
bool readInt(const std::string& text, int low, int high, int& out) {
    // Nine characters hold at most 999999999, which fits an int, so neither strtol nor the cast
    // below can overflow.
    if (text.empty() || text.size() > 9) return false;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // After strtol, end points at the first character it did not use: "12a" stops at the letter
    // and is refused. Leading blanks and a plus sign are taken by strtol itself, so "+7" reads as
    // 7.
    if (*end != '\0' || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

// Nothing ties this text to the parser: a new option needs a branch in parseGameOptions and a line
// here, and the ranges and defaults are written out by hand.
std::string gameOptionsUsage() {
    return "  --lang zh|en           the device language (default: from the environment)\n"
           "  --writable DIR         where progress, hints and settings are kept\n"
           "                         (default: ~/.local/share/flippath/)\n"
           "  --resources DIR        the resource root (default: the built assets)\n"
           "  --level MODE CHAPTER LEVEL\n"
           "                         open a level directly (developer option): mode 1 to 3,\n"
           "                         chapter 1 to 11, 6 or 7, a level of that chapter\n"
           "  --tutorial 1|2         open the tutorial of modes 1 and 3, or of mode 2, directly\n"
           "                         (developer option)\n"
           "  --autoplay             with --level: draw the level's stored solution with touches\n"
           "  --sample               show the engine's drawing sample instead of the game\n"
           "  --leaderboard          open the leaderboard screens over the first scene\n"
           "                         (developer option)\n"
           "  --promotion URL        show the promotion screens with the promotion list at URL\n"
           "                         (developer option; a JSON array of app entries)\n"
           "  --test-scene           open the platform test scene (developer option)\n"
           "  --encrypt-tool         open the table encryption tool (developer option)\n"
           "  --popup update|follow|install\n"
           "                         open a plain screen that asks for that promotion pop-up\n"
           "                         as its host would (developer option)\n"
           "  --gifts level|select   open the share-for-hints dialog over a level (the one of\n"
           "                         --level, 1 1 1 by default) or over the select scene of\n"
           "                         the mode played last; space reports a share (developer option)\n"
           "  --online FILE          serve the online parameters of a JSON file, such as\n"
           "                         tools/online-switches-on.json (developer option)\n"
           "  --layout NAME          draw one layout (\"copy_layer.csb\") headless into a PNG and end\n"
           "  --layout-frame N       ... at frame N of its timeline (default: no timeline)\n"
           "  --layout-animation A   ... counting N from the start of its animation A\n"
           "  --layout-size WxH      ... on a screen of W x H points (default 640x1136)\n"
           "  --layout-out FILE      ... into FILE (default layout.png)\n";
}

bool parseGameOptions(const std::vector<std::string>& args, GameOptions& options, std::string& error) {
    bool layoutDetails = false;  // a --layout-... option was given
    // A branch that takes values leaves i on the last one it used, so the loop's own step lands on
    // the next option.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Must be asked while i is still on the option. With five words and --level at index 1, 1
        // + 3 < 5 holds and indexes 2 to 4 are its values; at index 2 it fails with "--level needs
        // 3 values". A word that looks like an option still counts as a value, so "--lang
        // --sample" is refused as a bad language.
        auto values = [&](size_t count) {
            if (i + count < args.size()) return true;
            error = arg + (count == 1 ? " needs a value" : " needs " + std::to_string(count) + " values");
            return false;
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad option later in the line still gives false.
            options.help = true;
        } else if (arg == "--lang") {
            if (!values(1)) return false;
            const std::string& lang = args[++i];
            if (lang == "zh") options.language = engine::Language::Chinese;
            else if (lang == "en") options.language = engine::Language::English;
            else {
                error = "--lang is zh or en, not \"" + lang + "\"";
                return false;
            }
        } else if (arg == "--writable" || arg == "--resources") {
            if (!values(1)) return false;
            // A copy, since --writable rewrites it below while args stays constant.
            std::string dir = args[++i];
            if (dir.empty()) {
                error = arg + " needs a folder";
                return false;
            }
            // Only the resource root has to exist already; a missing writable folder is no error
            // here.
            if (arg == "--resources" && !engine::FileSystem::isDirectoryExist(dir)) {
                error = "--resources: no folder \"" + dir + "\"";
                return false;
            }
            // Saved files are found by their full path: a relative folder would be looked for
            // through the resource search paths and never found again.
            if (arg == "--writable") dir = std::filesystem::absolute(dir).lexically_normal().string();
            (arg == "--writable" ? options.writablePath : options.resourceRoot) = dir;
        } else if (arg == "--level") {
            if (!values(3)) return false;
            // These references point into args, so moving i past all three values before the
            // checks does not disturb them.
            const std::string &mode = args[i + 1], &chapter = args[i + 2], &level = args[i + 3];
            i += 3;
            if (!readInt(mode, 1, 3, options.mode)) {
                error = "--level: the mode is 1, 2 or 3, not \"" + mode + "\"";
                return false;
            }
            // The mode has to be read first, because the number of chapters depends on it.
            int chapters = BackGround::getChapterCount(options.mode);
            if (!readInt(chapter, 1, chapters, options.chapter)) {
                error = "--level: mode " + mode + " has chapters 1 to " + std::to_string(chapters) + ", not \"" +
                        chapter + "\"";
                return false;
            }
            // Only a rough bound of 99. How many levels this chapter really has stands in a table,
            // which checkLevelExists reads later.
            if (!readInt(level, 1, kMostLevels, options.level)) {
                error = "--level: the level is a number from 1, not \"" + level + "\"";
                return false;
            }
            options.openLevel = true;
        } else if (arg == "--tutorial") {
            if (!values(1)) return false;
            // The call moves i before the message is built, so args[i] there is the refused value.
            if (!readInt(args[++i], 1, 2, options.tutorial)) {
                error = "--tutorial: 1 (modes 1 and 3) or 2 (mode 2), not \"" + args[i] + "\"";
                return false;
            }
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--sample") {
            options.sample = true;
        } else if (arg == "--leaderboard") {
            options.leaderboard = true;
        } else if (arg == "--promotion") {
            if (!values(1)) return false;
            options.promotionList = args[++i];
            if (!platform::isWebLink(options.promotionList)) {
                error = "--promotion needs a web link (http:// or https://), not \"" + options.promotionList + "\"";
                return false;
            }
        } else if (arg == "--test-scene" || arg == "--encrypt-tool") {
            GameOptions::DevScene scene =
                arg == "--test-scene" ? GameOptions::DevScene::PlatformTest : GameOptions::DevScene::EncryptTool;
            // Giving the same option twice is accepted; naming both is an error, as devScene holds
            // a single scene.
            if (options.devScene != GameOptions::DevScene::None && options.devScene != scene) {
                error = "--test-scene and --encrypt-tool open one scene each: give one";
                return false;
            }
            options.devScene = scene;
        } else if (arg == "--popup") {
            if (!values(1)) return false;
            const std::string& popup = args[++i];
            if (popup != "update" && popup != "follow" && popup != "install") {
                error = "--popup is update, follow or install, not \"" + popup + "\"";
                return false;
            }
            options.popup = popup;
        } else if (arg == "--gifts") {
            if (!values(1)) return false;
            options.gifts = args[++i];
            if (!dev_gifts::isPlace(options.gifts)) {
                error = "--gifts is level or select, not \"" + options.gifts + "\"";
                return false;
            }
        } else if (arg == "--online") {
            if (!values(1)) return false;
            options.onlineValues = args[++i];
            if (options.onlineValues.empty()) {
                error = "--online needs a file";
                return false;
            }
        } else if (arg == "--layout" || arg == "--layout-animation" || arg == "--layout-out") {
            if (!values(1)) return false;
            // Remembered rather than checked at once, because --layout may come after its details.
            // --layout itself does not count as one.
            layoutDetails = layoutDetails || arg != "--layout";
            const std::string& value = args[++i];
            if (value.empty()) {
                error = arg + " needs a name";
                return false;
            }
            (arg == "--layout" ? options.viewLayout : arg == "--layout-out" ? options.viewOutput : options.viewAnimation) =
                value;
        } else if (arg == "--layout-frame") {
            if (!values(1)) return false;
            layoutDetails = true;
            // Frame 0 is a real choice, distinct from the default of -1, which means no timeline.
            if (!readInt(args[++i], 0, kMostFrames, options.viewFrame)) {
                error = "--layout-frame is a frame number from 0, not \"" + args[i] + "\"";
                return false;
            }
        } else if (arg == "--layout-size") {
            if (!values(1)) return false;
            layoutDetails = true;
            const std::string& size = args[++i];
            size_t x = size.find('x');
            // "640x1136" splits at index 3 into "640" and "1136". Both sides may be 100 to 4096,
            // limits included. A missing side gives an empty text and a second x leaves a stray
            // letter, and readInt refuses both.
            if (x == std::string::npos || !readInt(size.substr(0, x), kSmallestScreen, kLargestScreen, options.viewWidth) ||
                !readInt(size.substr(x + 1), kSmallestScreen, kLargestScreen, options.viewHeight)) {
                error = "--layout-size is WIDTHxHEIGHT in points (" + std::to_string(kSmallestScreen) + " to " +
                        std::to_string(kLargestScreen) + "), not \"" + size + "\"";
                return false;
            }
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // All words are read by now, so these checks give the same answer for any order of options.
    // openLevel still means that --level was given, so --gifts level does not satisfy --autoplay.
    if (options.autoplay && !options.openLevel) {
        error = "--autoplay needs --level MODE CHAPTER LEVEL";
        return false;
    }
    if (options.tutorial != 0 && (options.openLevel || options.sample || !options.popup.empty() ||
                                  options.devScene != GameOptions::DevScene::None)) {
        error = "--tutorial opens a scene of its own: not with --level, --sample, --popup or a developer scene";
        return false;
    }
    if (options.devScene != GameOptions::DevScene::None && (options.openLevel || options.sample)) {
        error = "--test-scene and --encrypt-tool open a scene of their own: not with --level or --sample";
        return false;
    }
    if (!options.popup.empty() && (options.openLevel || options.sample)) {
        error = "--popup opens a screen of its own: not with --level or --sample";
        return false;
    }
    if (!options.gifts.empty()) {
        if (options.sample || !options.popup.empty() || !options.promotionList.empty() ||
            options.devScene != GameOptions::DevScene::None) {
            error = "--gifts opens its dialog over a level or a select scene: not with --sample, --popup, --promotion "
                    "or a developer scene";
            return false;
        }
        if (options.gifts == "select" && options.openLevel) {
            error = "--gifts select opens over a select scene: not with --level";
            return false;
        }
        // Has to follow the checks above, which read openLevel as "--level was given". For "level"
        // without --level, the fields keep their defaults and mode 1, chapter 1, level 1 opens.
        // For "select" the value was already false.
        options.openLevel = options.gifts == "level";
    }
    if (layoutDetails && options.viewLayout.empty()) {
        error = "the --layout-... options need --layout NAME";
        return false;
    }
    // Naming an animation asks for a timeline, so a frame that was not given becomes 0, the
    // animation's start.
    if (!options.viewAnimation.empty() && options.viewFrame < 0) options.viewFrame = 0;
    return true;
}

// Expects options that parseGameOptions accepted, with the resource root already in effect.
bool checkLevelExists(const GameOptions& options, std::string& error) {
    if (!options.openLevel) return true;
    // The search paths are not set yet: the table is found under the resource root.
    const Json::Value table = level_table::load("json/levelNumber.json");
    // A count of 0 is taken as unknown rather than as an empty chapter, so the level passes with a
    // warning.
    const int levels = level_table::levelCount(table, options.mode, options.chapter);
    if (levels == 0) {
        engine::logWarning("--level: levelNumber.json does not say how many levels there are; trying the level");
        return true;
    }
    // With 20 levels in the chapter, level 20 passes and 21 is refused.
    if (options.level <= levels) return true;
    error = formatToString("--level: chapter %d of mode %d has levels 1 to %d, not %d", options.chapter, options.mode,
                           levels, options.level);
    return false;
}

bool readOnlineValues(const std::string& path, std::map<std::string, std::string>& values, std::string& error) {
    // Refused before it is read when it is no regular file or too large: a FIFO
    // or a device would read for ever.
    std::string text, problem;
    if (!engine::FileSystem::readOptionFile(path, text, problem)) {
        error = "--online: cannot read \"" + path + "\": " + problem;
        return false;
    }
    const Json::Value root = engine::readJson(text, path).value_or(Json::Value());
    if (!root.isObject()) {
        error = "--online: \"" + path + "\" is not a JSON object";
        return false;
    }
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    values.clear();
    for (const std::string& name : root.getMemberNames()) {
        const Json::Value& value = root[name];
        values[name] = value.isString() ? value.asString() : Json::writeString(compact, value);
    }
    return true;
}
