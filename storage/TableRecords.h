#pragma once

#include <functional>
#include <string>
#include <vector>

#include "storage/Csv.h"

// Walks the record rows (1 to the last) of a data table for its manager. A
// table without one of `columns` gives no records, a row too short for them is
// skipped, each with a log line: a bad table never ends the game.
void forEachRecord(const Csv& table, const std::string& file, const std::vector<std::string>& columns,
                   const std::function<void(const Row&)>& read);
