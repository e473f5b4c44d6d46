/*
 * Splits CSV text into rows with a state machine that looks at one byte at a time, then copies the
 * header names into each row so that cells can be found by column. The unfinished cell, the
 * unfinished row and the state are all that is carried from byte to byte. Failed look-ups throw
 * plain C strings, so a handler must catch const char*.
 */
#include "storage/Csv.h"

#include <algorithm>

namespace {

constexpr const char* kNoRow = "can't return this row (doesn't exist)";
constexpr const char* kNoValue = "can't return this value (doesn't exist)";

constexpr const char* kEmptyLine = "语法错误：有空行";
constexpr const char* kBadQuote =
    "语法错误： 转义字符 \" 不能完成转义 或 引号字段结尾引号没有紧贴字段分隔符";
constexpr const char* kLoneCR = "语法错误： 行分隔用了回车 \\r。但未使用回车换行 \\r\\n ";
constexpr const char* kOpenQuote = "语法错误： 引号字段未闭合";

enum State { RowStart, Unquoted, Quoted, AfterComma, QuoteInQuoted, AfterCR, Failed };

}  // namespace

const std::string* Row::find(const std::string& name) const {
    // When two columns share a name, the first one is found.
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return nullptr;
    size_t column = size_t(it - names.begin());
    // With three header names and a row of two cells, the third column has index 2 and yields
    // null.
    return column < values.size() ? &values[column] : nullptr;
}

std::string& Row::operator[](const std::string& name) {
    const std::string* cell = find(name);
    if (!cell) throw kNoValue;
    // The cell belongs to this non-const row, so the const that find added may be cast away.
    return const_cast<std::string&>(*cell);
}

const std::string& Row::operator[](const std::string& name) const {
    const std::string* cell = find(name);
    if (!cell) throw kNoValue;
    return *cell;
}

Row& Csv::operator[](size_t index) {
    if (index >= rows.size()) throw kNoRow;
    return rows[index];
}

const Row& Csv::operator[](size_t index) const {
    if (index >= rows.size()) throw kNoRow;
    return rows[index];
}

bool Csv::hasColumns(const std::vector<std::string>& names) const {
    // An empty list of names passes, and before setHeader has run any other list fails.
    return std::all_of(names.begin(), names.end(), [this](const std::string& name) {
        return std::find(header.begin(), header.end(), name) != header.end();
    });
}

void Csv::setHeader() {
    header.clear();
    if (rows.empty()) return;
    header = rows[0].values;
    // Row 0 gets the names too, so looking up a column in it returns the column's own name.
    for (Row& row : rows) row.names = header;
}

void Csv::parse(const std::string& source) {
    rows.clear();
    header.clear();
    error.clear();
    text = source;

    std::string cell;
    Row row;
    auto pushCell = [&] { row.values.push_back(cell); };
    // The moved-from row is replaced by a new one, and the cell is emptied because a cell ended by
    // CR is not cleared when pushed.
    auto endRow = [&] {
        rows.push_back(std::move(row));
        row = Row();
        cell.clear();
    };
    auto fail = [&](const char* message) {
        error = message;
        return Failed;
    };

    State state = RowStart;
    bool stoppedEarly = false;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        switch (state) {
            case RowStart:
                // Any line end here means a blank line. A final CR LF also leads to this state,
                // but no byte follows to fail on.
                if (c == '\r' || c == '\n') state = fail(kEmptyLine);
                else if (c == '"') state = Quoted;
                else if (c == ',') { cell.clear(); pushCell(); state = AfterComma; }
                else { cell += c; state = Unquoted; }
                break;
            case Unquoted:
                // A row ends at CR alone: an LF or a quote inside an unquoted cell is kept as
                // data.
                if (c == '\r') { pushCell(); state = AfterCR; }
                else if (c == ',') { pushCell(); cell.clear(); state = AfterComma; }
                else cell += c;
                break;
            case Quoted:
                if (c == '"') state = QuoteInQuoted;
                else cell += c;
                break;
            case AfterComma:
                if (c == '\r') { cell.clear(); pushCell(); state = AfterCR; }
                else if (c == '"') { cell.clear(); state = Quoted; }
                else if (c == ',') { cell.clear(); pushCell(); }
                else { cell += c; state = Unquoted; }
                break;
            case QuoteInQuoted:
                // A doubled quote stands for one, so "a""b" in quotes reads as a"b.
                if (c == '"') { cell += '"'; state = Quoted; }
                else if (c == ',') { pushCell(); cell.clear(); state = AfterComma; }
                else if (c == '\r') { pushCell(); state = AfterCR; }
                else state = fail(kBadQuote);
                break;
            case AfterCR:
                if (c == '\n') { endRow(); state = RowStart; }
                else state = fail(kLoneCR);
                break;
            case Failed:
                break;
        }
        if (state == Failed) {
            // If the failing byte is the last one, this stays false and the completed rows still
            // get their header.
            stoppedEarly = i + 1 < n;
            break;
        }
    }

    // Text may end without CR LF: "a,b" finishes in Unquoted with two cells, and "a," in
    // AfterComma with an empty second cell.
    switch (state) {
        case Unquoted:
        case QuoteInQuoted: pushCell(); endRow(); break;
        case AfterComma: cell.clear(); pushCell(); endRow(); break;
        case Quoted: error = kOpenQuote; break;  // the open row is dropped
        case RowStart:  // ended with CR LF, or empty
        case AfterCR:   // a lone CR at the end loses that row
        case Failed: break;
    }
    if (!stoppedEarly) setHeader();
}
