/*
 * Feeds CSV text to Csv::parse and compares the rows, the header and the error text that come out.
 * Rows end with CR LF, quoted cells may hold commas and line ends, and a syntax error stops
 * parsing but keeps the rows finished before it. Further tests look cells up by the column names
 * of row 0, check the texts thrown for missing rows and cells, and cover StringUtil's replacement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/Csv.h"
#include "storage/StringUtil.h"

namespace {

using Cells = std::vector<std::vector<std::string>>;

const std::string kEmptyLine = "语法错误：有空行";
const std::string kBadQuote = "语法错误： 转义字符 \" 不能完成转义 或 引号字段结尾引号没有紧贴字段分隔符";
const std::string kLoneCR = "语法错误： 行分隔用了回车 \\r。但未使用回车换行 \\r\\n ";
const std::string kOpenQuote = "语法错误： 引号字段未闭合";

// Copies the bare cell texts out, so that a whole table can be compared in one EXPECT_EQ without
// the column names stored in each row.
Cells cellsOf(const Csv& table) {
    Cells cells;
    for (const Row& row : table.rows) cells.push_back(row.values);
    return cells;
}

struct GrammarCase {
    const char* name;
    std::string text;
    Cells rows;
    std::string error;
};

TEST(Csv, ParsesTheGrammar) {
    // The error cases start with a good row h, and the expected rows hold just that one: the row
    // in which the error is found is dropped, as are the rows after it. A lone CR as the last byte
    // also drops its row, yet reports no error.
    const GrammarCase cases[] = {
        {"quoted cell with doubled quotes", "a,\"b \"\"c\"\"\",d\r\n", {{"a", "b \"c\"", "d"}}, ""},
        {"LF inside an unquoted cell is data", "a,b\nc\r\n", {{"a", "b\nc"}}, ""},
        {"last line without CR LF", "h\r\nx,y", {{"h"}, {"x", "y"}}, ""},
        {"a lone CR at the end loses the row", "h\r\nx,y\r", {{"h"}}, ""},
        {"trailing comma gives an empty cell", "a,\r\n", {{"a", ""}}, ""},
        {"a lone comma gives two empty cells", ",\r\n", {{"", ""}}, ""},
        {"empty cells in a row", ",,x,\r\n", {{"", "", "x", ""}}, ""},
        {"quoted commas and line ends are data", "\"a,b\r\nc\",d\r\n", {{"a,b\r\nc", "d"}}, ""},
        {"quote after a comma opens a quoted cell", "a,\"\"\r\n", {{"a", ""}}, ""},
        {"a quote inside an unquoted cell is data", "a\"b\r\n", {{"a\"b"}}, ""},
        {"quoted cell at the very end", "\"x\"", {{"x"}}, ""},
        {"empty text", "", {}, ""},
        {"UTF-8 passes through", "名,值\r\n你好,世界\r\n", {{"名", "值"}, {"你好", "世界"}}, ""},
        {"an empty line", "h\r\n\r\nx\r\n", {{"h"}}, kEmptyLine},
        {"a blank LF line", "h\r\n\nx\r\n", {{"h"}}, kEmptyLine},
        {"a letter after a closing quote", "h\r\n\"a\"b,c\r\n", {{"h"}}, kBadQuote},
        {"a CR without LF", "h\r\na\rb\r\n", {{"h"}}, kLoneCR},
        {"an open quoted cell", "h\r\n\"abc", {{"h"}}, kOpenQuote},
    };
    for (const GrammarCase& c : cases) {
        SCOPED_TRACE(c.name);
        Csv table;
        table.parse(c.text);
        EXPECT_EQ(cellsOf(table), c.rows);
        EXPECT_EQ(table.error, c.error);
        // The table keeps the full input, even when parsing stopped early.
        EXPECT_EQ(table.text, c.text);
    }
}

TEST(Csv, ErrorTextsHaveTheirExactLengths) {
    // Sizes are in UTF-8 bytes, three for each Chinese character or full-width mark. kLoneCR has
    // 21 of those and 10 ASCII characters: 21 * 3 + 10 = 73. An edit that swaps a full-width mark
    // for an ASCII one changes the sum.
    EXPECT_EQ(kBadQuote.size(), 105u);
    EXPECT_EQ(kLoneCR.size(), 73u);
}

TEST(Csv, HeaderIsSetUnlessParsingStoppedBeforeTheLastByte) {
    Csv early;
    // The third line is empty, so parsing stops with TID_B still unread. Both earlier rows are
    // kept, but neither the table nor its rows get column names, so a caller can't look up by name
    // here.
    early.parse("id,text\r\nTID_A,x\r\n\r\nTID_B,y\r\n");
    EXPECT_EQ(early.error, kEmptyLine);
    EXPECT_EQ(early.size(), 2u);
    EXPECT_TRUE(early.header.empty());
    EXPECT_TRUE(early[1].names.empty());

    Csv atLastByte;  // the stray LF is the text's last byte
    atLastByte.parse("id,text\r\nTID_A,x\r\n\n");
    EXPECT_EQ(atLastByte.error, kEmptyLine);
    EXPECT_EQ(atLastByte.header, (std::vector<std::string>{"id", "text"}));
    EXPECT_EQ(atLastByte[1]["text"], "x");

    Csv unclosed;  // an open quote at the end still lets the header be set
    unclosed.parse("id,text\r\nTID_A,\"x");
    EXPECT_EQ(unclosed.error, kOpenQuote);
    EXPECT_EQ(unclosed.header, (std::vector<std::string>{"id", "text"}));
}

TEST(Csv, ParsingAgainStartsAfresh) {
    Csv table;
    // This first text ends in an empty line, so it leaves an error and two rows behind. The second
    // parse must clear both, and the old names a and b too.
    table.parse("a,b\r\n1,2\r\n\r\n");
    table.parse("c\r\n3\r\n");
    EXPECT_TRUE(table.error.empty());
    EXPECT_EQ(cellsOf(table), (Cells{{"c"}, {"3"}}));
    EXPECT_EQ(table[1]["c"], "3");
}

TEST(Csv, LooksCellsUpByColumnName) {
    Csv table;
    table.parse("TID,CN,EN,CN\r\nTID_A,甲,A,second\r\nTID_B,乙\r\n");
    EXPECT_EQ(table[0]["TID"], "TID");  // the header row answers with its own names
    EXPECT_EQ(table[1]["CN"], "甲");    // the first column of a repeated name
    EXPECT_EQ(table[1]["EN"], "A");
    // The lookup returns a reference into the row, so assigning through it changes the table.
    table[1]["EN"] = "changed";
    EXPECT_EQ(table[1]["EN"], "changed");
}

TEST(Csv, MissingRowsAndCellsThrowTheirTexts) {
    Csv table;
    table.parse("TID,CN,EN\r\nTID_B,乙\r\n");
    // The table throws plain string literals, so the handler catches const char*. An exception of
    // another type would pass through and fail the test.
    auto thrown = [](auto lookup) {
        try {
            lookup();
        } catch (const char* what) {
            return std::string(what);
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(thrown([&] { table[2]; }), "can't return this row (doesn't exist)");
    // EN is a known column, but row 1 has only two cells, so index 2 is past its end. XX is in no
    // header, and it throws the same text.
    EXPECT_EQ(thrown([&] { table[1]["EN"]; }), "can't return this value (doesn't exist)");
    EXPECT_EQ(thrown([&] { table[1]["XX"]; }), "can't return this value (doesn't exist)");
    EXPECT_EQ(thrown([] { Csv().operator[](0); }), "can't return this row (doesn't exist)");
}

TEST(Csv, AByteOrderMarkStaysInTheFirstName) {
    Csv table;
    table.parse("\xEF\xBB\xBFTID,EN\r\nTID_A,a\r\n");
    EXPECT_EQ(table.header[0], "\xEF\xBB\xBFTID");
    EXPECT_FALSE(table.hasColumns({"TID"}));
    EXPECT_TRUE(table.hasColumns({"EN"}));
}

TEST(StringUtil, ReplacesEveryOccurrenceWithoutRescanning) {
    struct Case {
        std::string text, from, to, expected;
    };
    // Text and pattern hold a backslash and the letter n as two characters. An empty pattern must
    // change nothing, although std::string::find would report a match for it at any position.
    const Case cases[] = {
        {"a\\nb", "\\n", "\n", "a\nb"},
        {"\\n\\n", "\\n", "\n", "\n\n"},
        {"aaa", "a", "aa", "aaaaaa"},  // the inserted text is not searched again
        {"abc", "", "x", "abc"},
        {"abc", "d", "x", "abc"},
        {"xabx", "x", "", "ab"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        StringUtil::stringReplace(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

}  // namespace
