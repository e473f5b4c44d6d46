#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One row of a table: its cells, read by the column names of the header row.
class Row {
public:
    // The cell under the first column named `name`. Throws the C string
    // "can't return this value (doesn't exist)" when the header has no such
    // column or the row is too short to reach it.
    std::string& operator[](const std::string& name);
    const std::string& operator[](const std::string& name) const;
    size_t size() const { return values.size(); }

    std::vector<std::string> names;   // a copy of the header
    std::vector<std::string> values;  // the cells in order

private:
    const std::string* find(const std::string& name) const;
};

// A CSV table: rows of cells split by commas, rows ended by CR LF, cells
// optionally quoted with doubled quotes inside. Byte-oriented, so UTF-8 passes
// through. Row 0 is the header and stays among the rows.
class Csv {
public:
    // Parses `text` afresh. On a grammar error the rows completed before it are
    // kept and `error` holds the message; the header is set unless parsing
    // stopped before the text's last byte.
    void parse(const std::string& text);
    // The header is row 0's cells, copied into every row's names.
    void setHeader();

    // The row at `index` (0 = the header). Throws the C string
    // "can't return this row (doesn't exist)" past the last row.
    Row& operator[](size_t index);
    const Row& operator[](size_t index) const;
    size_t size() const { return rows.size(); }
    // True when the header names every one of `names`.
    bool hasColumns(const std::vector<std::string>& names) const;

    std::vector<Row> rows;
    std::vector<std::string> header;
    std::string error;
    std::string text;
};
