#pragma once

#include <string>

#include <json/value.h>

// A mode's progress file: a JSON array of level records {"bigLevel",
// "smallLevel", "status"} (status 1 open, 2 solved), in the order the levels
// were opened; element 1 also holds "succeedAllLevel", the number of records.
class ProgressFile {
public:
    // The file of a mode that has only its first level open.
    static Json::Value fresh();
    // True when the value has the shape above, so its readers can index it
    // without further checks: an array of at least two elements, element 1 an
    // object with an integer count N from 0 to the array's size, and elements 0
    // to max(N, 1) - 1 records with three integers.
    static bool isValid(const Json::Value& progress);
    // The progress file `name` from the writable folder: Json::Value(0) when it
    // is missing, or damaged (then logged and kept aside as "<name>.damaged").
    static Json::Value load(const std::string& name);
    // Writes the progress file `name` in the writable folder; false when it failed.
    static bool save(const Json::Value& progress, const std::string& name);
};
