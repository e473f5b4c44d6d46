#pragma once

#include <optional>

#include <json/value.h>

// The progress rules of a won level, as plain code on the two documents they
// read: "levelNumber.json" (per mode "game<m>": [chapters C, levels of chapter
// 1, ..., levels of chapter C]) and a mode's progress file (see ProgressFile).
namespace level_progress {

struct LevelId {
    int big = 0;    // chapter
    int small = 0;  // level in the chapter

    bool operator==(const LevelId&) const = default;
};

// The level after `played`: the next one of its chapter, or level 1 of the
// next chapter after a chapter's last level. After the mode's last level that
// is level 1 of chapter C + 1, no level but the mark of a cleared mode. None
// when the table has no such chapter or level, or is not shaped as above.
std::optional<LevelId> nextLevel(const Json::Value& levelNumber, int mode, LevelId played);

// Whether the table holds this level of the mode.
bool hasLevel(const Json::Value& levelNumber, int mode, LevelId level);

// The newest level of a valid progress document (its last record), if any.
std::optional<LevelId> newestLevel(const Json::Value& progress);

// True when `played` is the newest open level of the progress document, the
// only level whose win opens another.
bool isNewestLevel(const Json::Value& progress, LevelId played);

// Marks the newest record passed and appends `next` as the new open level.
// The document must be a valid progress file whose newest level was played.
void appendWin(Json::Value& progress, LevelId next);

// A win opens a new chapter when it opens level 1 of a chapter past the first.
bool opensChapter(LevelId next);

}  // namespace level_progress
