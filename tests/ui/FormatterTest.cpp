/*
 * Pins down two ways of building text. formatToString expands printf-style formats written in the
 * code into a buffer of fixed size, while fillNumbers and fillText replace placeholders in texts
 * that come with the data. Each test compares whole results, so a stray or missing character fails
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/Formatter.h"

namespace {

TEST(FormatterTest, ExpandsLiteralFormats) {
    EXPECT_EQ(formatToString("level_%d_%d", 2, 5), "level_2_5");
    EXPECT_EQ(formatToString("click_0%d.mp3", 3), "click_03.mp3");
    EXPECT_EQ(formatToString("%s-%02d", "chapter", 7), "chapter-07");
    // 12.25 is exact in binary, so one decimal is a tie, and it goes to the even digit: 12.2, not
    // 12.3.
    EXPECT_EQ(formatToString("%.1f%%", 12.25), "12.2%");
    EXPECT_EQ(formatToString("%ld/%zu", 9L, size_t{4}), "9/4");
    EXPECT_EQ(formatToString("no arguments"), "no arguments");
}

TEST(FormatterTest, CutsOffWhatDoesNotFitTheScratchBuffer) {
    std::string longText(kFormatBufferSize + 50, 'x');
    std::string out = formatToString("%s!", longText.c_str());
    // The terminating zero takes one place of the buffer, so the "!" and the last 51 of the x's
    // are lost.
    EXPECT_EQ(out.size(), kFormatBufferSize - 1);
    EXPECT_EQ(out, longText.substr(0, kFormatBufferSize - 1));
}

// Texts from data files are filled, never used as formats.
TEST(FormatterTest, FillsTheNumberPlaceholdersOfDataTexts) {
    struct Case {
        const char* text;
        std::initializer_list<int> numbers;
        const char* filled;
    };
    // Placeholders without a number stay as written, numbers without a placeholder are dropped,
    // and "%%" becomes one percent sign without using up a number.
    const Case cases[] = {
        {"%d-%d", {3, 12}, "3-12"},
        {"第%d章", {4}, "第4章"},
        {"%d of %d", {1}, "1 of %d"},
        {"%d", {1, 2}, "1"},
        {"100% sure %s %n %x", {7}, "100% sure %s %n %x"},
        {"%%d %d%%", {5}, "%d 5%"},
        {"", {1}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(fillNumbers(c.text, c.numbers), c.filled) << c.text;
}

// Numbers fill "%d" and texts "%s", each in its own order; a text is shown as it is.
TEST(FormatterTest, FillsNumbersAndTextsIntoTheirOwnPlaceholders) {
    struct Case {
        const char* text;
        std::initializer_list<TextValue> values;
        const char* filled;
    };
    // 5000000000 needs more than 32 bits, so numbers must not pass through an int.
    const Case cases[] = {
        {"My best: #%d, %s", {5000000000LL, "1200 points"}, "My best: #5000000000, 1200 points"},
        {"第%d名，%s", {-3, "%s%n%d"}, "第-3名，%s%n%d"},
        {"%s before %d", {7, "name"}, "%s before 7"},
        {"%d and %s", {"name"}, "%d and name"},
        {"%s%%", {std::string("full")}, "full%"},
    };
    for (const Case& c : cases) EXPECT_EQ(fillText(c.text, c.values), c.filled) << c.text;
}

}  // namespace
