// levelgen: makes levels that are solvable by construction, proves stored
// levels by replaying their hints, searches for solutions, and measures how
// hard a level is. Runs the board's own plain rules.
//
//   levelgen generate --mode M --cols C --rows R --starts N [cell counts] --seed S
//                     [--min-path N] [--max-path N] [--measure] [--out DIR --chapter C --level L]
//   levelgen prove --mode M LEVEL_FILE HINT_FILE [--measure]
//   levelgen solve --mode M LEVEL_FILE [--budget RELEASES]
//   levelgen set PLAN_FILE JSON_DIR [--mode M [--chapter C]]
//   levelgen prove-set JSON_DIR
//
// Cell counts: --empty, --blocking, --flippers (mode 1); --magic, --marked,
// --second-look (mode 2); --traps, --exchanges, --connected (mode 3).
#include <json/value.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/JsonReader.h"
#include "game/rules/Generator.h"
#include "game/rules/LevelFile.h"
#include "game/rules/LevelSet.h"
#include "game/rules/Solver.h"
#include "storage/BaseFile.h"

namespace {

using rules::Mode;

// The command line split by parse: the first word, then options with a value, options without one,
// and plain words in the order given. Option names keep their leading dashes, so lookups must
// include them.
struct Args {
    std::string command;
    std::map<std::string, std::string> options;
    std::set<std::string> flags;
    std::vector<std::string> files;

    // True for both kinds of option, with or without a value.
    bool has(const std::string& name) const { return options.count(name) != 0 || flags.count(name) != 0; }
    // The fallback applies only when the option has no stored value. Text that is not a number
    // gives 0 from atoi, not the fallback.
    int number(const std::string& name, int fallback) const {
        const auto found = options.find(name);
        return found == options.end() ? fallback : std::atoi(found->second.c_str());
    }
};

// The options that take no value. A new one must be added here, or parse takes the word after it
// as its value.
const char* const kFlags[] = {"--measure", "--second-look"};

// For "generate --mode 2 --measure --seed 7" the command is generate, the options are --mode = 2
// and --seed = 7, and --measure is a flag. A repeated option keeps its last value.
Args parse(int argc, char** argv) {
    Args args;
    if (argc > 1) args.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        if (word.rfind("--", 0) != 0) {
            args.files.push_back(word);
            continue;
        }
        bool flag = false;
        for (const char* f : kFlags) flag = flag || word == f;
        // An option that ends the line has no word left to take, so it is kept as a flag and argv
        // is not read past its end.
        if (flag || i + 1 >= argc) {
            args.flags.insert(word);
        } else {
            args.options[word] = argv[++i];
        }
    }
    return args;
}

// Returns 2, the exit code for a wrong call; work that was started and failed gives 1, and success
// 0.
int usage() {
    std::fprintf(stderr,
                 "usage: levelgen generate --mode M --cols C --rows R --starts N --seed S [options]\n"
                 "       levelgen prove --mode M LEVEL_FILE HINT_FILE [--measure]\n"
                 "       levelgen solve --mode M LEVEL_FILE [--budget RELEASES]\n"
                 "       levelgen set PLAN_FILE JSON_DIR [--mode M [--chapter C]]\n"
                 "       levelgen prove-set JSON_DIR\n");
    return 2;
}

// A missing --mode counts as mode 1. The message is printed here, so callers only have to stop.
bool readMode(const Args& args, Mode& mode) {
    if (rules::modeFromNumber(args.number("--mode", 1), mode)) return true;
    std::fprintf(stderr, "levelgen: --mode must be 1, 2 or 3\n");
    return false;
}

// Reads the whole file into memory before parsing. On failure value is left as it was.
bool readJson(const std::string& path, Json::Value& value) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "levelgen: cannot open %s\n", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<Json::Value> read = engine::readJson(text.str(), path);
    if (!read) return false;
    value = std::move(*read);
    return true;
}

// Binary mode keeps line ends as they are in text on each platform. The folder must exist, since a
// stream creates the file but no directories.
bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A failed open leaves the stream in a failed state, so this one test after the write covers
    // it too.
    if (out) return true;
    std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
    return false;
}

