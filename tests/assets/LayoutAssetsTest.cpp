// Every layout the game loads is there, builds without a problem, and holds what the
// code looks for in it. The layouts come from two places: the "*.csb" names written in
// the game's code (found by scanning it) and tests/assets/layout_contracts.json, which
// later work extends with what a scan cannot see.
#include <gtest/gtest.h>
#include <json/value.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "engine/io/FileSystem.h"
#include "engine/io/JsonReader.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Node.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// The game's source folders.
const char* const kCodeFolders[] = {"app", "platform", "storage", "services", "ui", "tools", "game", "menus", "promotion"};

struct Expected {
    std::set<std::string> nodes, animations, events;
    std::set<std::string> whereFrom;  // files (or the table) that name the layout
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The string literal starting at the quote at `at` (escapes kept as written), and where it ends.
bool literalAt(const std::string& code, size_t at, std::string& text, size_t& end) {
    text.clear();
    for (size_t i = at + 1; i < code.size() && code[i] != '\n'; ++i) {
        if (code[i] == '\\' && i + 1 < code.size()) {
            text += code[i];
            text += code[++i];
            continue;
        }
        if (code[i] == '"') {
            end = i + 1;
            return true;
        }
        text += code[i];
    }
    return false;
}

bool endsWith(const std::string& s, const std::string& ending) {
    return s.size() >= ending.size() && s.compare(s.size() - ending.size(), ending.size(), ending) == 0;
}

// Names given to string literals in the file: kToastText = "CopyText".
std::map<std::string, std::string> namedLiterals(const std::string& code) {
    std::map<std::string, std::string> named;
    std::string text;
    for (size_t at = code.find('"'), end = 0; at != std::string::npos; at = code.find('"', at + 1)) {
        if (!literalAt(code, at, text, end)) continue;
        size_t eq = code.find_last_not_of(" \t", at - 1);
        if (eq != std::string::npos && eq > 0 && code[eq] == '=') {
            size_t last = code.find_last_not_of(" \t", eq - 1);
            size_t first = last;
            while (first > 0 && (std::isalnum(static_cast<unsigned char>(code[first - 1])) || code[first - 1] == '_')) --first;
            if (last != std::string::npos && first <= last) named[code.substr(first, last - first + 1)] = text;
        }
        at = end - 1;
    }
    return named;
}

// The names in getChild(node, "name") calls, or getChild(node, kName) with kName a
// literal named in the same file.
std::vector<std::string> childLookups(const std::string& code) {
    std::vector<std::string> names;
    std::map<std::string, std::string> named = namedLiterals(code);
    const std::string call = "getChild(";
    for (size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
        // The comma after the first argument, which may hold calls of its own.
        size_t comma = at + call.size();
        for (int depth = 0; comma < code.size(); ++comma) {
            char c = code[comma];
            if (c == '(') ++depth;
            else if (c == ')' && depth-- == 0) break;
            else if (c == ',' && depth == 0) break;
        }
        if (comma >= code.size() || code[comma] != ',') continue;
        size_t arg = code.find_first_not_of(" \t\n", comma + 1);
        if (arg == std::string::npos) continue;
        std::string name;
        size_t end = arg;
        if (code[arg] == '"') {
            if (!literalAt(code, arg, name, end)) continue;
        } else {
            while (end < code.size() && (std::isalnum(static_cast<unsigned char>(code[end])) || code[end] == '_')) ++end;
            auto it = named.find(code.substr(arg, end - arg));
            if (it == named.end()) continue;
            name = it->second;
        }
        size_t close = code.find_first_not_of(" \t\n", end);
        if (close != std::string::npos && code[close] == ')') names.push_back(name);
    }
    return names;
}

// What the code says: layouts named in each file, and the names looked up with getChild
// in files that name layouts (a looked-up name must be in one of that file's layouts).
void scanCode(std::map<std::string, Expected>& layouts, std::vector<std::pair<std::string, std::string>>& lookups) {
    for (const char* folder : kCodeFolders) {
        std::filesystem::path root = std::filesystem::path(GAME_TEST_SOURCE_DIR) / folder;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::string code = readFile(entry.path());
            std::string file = std::filesystem::relative(entry.path(), GAME_TEST_SOURCE_DIR).string();
            bool namesLayouts = false;
            std::string text;
            for (size_t at = code.find('"'), end = 0; at != std::string::npos; at = code.find('"', at + 1)) {
                if (!literalAt(code, at, text, end)) continue;
                // Names built from a format ("%dstory_layer.csb") are the table's to list.
                if (endsWith(text, ".csb") && text.find('%') == std::string::npos) {
                    layouts[text].whereFrom.insert(file);
                    namesLayouts = true;
                }
                at = end - 1;
            }
            if (!namesLayouts) continue;
            for (const std::string& name : childLookups(code)) lookups.emplace_back(file, name);
        }
    }
}

