#pragma once

#include <string>

#include <json/value.h>

// "levelNumber.json", the chapters and levels of every mode: an object with an
// array "game<mode>" per mode, [chapters C, levels of chapter 1, ..., levels of
// chapter C]. A resource, found through the search paths.
namespace level_table {

// The table; the integer 0 when it is missing or damaged (logged).
Json::Value load(const std::string& name = "levelNumber.json");
// The chapters the table gives the mode; 0 when it does not list the mode.
int chapterCount(const Json::Value& table, int mode);
// The levels of a chapter of the mode; 0 when the table does not list them.
int levelCount(const Json::Value& table, int mode, int chapter);
// Whether the table holds that level of the mode.
bool hasLevel(const Json::Value& table, int mode, int chapter, int level);

}  // namespace level_table