// The codes, top row first, as the board shows them.
void printBoard(const rules::Board& board) {
    for (int y = board.rows() - 1; y >= 0; --y) {
        for (int x = 0; x < board.cols(); ++x) {
            const rules::Cell& c = board.cell(board.indexAt(x, y));
            // The mark follows the code; a cell that is both a TSprite and a trap shows "*",
            // because that is tested first.
            std::printf(" %3d%s", c.currentColor, c.isTSprite ? "*" : c.isTrap ? "t" : " ");
        }
        std::printf("\n");
    }
}

void printHints(const rules::HintMoves& moves) {
    for (const std::vector<int>& move : moves) {
        std::printf("move:");
        for (int cell : move) std::printf(" %d", cell);
        std::printf("\n");
    }
}

void printMeasure(const rules::LevelMeasure& m) {
    std::printf("size %dx%d, %d visible cells, %d starts", m.cols, m.rows, m.visibleCells, m.starts);
    const std::pair<const char*, int> specials[] = {{"magic", m.magic},         {"marked", m.marked},
                                                    {"blocking", m.blocking},   {"flippers", m.neighbourFlips},
                                                    {"traps", m.traps},         {"exchange pairs", m.exchangePairs},
                                                    {"connected pairs", m.connectedPairs}};
    for (const auto& [name, count] : specials) {
        // Counts of zero are left out, so the line names just the specials this level has.
        if (count > 0) std::printf(", %d %s", count, name);
    }
    std::printf("\nhint: %d moves, %d cells\n", m.hintMoves, m.hintCells);
    // A "+" after the total means the count was capped, so the real number may be higher.
    std::printf("first moves: %d%s, checked %d, still solvable after %d, undecided %d\n", m.firstMoves.total,
                m.firstMoves.totalCapped ? "+" : "", m.firstMoves.checked, m.firstMoves.winning, m.firstMoves.unknown);
}

// Writes a level and its hint under the names the game looks up (no extension).
bool writeLevel(const std::string& dir, Mode mode, int chapter, int number, const rules::Board& board,
                const rules::HintMoves& hints) {
    // dir is joined to the file names without a separator; both callers pass it with a closing
    // "/". The hint is written only after the level succeeded, so a failure there leaves a level
    // file without its new hint.
    const int m = rules::modeNumber(mode);
    return writeFile(dir + BaseFile::getSpriteLevelFile(m, chapter, number), rules::levelText(board)) &&
           writeFile(dir + BaseFile::getLevelTipsFile(m, chapter, number), rules::jsonText(rules::hintsJson(hints)));
}

// Fills the spec from the options, has it checked, then generates, prints and optionally stores
// the level. With no options at all it asks for a 3x3 board of mode 1 with one start, from seed 1.
int generate(const Args& args) {
    rules::LevelSpec spec;
    if (!readMode(args, spec.mode)) return 2;
    spec.cols = args.number("--cols", 3);
    spec.rows = args.number("--rows", 3);
    spec.starts = args.number("--starts", 1);
    spec.empty = args.number("--empty", 0);
    spec.minPath = args.number("--min-path", 2);
    spec.maxPath = args.number("--max-path", 0);
    spec.blocking = args.number("--blocking", 0);
    spec.neighbourFlips = args.number("--flippers", 0);
    spec.magic = args.number("--magic", 0);
    spec.marked = args.number("--marked", 0);
    spec.secondLook = args.has("--second-look");
    spec.traps = args.number("--traps", 0);
    spec.exchangePairs = args.number("--exchanges", 0);
    spec.connectedPairs = args.number("--connected", 0);
    // Checked before generating, so a spec that cannot be used ends with code 2 and its reason,
    // apart from code 1 for a valid spec that gave no level.
    const std::string problem = rules::checkSpec(spec);
    if (!problem.empty()) {
        std::fprintf(stderr, "levelgen: %s\n", problem.c_str());
        return 2;
    }
    // Parsed as unsigned rather than through number(), whose int cannot hold the upper half of the
    // seeds, such as 4000000000.
    const auto seed = static_cast<uint32_t>(std::strtoul(args.options.count("--seed") ? args.options.at("--seed").c_str() : "1", nullptr, 10));
    const std::optional<rules::GeneratedLevel> level = rules::generateLevel(spec, seed);
    if (!level) {
        std::fprintf(stderr, "levelgen: no level found for this spec and seed\n");
        return 1;
    }
    std::printf("seed %u, attempt %d\n", seed, level->attempt);
    printBoard(level->board);
    printHints(level->hints);
    if (args.has("--measure")) printMeasure(rules::measureLevel(level->board, level->hints));
    if (args.has("--out")) {
        const std::string dir = args.options.at("--out") + "/";
        const int chapter = args.number("--chapter", 1);
        const int number = args.number("--level", 1);
        if (!writeLevel(dir, spec.mode, chapter, number, level->board, level->hints)) return 1;
    }
    return 0;
}

