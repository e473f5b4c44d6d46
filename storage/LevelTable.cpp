/*
 * Answers questions about chapters and levels from one array per mode. hasLevel rests on
 * levelCount and that on chapterCount, so an unknown mode or chapter ends as 0 and not as a bad
 * index.
 */
#include "storage/LevelTable.h"

#include <algorithm>

#include "storage/EncryptUtil.h"

namespace level_table {
namespace {

const Json::Value& countsOf(const Json::Value& table, int mode) {
    static const Json::Value none;
    // find accepts only an object or null, and load gives the integer 0 for a missing file.
    if (!table.isObject()) return none;
    const std::string key = "game" + std::to_string(mode);
    const Json::Value* counts = table.find(key.data(), key.data() + key.size());
    return counts && counts->isArray() ? *counts : none;
}

}  // namespace

Json::Value load(const std::string& name) { return EncryptUtil::loadJsonResource(name); }

int chapterCount(const Json::Value& table, int mode) {
    const Json::Value& counts = countsOf(table, mode);
    // For [3, 10, 12] the count 3 is cut to 2, the array's size less one.
    if (counts.empty() || !counts[0].isInt()) return 0;
    // A table shorter than its count holds only the chapters it lists.
    return std::clamp(counts[0].asInt(), 0, static_cast<int>(counts.size()) - 1);
}

int levelCount(const Json::Value& table, int mode, int chapter) {
    if (chapter < 1 || chapter > chapterCount(table, mode)) return 0;
    // Chapter 1 is at index 1, as index 0 holds the count.
    const Json::Value& levels = countsOf(table, mode)[static_cast<Json::ArrayIndex>(chapter)];
    return levels.isInt() ? std::max(levels.asInt(), 0) : 0;
}

bool hasLevel(const Json::Value& table, int mode, int chapter, int level) {
    return level >= 1 && level <= levelCount(table, mode, chapter);
}

}  // namespace level_table
