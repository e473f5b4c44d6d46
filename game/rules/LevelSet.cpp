/*
 * Turns a plan of chapters into generated, measured and sorted levels, and reads a finished set
 * back from disk. A plan gives two specs per chapter; each level's spec is worked out between them
 * and tried with seeds derived from the plan's seed until one yields a level not yet taken.
 * Functions with an error string empty it on entry, so an empty one afterwards means success.
 * Reading back is led by the table of level counts, opening one level file and one hint file for
 * each entry.
 */
#include "game/rules/LevelSet.h"

#include <json/value.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <tuple>

#include "engine/io/JsonReader.h"
#include "storage/BaseFile.h"
#include "storage/LevelTable.h"

namespace rules {

namespace {

// Each try has its own seed; a failed generation and a duplicate both use one up.
constexpr int kTriesPerLevel = 20;

// Ties a JSON key to the LevelSpec member it fills, so reading and interpolating share one table.
struct SpecField {
    const char* key;
    int LevelSpec::*field;
};

// A count listed here is both accepted by readSpec and interpolated by levelSpec. One left out
// would be refused as an unknown entry.
constexpr SpecField kFields[] = {
    {"cols", &LevelSpec::cols},         {"rows", &LevelSpec::rows},          {"starts", &LevelSpec::starts},
    {"empty", &LevelSpec::empty},       {"minPath", &LevelSpec::minPath},    {"maxPath", &LevelSpec::maxPath},
    {"blocking", &LevelSpec::blocking}, {"flippers", &LevelSpec::neighbourFlips}, {"magic", &LevelSpec::magic},
    {"marked", &LevelSpec::marked},     {"traps", &LevelSpec::traps},        {"exchanges", &LevelSpec::exchangePairs},
    {"connected", &LevelSpec::connectedPairs},
};

// Fills the spec from defaults, so a key left out keeps LevelSpec's own value. It stops at the
// first bad entry, leaving the spec partly filled, so use the spec when the result is true.
bool readSpec(Mode mode, const Json::Value& value, LevelSpec& spec, std::string& error) {
    if (!value.isObject()) {
        error = "a chapter's spec is not an object";
        return false;
    }
    spec = LevelSpec{};
    spec.mode = mode;
    for (const std::string& key : value.getMemberNames()) {
        // A bool cannot go through the table's pointers to int members, so it is read apart.
        if (key == "secondLook") {
            spec.secondLook = value[key].asBool();
            continue;
        }
        const auto* known = std::find_if(std::begin(kFields), std::end(kFields), [&](const SpecField& f) { return key == f.key; });
        // Misspelt keys are refused instead of silently leaving a default in place; a fractional
        // value such as 3.5 is refused too.
        if (known == std::end(kFields) || !value[key].isInt()) {
            error = "unknown or non-number spec entry \"" + key + "\"";
            return false;
        }
        spec.*(known->field) = value[key].asInt();
    }
    return true;
}

// Mixes the level's position and the try number into the plan's seed, so a rebuild from the same
// plan goes through the same seeds. The unsigned arithmetic wraps at 32 bits by definition. One
// more attempt moves the seed on by 1299709.
uint32_t levelSeed(uint32_t base, Mode mode, int chapter, int index, int attempt) {
    return base * 2654435761u + static_cast<uint32_t>(modeNumber(mode)) * 97u + static_cast<uint32_t>(chapter) * 7919u +
           static_cast<uint32_t>(index) * 104729u + static_cast<uint32_t>(attempt) * 1299709u;
}

// The share of checked first moves that still win: 3 of 12 gives 0.25. Moves whose search ran out
// of budget are in the divisor but not among the wins. Nothing checked gives 0 instead of a
// division by zero.
double forgiveness(const LevelMeasure& m) {
    return m.firstMoves.checked == 0 ? 0.0 : static_cast<double>(m.firstMoves.winning) / m.firstMoves.checked;
}

}  // namespace

// The plan is returned on failure too, holding the modes completed so far, so the caller has to
// look at error first.
LevelSetPlan readLevelSetPlan(const Json::Value& value, std::string& error) {
    LevelSetPlan plan;
    error.clear();
    if (!value.isObject()) {
        error = "the plan is not an object";
        return plan;
    }
    plan.seed = value.get("seed", 1).asUInt();
    // A missing key reads as null, which is no object, so the limits then keep the struct's
    // defaults.
    const Json::Value& measure = value["measure"];
    if (measure.isObject()) {
        plan.measureLimits.maxReleases = measure.get("budget", 3000).asInt();
        plan.maxFirstMoves = measure.get("firstMoves", 300).asInt();
    }
    for (int m = 1; m <= 3; ++m) {
        Mode mode;
        modeFromNumber(m, mode);
        // A missing game entry has size 0 and adds an empty chapter list. That keeps modes at
        // three entries, which buildChapter needs to index by mode number.
        const Json::Value& chapters = value["game" + std::to_string(m)];
        std::vector<ChapterPlan> plans;
        for (Json::ArrayIndex c = 0; c < chapters.size(); ++c) {
            if (!chapters[c].isObject()) {
                error = "game" + std::to_string(m) + " chapter " + std::to_string(c + 1) + " is not an object";
                return plan;
            }
            ChapterPlan chapter;
            chapter.levels = chapters[c].get("levels", 10).asInt();
            // The second spec is not read once the first fails, so error holds the first reason
            // when the chapter's place is put in front of it.
            if (!readSpec(mode, chapters[c]["from"], chapter.from, error) || !readSpec(mode, chapters[c]["to"], chapter.to, error)) {
                error = "game" + std::to_string(m) + " chapter " + std::to_string(c + 1) + ": " + error;
                return plan;
            }
            plans.push_back(chapter);
        }
        plan.modes.push_back(plans);
    }
    return plan;
}

// Each count moves in a straight line from the first level to the last: from 4 to 8 over 5 levels,
// index 1 has t = 0.25 and gets 5. A chapter of one level uses t = 0, which also avoids dividing
// by zero.
LevelSpec levelSpec(const ChapterPlan& chapter, int index) {
    // The mode and secondLook are not in the table, so they come from the chapter's "from" for all
    // its levels.
    LevelSpec spec = chapter.from;
    const double t = chapter.levels <= 1 ? 0.0 : static_cast<double>(index) / (chapter.levels - 1);
    for (const SpecField& f : kFields) {
        const int a = chapter.from.*(f.field);
        const int b = chapter.to.*(f.field);
        // Rounds to the nearest count, halves away from zero, so 2.5 becomes 3.
        spec.*(f.field) = static_cast<int>(std::lround(a + (b - a) * t));
    }
    // No cap (0) at one end means the other end's cap throughout.
    if (chapter.from.maxPath == 0 || chapter.to.maxPath == 0) spec.maxPath = std::max(chapter.from.maxPath, chapter.to.maxPath);
    return spec;
}

// Chapter counts from 1, and at() throws for a chapter or mode the plan lacks. One level that
// cannot be made gives up the whole chapter with an empty list.
std::vector<SetLevel> buildChapter(const LevelSetPlan& plan, Mode mode, int chapter, std::vector<std::string>& taken,
                                   std::string& error) {
    error.clear();
    const ChapterPlan& chapterPlan = plan.modes.at(static_cast<size_t>(modeNumber(mode) - 1)).at(static_cast<size_t>(chapter - 1));
    std::vector<SetLevel> levels;
    for (int i = 0; i < chapterPlan.levels; ++i) {
        const LevelSpec spec = levelSpec(chapterPlan, i);
        const std::string problem = checkSpec(spec);
        if (!problem.empty()) {
            error = "level " + std::to_string(i + 1) + ": " + problem;
            return {};
        }
        bool found = false;
        for (int attempt = 0; attempt < kTriesPerLevel && !found; ++attempt) {
            const uint32_t seed = levelSeed(plan.seed, mode, chapter, i, attempt);
            std::optional<GeneratedLevel> level = generateLevel(spec, seed);
            if (!level) continue;
            // The file text serves as the level's identity. Passing the same taken list for
            // several chapters extends the check across them.
            const std::string text = levelText(level->board);
            if (std::find(taken.begin(), taken.end(), text) != taken.end()) continue;
            taken.push_back(text);
            // Measured before the move below, which empties the generated level's board and hints
            // into the list.
            const LevelMeasure measure = measureLevel(level->board, level->hints, plan.measureLimits, plan.maxFirstMoves);
            levels.push_back({std::move(*level), measure, seed});
            found = true;
        }
        if (!found) {
            error = "level " + std::to_string(i + 1) + ": no level found for its spec";
            return {};
        }
    }
    // Tuples compare left to right, and forgiveness is negated so the larger share comes first:
    // -0.5 sorts before -0.25. Ties keep the order of generation. The final place may differ from
    // the index that went into the seed, which is why each level carries its seed.
    std::stable_sort(levels.begin(), levels.end(), [](const SetLevel& a, const SetLevel& b) {
        return std::make_tuple(a.measure.starts, a.measure.visibleCells, -forgiveness(a.measure)) <
               std::make_tuple(b.measure.starts, b.measure.visibleCells, -forgiveness(b.measure));
    });
    return levels;
}

// Two chapters of 10 and 12 levels give [2, 10, 12]; a mode without chapters gives [0].
Json::Value levelNumberJson(const LevelSetPlan& plan) {
    Json::Value numbers(Json::objectValue);
    for (size_t m = 0; m < plan.modes.size(); ++m) {
        Json::Value list(Json::arrayValue);
        list.append(static_cast<int>(plan.modes[m].size()));
        for (const ChapterPlan& chapter : plan.modes[m]) list.append(chapter.levels);
        numbers["game" + std::to_string(m + 1)] = list;
    }
    return numbers;
}

// Mode 1's folder has no number; the others append theirs.
std::string levelFolder(Mode mode) {
    return mode == Mode::One ? "levels_and_tips" : "levels_and_tips" + std::to_string(modeNumber(mode));
}

// Binary mode keeps line endings as stored. A file that does not open inserts nothing into the
// stream, leaving the text empty.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// A file that does not parse reads as the integer 0, like a missing one.
Json::Value parse(const std::string& text, const std::string& what) {
    // Being neither object nor array, 0 fails the callers' checks and ends up as an ordinary read
    // error.
    return engine::readJson(text, what).value_or(Json::Value(0));
}

}  // namespace