// What the table adds; false when it cannot be read.
bool readTable(std::map<std::string, Expected>& layouts, std::set<std::string>& codeBuilt) {
    std::string text = readFile(std::filesystem::path(GAME_TEST_SOURCE_DIR) / "tests/assets/layout_contracts.json");
    const std::optional<Json::Value> read = engine::readJson(text, "layout_contracts.json");
    if (!read) return false;
    const Json::Value& table = *read;
    const Json::Value& entries = table["layouts"];
    for (const std::string& name : entries.getMemberNames()) {
        Expected& e = layouts[name];
        e.whereFrom.insert("layout_contracts.json");
        for (const char* field : {"nodes", "animations", "events"}) {
            std::set<std::string>& into = std::string(field) == "nodes"        ? e.nodes
                                          : std::string(field) == "animations" ? e.animations
                                                                               : e.events;
            for (const Json::Value& v : entries[name][field]) into.insert(v.asString());
        }
    }
    for (const Json::Value& v : table["codeBuiltNames"]) codeBuilt.insert(v.asString());
    return true;
}

bool hasNamed(Node* node, const std::string& name) {
    if (node->getName() == name) return true;
    for (Node* child : node->getChildren())
        if (hasNamed(child, name)) return true;
    return false;
}

class LayoutAssetsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileSystem::getInstance()->setResourceRoot(GAME_TEST_ASSET_ROOT);
        FileSystem::getInstance()->setSearchPaths(GameApplication::searchPaths());
    }
    void TearDown() override {
        FileSystem::getInstance()->setSearchPaths({});
        EngineTest::TearDown();
    }
};

TEST_F(LayoutAssetsTest, EveryLayoutTheGameLoadsBuildsAndHoldsWhatTheCodeLooksFor) {
    std::map<std::string, Expected> layouts;
    std::vector<std::pair<std::string, std::string>> lookups;
    std::set<std::string> codeBuilt;
    scanCode(layouts, lookups);
    ASSERT_TRUE(readTable(layouts, codeBuilt)) << "tests/assets/layout_contracts.json is not JSON";

    std::map<std::string, RefPtr<Node>> built;
    for (const auto& [name, expected] : layouts) {
        SCOPED_TRACE(name + " (named in " + *expected.whereFrom.begin() + ")");
        ASSERT_NE(LayoutLoader::getInstance()->document(name), nullptr) << "no document for " << name;
        LayoutBuild build(name);
        RefPtr<Node> root = LayoutLoader::getInstance()->build(name, build);
        for (const std::string& problem : build.problems()) ADD_FAILURE() << problem;
        std::vector<std::string> timelineProblems;
        auto timeline = LayoutLoader::getInstance()->timeline(name, &timelineProblems);
        for (const std::string& problem : timelineProblems) ADD_FAILURE() << problem;
        for (const std::string& node : expected.nodes) EXPECT_TRUE(hasNamed(root.get(), node)) << "no node " << node;
        for (const std::string& animation : expected.animations)
            EXPECT_NE(timeline->findAnimation(animation), nullptr) << "no animation " << animation;
        for (const std::string& event : expected.events) {
            bool found = false;
            for (const TimelineEvent& e : timeline->events) found = found || e.name == event;
            EXPECT_TRUE(found) << "no frame event " << event;
        }
        built[name] = root;
    }

    // A name the code looks up must be in one of the layouts its file names.
    for (const auto& [file, name] : lookups) {
        if (codeBuilt.count(name)) continue;
        bool found = false;
        for (const auto& [layout, expected] : layouts)
            if (expected.whereFrom.count(file) && hasNamed(built[layout].get(), name)) found = true;
        EXPECT_TRUE(found) << file << " looks up \"" << name << "\", which none of its layouts holds";
    }
}

}  // namespace
