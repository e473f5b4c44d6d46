/*
 * Checks the helpers that values from outside pass through: package names and links are accepted
 * or refused as a whole, while numbers and JSON members fall back to a default. Further tests
 * cover the conversion between UTF-8 and UTF-16 and the text a value gets in a Java dictionary.
 * The functions are called directly and share no state here, so the tests need no order.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/io/JsonReader.h"
#include "platform/JniUtils.h"
#include "platform/RemoteValues.h"
#include "platform/Utf16.h"

namespace {

using namespace platform;

TEST(RemoteValues, PackageNames) {
    // A name needs at least two parts joined by dots, each starting with a letter; digits and
    // underscores may follow.
    for (const char* good : {"com.tencent.mm", "com.tavix.flippath", "a.b", "org.x_1.Y2"})
        EXPECT_TRUE(isPackageName(good)) << good;
    for (const char* bad : {"", "com", "../x", "com..a", ".com.a", "com.a.", "com.1a", "com.a/b", "com.a b", "com.a;b",
                            "_com.a", "com.a\n", "com.例子"})
        EXPECT_FALSE(isPackageName(bad)) << bad;
}

TEST(RemoteValues, Links) {
    struct Case {
        const char* link;
        bool web, store, https;
    };
    const Case cases[] = {
        {"http://a.b/c", true, true, false},          {"https://a.b", true, true, true},
        {"market://details?id=a.b", false, true, false}, {"xhttp://a.b", false, false, false},
        {"javascript:http://", false, false, false},  {"file:///http", false, false, false},
        {"http://", false, false, false},             {"https://", false, false, false},
        {"HTTP://a.b", false, false, false},          {"", false, false, false},
        {" https://a.b", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isWebLink(c.link), c.web) << c.link;
        EXPECT_EQ(isStoreLink(c.link), c.store) << c.link;
        EXPECT_EQ(isHttpsLink(c.link), c.https) << c.link;
    }
}

TEST(RemoteValues, NumbersReadAsAtoiWouldButChecked) {
    // Reading stops at the first character that doesn't fit, so "3.9" gives 3. A number too large
    // for an int gives 0 and is not cut to INT_MAX.
    const std::pair<const char*, int> cases[] = {
        {"120", 120}, {"", 0},  {"abc", 0},          {"  12ab", 12},      {"-5", -5},
        {"+7", 7},    {"0", 0}, {"2147483647", INT_MAX}, {"99999999999", 0}, {"-", 0},
        {"3.9", 3},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parseInt(text), value) << text;
}

TEST(RemoteValues, WrongJsonTypesCountAsMissing) {
    const Json::Value root = *engine::readJson(R"({"s":"x","n":3,"b":true,"o":{},"a":[1],"z":null})", "test");
    EXPECT_EQ(memberText(root, "s", "d"), "x");
    EXPECT_EQ(memberText(root, "n", "d"), "3");
    EXPECT_EQ(memberText(root, "b", "d"), "true");
    EXPECT_EQ(memberText(root, "o", "d"), "d");
    EXPECT_EQ(memberText(root, "a", "d"), "d");
    EXPECT_EQ(memberText(root, "z", "d"), "d");
    EXPECT_EQ(memberText(root, "missing", "d"), "d");
    // Asking something other than an object for a member must give the default too, where
    // JsonCpp's own lookup would raise an error.
    EXPECT_EQ(memberText(Json::Value("text"), "s", "d"), "d");
    EXPECT_EQ(memberText(Json::Value(Json::arrayValue), "s", "d"), "d");
    EXPECT_TRUE(member(Json::Value(5), "s").isNull());
}

TEST(Utf16, RoundTripsAndReplacesWhatIsMalformed) {
    for (const char* text : {"", "plain", "中文 text", "😀🎉", "é𝄞"})
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text) << text;
    EXPECT_EQ(utf8ToUtf16("😀"), std::u16string(u"\xD83D\xDE00"));
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(utf8ToUtf16("a\xFF" "b"), std::u16string(u"a\uFFFDb"));
    // Each of the two stray bytes gets its own mark, while the overlong pair below gets one for
    // both.
    EXPECT_EQ(utf8ToUtf16("\xE4\xB8"), std::u16string(u"\uFFFD\uFFFD"));   // cut short
    EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), std::u16string(u"\uFFFD"));       // overlong
    EXPECT_EQ(utf8ToUtf16("\xED\xA0\x80"), std::u16string(u"\uFFFD"));   // a surrogate
    // The array has no closing zero, so its length is passed along.
    const char16_t lone[] = {u'a', char16_t(0xD800), u'b'};
    EXPECT_EQ(utf16ToUtf8(lone, 3), "a\xEF\xBF\xBD" "b");
}

TEST(JniUtils, DictionaryValuesAsJavaSeesThem) {
    Json::Value object(Json::objectValue);
    object["k"] = 1;
    EXPECT_EQ(JniUtils::dictionaryValueText("id"), "id");
    EXPECT_EQ(JniUtils::dictionaryValueText(-12), "-12");
    EXPECT_EQ(JniUtils::dictionaryValueText(object), "Dictionary");
    EXPECT_EQ(JniUtils::dictionaryValueText(Json::Value(Json::arrayValue)), "Array");
    EXPECT_EQ(JniUtils::dictionaryValueText(Json::Value()), "Unknown Object");
    EXPECT_EQ(JniUtils::dictionaryValueText(true), "Unknown Object");
}

}  // namespace