// Only an unusable table ends the reading early. A bad level file still gets its entry, so the
// result has one entry for each listed level, ordered by mode, chapter and level.
std::vector<StoredLevel> readLevelSet(const std::string& jsonDir, std::string& error) {
    error.clear();
    std::vector<StoredLevel> levels;
    const std::string numbersPath = jsonDir + "/levelNumber.json";
    const Json::Value numbers = parse(fileText(numbersPath), numbersPath);
    if (!numbers.isObject()) {
        error = "levelNumber.json is missing or not an object";
        return levels;
    }
    for (int m = 1; m <= 3; ++m) {
        Mode mode;
        modeFromNumber(m, mode);
        const std::string dir = jsonDir + "/" + levelFolder(mode) + "/";
        for (int chapter = 1; chapter <= level_table::chapterCount(numbers, m); ++chapter) {
            for (int level = 1; level <= level_table::levelCount(numbers, m, chapter); ++level) {
                StoredLevel stored;
                stored.mode = mode;
                stored.chapter = chapter;
                stored.level = level;
                const std::string levelPath = dir + BaseFile::getSpriteLevelFile(m, chapter, level);
                const std::string hintsPath = dir + BaseFile::getLevelTipsFile(m, chapter, level);
                stored.text = fileText(levelPath);
                stored.board = readLevel(mode, parse(stored.text, levelPath));
                stored.hints = readHints(parse(fileText(hintsPath), hintsPath));
                levels.push_back(std::move(stored));
            }
        }
    }
    return levels;
}

}  // namespace rules
