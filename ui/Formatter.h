#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

// The printf-style formatter every screen uses to build names and texts
// ("level_%d_%d", "click_0%d.mp3"). Formats must be literals: each one is
// checked against its arguments when the game is compiled, so a format can
// never come from a file. Texts from data files that carry numbers or names
// go through fillText instead.
namespace formatter_detail {

enum class ArgKind { Integer, Floating, CString, Pointer, Unsupported };

struct ArgInfo {
    ArgKind kind;
    std::size_t size;
};

template <typename T>
consteval ArgInfo argInfo() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>) return {ArgKind::Integer, sizeof(int)};
    else if constexpr (std::is_integral_v<U>) return {ArgKind::Integer, sizeof(U)};
    else if constexpr (std::is_floating_point_v<U>) return {ArgKind::Floating, sizeof(U)};
    else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) return {ArgKind::CString, 0};
    else if constexpr (std::is_pointer_v<U> || std::is_null_pointer_v<U>) return {ArgKind::Pointer, 0};
    else return {ArgKind::Unsupported, 0};
}

// Not constexpr: reaching one of these while a format is checked stops the build
// with the function's name as the message.
void format_has_more_conversions_than_arguments();
void format_has_fewer_conversions_than_arguments();
void format_argument_does_not_match_its_conversion();
void format_conversion_is_not_supported();

consteval bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks a printf format against the argument list: count, and the kind and
// size of each argument. %n and unknown conversions are refused.
consteval void checkFormat(const char* format, const ArgInfo* args, std::size_t count) {
    std::size_t next = 0;
    auto take = [&]() -> ArgInfo {
        if (next >= count) format_has_more_conversions_than_arguments();
        return args[next++];
    };
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') ++p;
        if (*p == '*') {
            if (take().kind != ArgKind::Integer) format_argument_does_not_match_its_conversion();
            ++p;
        }
        while (isDigit(*p)) ++p;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                if (take().kind != ArgKind::Integer) format_argument_does_not_match_its_conversion();
                ++p;
            }
            while (isDigit(*p)) ++p;
        }
        std::size_t intSize = sizeof(int);
        bool longDouble = false;
        bool shortInt = false;
        if (*p == 'h') {
            shortInt = true;
            if (*++p == 'h') ++p;
        } else if (*p == 'l') {
            intSize = sizeof(long);
            if (*++p == 'l') {
                intSize = sizeof(long long);
                ++p;
            }
        } else if (*p == 'z') {
            intSize = sizeof(std::size_t), ++p;
        } else if (*p == 'j') {
            intSize = sizeof(long long), ++p;
        } else if (*p == 't') {
            intSize = sizeof(std::ptrdiff_t), ++p;
        } else if (*p == 'L') {
            longDouble = true, ++p;
        }
        switch (*p) {
            case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c': {
                ArgInfo arg = take();
                bool fits = intSize == sizeof(int) || shortInt ? arg.size <= sizeof(int) : arg.size == intSize;
                if (arg.kind != ArgKind::Integer || !fits || longDouble)
                    format_argument_does_not_match_its_conversion();
                break;
            }
            case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A': {
                ArgInfo arg = take();
                bool fits = longDouble ? arg.size == sizeof(long double) : arg.size <= sizeof(double);
                if (arg.kind != ArgKind::Floating || !fits) format_argument_does_not_match_its_conversion();
                break;
            }
            case 's':
                if (take().kind != ArgKind::CString) format_argument_does_not_match_its_conversion();
                break;
            case 'p': {
                ArgKind kind = take().kind;
                if (kind != ArgKind::Pointer && kind != ArgKind::CString)
                    format_argument_does_not_match_its_conversion();
                break;
            }
            default:
                format_conversion_is_not_supported();
        }
    }
    if (next != count) format_has_fewer_conversions_than_arguments();
}

// The expansion into a zeroed scratch buffer of kBufferSize bytes; longer output
// is cut off. Only reached through formatToString, whose format was checked.
std::string expand(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace formatter_detail

// A format literal checked against the argument types Args.
template <typename... Args>
class PrintfFormat {
public:
    template <std::size_t N>
    consteval PrintfFormat(const char (&text)[N]) : _text(text) {
        if constexpr (sizeof...(Args) == 0) {
            formatter_detail::checkFormat(text, nullptr, 0);
        } else {
            constexpr formatter_detail::ArgInfo infos[] = {formatter_detail::argInfo<Args>()...};
            formatter_detail::checkFormat(text, infos, sizeof...(Args));
        }
    }
    const char* text() const { return _text; }

private:
    const char* _text;
};

// The scratch buffer's size: output beyond its last byte but one is cut off.
inline constexpr std::size_t kFormatBufferSize = 102400;

// The printf-style expansion of a literal format with its arguments, at most
// kFormatBufferSize - 1 bytes; empty when the scratch buffer cannot be had.
template <typename... Args>
std::string formatToString(PrintfFormat<std::decay_t<std::type_identity_t<Args>>...> format, Args... args) {
    return formatter_detail::expand(format.text(), args...);
}

// One value for a placeholder of a data text: a number fills a "%d", a text a "%s".
class TextValue {
public:
    TextValue(long long number) : _shown(std::to_string(number)), _number(true) {}
    TextValue(std::string text) : _shown(std::move(text)), _number(false) {}
    TextValue(const char* text) : TextValue(std::string(text ? text : "")) {}
    const std::string& shown() const { return _shown; }
    bool isNumber() const { return _number; }

private:
    std::string _shown;
    bool _number;
};

// A text read from a data file with its "%d" and "%s" placeholders filled, in
// order, by the values, and "%%" shown as one percent sign, as the texts were
// written. The text is never used as a printf format: any other "%" stays as
// it is, and so does a placeholder whose kind differs from the next value's
// (that value waits for the next placeholder of its kind) or that comes after
// the last value; spare values are unused.
std::string fillText(const std::string& text, std::initializer_list<TextValue> values);
// fillText with numbers only.
std::string fillNumbers(const std::string& text, std::initializer_list<int> numbers);
