#include "app/GameOptions.h"

#include <cstdlib>

#include "engine/io/FileSystem.h"
#include "ui/BackGround.h"

namespace {

// The most levels a chapter holds in any mode.
constexpr int kMostLevels = 99;

bool readInt(const std::string& text, int low, int high, int& out) {
    if (text.empty() || text.size() > 9) return false;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

std::string gameOptionsUsage() {
    return "  --lang zh|en           the device language (default: from the environment)\n"
           "  --writable DIR         where progress, hints and settings are kept\n"
           "                         (default: ~/.local/share/flippath/)\n"
           "  --resources DIR        the resource root (default: the built assets)\n"
           "  --level MODE CHAPTER LEVEL\n"
           "                         open a level directly (developer option): mode 1 to 3,\n"
           "                         chapter 1 to 11, 6 or 7, level from 1\n"
           "  --sample               show the engine's drawing sample instead of the game\n";
}

bool parseGameOptions(const std::vector<std::string>& args, GameOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto values = [&](size_t count) {
            if (i + count < args.size()) return true;
            error = arg + (count == 1 ? " needs a value" : " needs " + std::to_string(count) + " values");
            return false;
        };
        if (arg == "--help" || arg == "-h") {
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
            std::string dir = args[++i];
            if (dir.empty()) {
                error = arg + " needs a folder";
                return false;
            }
            if (arg == "--resources" && !engine::FileSystem::isDirectoryExist(dir)) {
                error = "--resources: no folder \"" + dir + "\"";
                return false;
            }
            (arg == "--writable" ? options.writablePath : options.resourceRoot) = dir;
        } else if (arg == "--level") {
            if (!values(3)) return false;
            const std::string &mode = args[i + 1], &chapter = args[i + 2], &level = args[i + 3];
            i += 3;
            if (!readInt(mode, 1, 3, options.mode)) {
                error = "--level: the mode is 1, 2 or 3, not \"" + mode + "\"";
                return false;
            }
            int chapters = BackGround::getChapterCount(options.mode);
            if (!readInt(chapter, 1, chapters, options.chapter)) {
                error = "--level: mode " + mode + " has chapters 1 to " + std::to_string(chapters) + ", not \"" +
                        chapter + "\"";
                return false;
            }
            if (!readInt(level, 1, kMostLevels, options.level)) {
                error = "--level: the level is a number from 1, not \"" + level + "\"";
                return false;
            }
            options.openLevel = true;
        } else if (arg == "--sample") {
            options.sample = true;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}
