#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/Generator.h"
#include "game/rules/Solver.h"

namespace rules {

// A chapter of the plan: its number of levels and the specs of its easiest
// and hardest level; the levels between take counts in even steps.
struct ChapterPlan {
    int levels = 10;
    LevelSpec from;
    LevelSpec to;
};

struct LevelSetPlan {
    uint32_t seed = 1;
    SolveLimits measureLimits{3000};  // per first move
    int maxFirstMoves = 300;
    std::vector<std::vector<ChapterPlan>> modes;  // modes[0] is mode 1
};

// Reads the plan: {"seed": n, "measure": {"budget": n, "firstMoves": n},
// "game1": [chapter...], "game2": [...], "game3": [...]}, each chapter
// {"levels": n, "from": spec, "to": spec}, a spec an object of counts named
// as levelgen's options ("cols", "rows", "starts", "empty", "minPath",
// "maxPath", "blocking", "flippers", "magic", "marked", "secondLook",
// "traps", "exchanges", "connected"). Empty error when it was read.
LevelSetPlan readLevelSetPlan(const Json::Value& plan, std::string& error);

// What level `index` (0-based) of a chapter is made of: its place between the
// chapter's "from" and "to" counts.
LevelSpec levelSpec(const ChapterPlan& chapter, int index);

struct SetLevel {
    GeneratedLevel level;
    LevelMeasure measure;
    uint32_t seed = 0;
};

// Builds one chapter: every level generated from its own seed, measured, and
// ordered from easy to hard (fewer starts, fewer cells, then the more
// forgiving first). `taken` holds the level texts already in the set, so no
// two levels are the same; the chapter's are added. Empty error when built.
std::vector<SetLevel> buildChapter(const LevelSetPlan& plan, Mode mode, int chapter, std::vector<std::string>& taken,
                                   std::string& error);

// "levelNumber.json": {"game1": [chapters, levels of chapter 1, ...], ...}.
Json::Value levelNumberJson(const LevelSetPlan& plan);

// One level of a set on disk, read through the game's readers.
struct StoredLevel {
    Mode mode = Mode::One;
    int chapter = 0;
    int level = 0;
    std::string text;  // the level file as stored
    LevelRead board;
    HintRead hints;
};

// Every level that jsonDir's "levelNumber.json" lists, from the mode folders
// beside it (levels_and_tips, levels_and_tips2, levels_and_tips3). A level
// that fails to read keeps its reason in its board or hints. Empty error
// when the table itself was read.
std::vector<StoredLevel> readLevelSet(const std::string& jsonDir, std::string& error);
// The mode's folder of levels and hints.
std::string levelFolder(Mode mode);
// A file's text; empty when it cannot be read.
std::string fileText(const std::string& path);

}  // namespace rules
