/*
 * Checks that the table has data and the wanted columns, then hands its rows one by one to the
 * callback. A table that fails a check is logged and the callback is not called.
 */
#include "storage/TableRecords.h"

#include "engine/core/Log.h"

void forEachRecord(const Csv& table, const std::string& file, const std::vector<std::string>& columns,
                   const std::function<void(const Row&)>& read) {
    if (table.size() == 0) {
        engine::logWarning("%s is missing or empty", file.c_str());
        return;
    }
    if (!table.hasColumns(columns)) {
        std::string wanted;
        for (const std::string& column : columns) wanted += (wanted.empty() ? "" : ", ") + column;
        engine::logError("%s lacks one of the columns %s; no records read", file.c_str(), wanted.c_str());
        return;
    }
    for (size_t i = 1; i < table.size(); ++i) {
        // The try is inside the loop, so a thrown message costs one row; exceptions of other types
        // go on to the caller.
        try {
            read(table[i]);
        } catch (const char* what) {
            engine::logWarning("%s: row %zu skipped: %s", file.c_str(), i, what);
        }
    }
}
