#pragma once

#include <string>

#include <json/value.h>

// A mode's progress file: a JSON array of level records {"bigLevel",
// "smallLevel", "status"} (status 1 open, 2 solved), in the order the levels
// were opened; element 1 also holds "succeedAllLevel", the number of records.
// The newest record is the mode's newest open level, or its last level solved
// once the whole mode is.
class ProgressFile {
public:
    // The file of a mode that has only its first level open.
    static Json::Value fresh();
    // True when the value has the shape above, so its readers can index it
    // without further checks: an array of at least two elements, every one an
    // object, element 1 with an integer count N from 1 to the array's size, and
    // elements 0 to N - 1 records with three integers.
    static bool isValid(const Json::Value& progress);
    // What makes a document unusable for the mode, or "" when nothing does: not
    // of the shape above, or a newest record that is not a level of the level
    // table (checked when the table lists the mode). The mark one past the last
    // chapter that older versions appended after the mode's last level is taken
    // out, leaving that level solved as the newest record.
    static std::string problem(Json::Value& progress, const Json::Value& levelTable, int mode);
    // The mode's file from the writable folder, checked as a whole: the integer
    // 0 when it is missing. A damaged file, or one larger than
    // FileSystem::kSavedFileLimit, is logged, kept aside and replaced by the
    // fresh one, which is returned.
    static Json::Value load(int mode);
    // Writes the mode's file in the writable folder; false when it failed.
    static bool save(const Json::Value& progress, int mode);
};
