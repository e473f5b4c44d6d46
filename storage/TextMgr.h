#pragma once

#include <map>
#include <string>

#include "storage/Csv.h"

// The game's texts by id ("TID_..."), from "texts.csv" in the device language.
class TextMgr {
public:
    static constexpr const char* kFileName = "texts.csv";

    static TextMgr* getInstance();
    // The text of an id, "" when unknown.
    static std::string VALUE(const std::string& id);

    // Reads a table of "TID", "CN" and "EN"; the first row of an id wins.
    explicit TextMgr(const Csv& table);
    // The text with each backslash-n turned into a line break; "" when unknown.
    std::string getValue(const std::string& id) const;

private:
    std::map<std::string, std::string> _texts;
};