// Reports a missing or refused file itself, so callers need only test the result and exit.
std::optional<rules::Board> loadBoard(Mode mode, const std::string& path) {
    Json::Value value;
    if (!readJson(path, value)) return std::nullopt;
    rules::LevelRead read = rules::readLevel(mode, value);
    if (!read) std::fprintf(stderr, "levelgen: %s refused: %s\n", path.c_str(), read.error.c_str());
    return read.board;
}

// Exits with 0 only when the replayed hint proves the board; a file that cannot be read or a hint
// that fails gives 1.
int prove(const Args& args) {
    Mode mode;
    if (!readMode(args, mode) || args.files.size() != 2) return usage();
    const std::optional<rules::Board> board = loadBoard(mode, args.files[0]);
    Json::Value hintValue;
    // The board is tested first, so the hint file is not opened when the level was already
    // refused.
    if (!board || !readJson(args.files[1], hintValue)) return 1;
    const rules::HintRead hints = rules::readHints(hintValue);
    if (!hints) {
        std::fprintf(stderr, "levelgen: %s refused: %s\n", args.files[1].c_str(), hints.error.c_str());
        return 1;
    }
    std::string why;
    if (!rules::provesLevel(*board, *hints.moves, &why)) {
        std::printf("NOT PROVEN: %s\n", why.c_str());
        return 1;
    }
    std::printf("proven\n");
    if (args.has("--measure")) printMeasure(rules::measureLevel(*board, *hints.moves));
    return 0;
}

int solveLevel(const Args& args) {
    Mode mode;
    if (!readMode(args, mode) || args.files.size() != 1) return usage();
    const std::optional<rules::Board> board = loadBoard(mode, args.files[0]);
    if (!board) return 1;
    rules::SolveLimits limits;
    // Without --budget the solver's own default limit is passed back unchanged.
    limits.maxReleases = args.number("--budget", static_cast<int>(limits.maxReleases));
    const rules::Solution solution = rules::solve(rules::Game(*board), limits);
    // Indexed by the value of rules::Proof, so the order of the texts must follow that enum.
    const char* names[] = {"solved", "unsolvable", "undecided (budget spent)"};
    std::printf("%s after %ld moves tried\n", names[static_cast<int>(solution.proof)], solution.releases);
    printHints(solution.moves);
    // Unsolvable and undecided share code 1; only the printed text tells them apart.
    return solution.proof == rules::Proof::Solved ? 0 : 1;
}

