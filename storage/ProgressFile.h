#pragma once

#include <string>

#include <json/value.h>

// A mode's progress file: a JSON array of level records {"bigLevel",
// "smallLevel", "status"} (status 1 open, 2 solved), in the order the levels
// were opened; element 1 also holds "succeedAllLevel", the number of records.
// The newest record is the mode's newest open level; once the whole mode is
// solved it is level 1 of the chapter past the last one, open: the cleared
// mode's record.
class ProgressFile {
public:
    // The file of a mode that has only its first level open.
    static Json::Value fresh();
    // True when the value has the shape above, so its readers can index it
    // without further checks: an array of at least two elements, every one an
    // object, element 1 with an integer count N from 0 to the array's size, and
    // elements 0 to N - 1 records with three integers (element 0 one too when N
    // is 0, which the select scene raises to 1).
    static bool isValid(const Json::Value& progress);
    // What makes a document unusable for the mode, or "" when nothing does
    // (checked against the level table when it lists the mode): not of the shape
    // above; a newest record that is neither a level of the table nor the
    // cleared mode's record after records all solved; or more records than the
    // mode has levels (and its cleared record). A file of older builds that left
    // the mode's last level solved as the newest record gets its cleared record.
    static std::string problem(Json::Value& progress, const Json::Value& levelTable, int mode);
    // The mode's file from the writable folder, checked as a whole: the integer
    // 0 when it is missing. A damaged file, or one larger than
    // FileSystem::kSavedFileLimit, is logged, kept aside and replaced by the
    // fresh one, which is returned.
    static Json::Value load(int mode);
    // Writes the mode's file in the writable folder; false when it failed.
    static bool save(const Json::Value& progress, int mode);
    // Appends an open record to a valid document and counts it.
    static void appendOpen(Json::Value& progress, int chapter, int level);
};