// Builds the whole set (or one mode, or one chapter) from the plan into JSON_DIR.
int buildSet(const Args& args) {
    if (args.files.size() != 2) return usage();
    Json::Value planValue;
    if (!readJson(args.files[0], planValue)) return 1;
    std::string error;
    const rules::LevelSetPlan plan = rules::readLevelSetPlan(planValue, error);
    if (!error.empty()) {
        std::fprintf(stderr, "levelgen: %s: %s\n", args.files[0].c_str(), error.c_str());
        return 1;
    }
    const std::string root = args.files[1] + "/";
    // One list for the whole run, handed to each buildChapter call in turn. It starts empty, so
    // chapters skipped by --mode or --chapter add nothing to it.
    std::vector<std::string> taken;
    for (int m = 1; m <= 3; ++m) {
        // The has() test is needed: without the option, number() gives 0, which matches no mode,
        // and the whole set would be skipped. The chapter filter below works the same way.
        if (args.has("--mode") && args.number("--mode", 0) != m) continue;
        Mode mode;
        rules::modeFromNumber(m, mode);
        // Modes count from 1 but the plan's array from 0, so mode 3 is plan.modes[2].
        const int chapters = static_cast<int>(plan.modes[static_cast<size_t>(m - 1)].size());
        for (int chapter = 1; chapter <= chapters; ++chapter) {
            // Given without --mode, this picks the same chapter from each mode that has it.
            if (args.has("--chapter") && args.number("--chapter", 0) != chapter) continue;
            const std::vector<rules::SetLevel> levels = rules::buildChapter(plan, mode, chapter, taken, error);
            // Stops at the first chapter that fails; the files of earlier chapters stay on disk.
            if (!error.empty()) {
                std::fprintf(stderr, "levelgen: mode %d chapter %d: %s\n", m, chapter, error.c_str());
                return 1;
            }
            for (size_t i = 0; i < levels.size(); ++i) {
                const rules::SetLevel& level = levels[i];
                // Level numbers in file names start at 1, so levels[0] is level 1.
                const int number = static_cast<int>(i) + 1;
                const std::string dir = root + rules::levelFolder(mode) + "/";
                if (!writeLevel(dir, mode, chapter, number, level.level.board, level.level.hints)) return 1;
                const rules::LevelMeasure& me = level.measure;
                std::printf("%d-%d-%d seed %u: %dx%d, %d cells, %d starts, hint %d cells, first moves %d%s, solvable after %d of %d checked%s\n",
                            m, chapter, number, level.seed, me.cols, me.rows, me.visibleCells, me.starts, me.hintCells,
                            me.firstMoves.total, me.firstMoves.totalCapped ? "+" : "", me.firstMoves.winning,
                            me.firstMoves.checked, me.firstMoves.unknown ? " (some undecided)" : "");
                // When stdout goes to a pipe or file it is buffered, so the flush makes each level
                // show as soon as it is written.
                std::fflush(stdout);
            }
        }
    }
    // Written last, so a run that stops early leaves the previous file alone. It is made from the
    // whole plan even when only one mode or chapter was built.
    return writeFile(root + "levelNumber.json", rules::jsonText(rules::levelNumberJson(plan))) ? 0 : 1;
}

// Proves every level of a set on disk by replaying its hint.
int proveSet(const Args& args) {
    if (args.files.size() != 1) return usage();
    std::string error;
    const std::vector<rules::StoredLevel> levels = rules::readLevelSet(args.files[0], error);
    if (!error.empty()) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    int failed = 0;
    for (const rules::StoredLevel& level : levels) {
        // Takes the first read error, the board's before the hints'. Empty means both were read,
        // and only then does the next line dereference them.
        std::string why = !level.board ? level.board.error : !level.hints ? level.hints.error : "";
        if (why.empty() && rules::provesLevel(*level.board.board, *level.hints.moves, &why)) continue;
        // A failure is counted and the loop goes on, so one run lists each level that is not
        // proven.
        ++failed;
        std::printf("%d-%d-%d NOT PROVEN: %s\n", rules::modeNumber(level.mode), level.chapter, level.level, why.c_str());
    }
    std::printf("%zu levels, %d not proven\n", levels.size(), failed);
    // An empty set counts as a failure, so a folder without levels cannot pass as proven.
    return failed == 0 && !levels.empty() ? 0 : 1;
}

}  // namespace

// The command's return value is the exit code. A missing or unknown command ends in usage, with 2.
int main(int argc, char** argv) {
    const Args args = parse(argc, argv);
    if (args.command == "generate") return generate(args);
    if (args.command == "prove") return prove(args);
    if (args.command == "solve") return solveLevel(args);
    if (args.command == "set") return buildSet(args);
    if (args.command == "prove-set") return proveSet(args);
    return usage();
}
