/*
 * Expands compile-time checked printf formats and fills placeholders in data texts, by two
 * separate routes. expand hands its format to vsnprintf, while fill reads its text character by
 * character and copies in ready-made strings, so data texts do not reach vsnprintf.
 */
#include "ui/Formatter.h"

#include <cstdarg>
#include <cstdio>
#include <new>
#include <vector>

#include "engine/core/Log.h"

namespace formatter_detail {

void format_has_more_conversions_than_arguments() {}
void format_has_fewer_conversions_than_arguments() {}
void format_argument_does_not_match_its_conversion() {}
void format_conversion_is_not_supported() {}

std::string expand(const char* format, ...) {
    std::vector<char> buffer;
    try {
        buffer.assign(kFormatBufferSize, '\0');
    } catch (const std::bad_alloc&) {
        engine::logError("formatToString: no memory for the scratch buffer");
        return "";
    }
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    return std::string(buffer.data());
}

}  // namespace formatter_detail

namespace {

// One pass from left to right: inserted values go straight to the output, so a "%d" inside a value
// is not filled in turn. With "%s: %d/%d" and the numbers 3 and 5, "%s" stays because the next
// value is a number, and the result is "%s: 3/5".
std::string fill(const std::string& text, const TextValue* next, const TextValue* end) {
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        char following = i + 1 < text.size() ? text[i + 1] : '\0';
        bool placeholder = text[i] == '%' && (following == 'd' || following == 's');
        if (text[i] == '%' && following == '%') {
            // The texts were written for printf, where "%%" shows one percent sign.
            out += '%';
            ++i;
        } else if (placeholder && next != end && next->isNumber() == (following == 'd')) {
            out += next->shown();
            ++next;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string fillText(const std::string& text, std::initializer_list<TextValue> values) {
    return fill(text, values.begin(), values.end());
}

std::string fillNumbers(const std::string& text, std::initializer_list<int> numbers) {
    std::vector<TextValue> values(numbers.begin(), numbers.end());
    return fill(text, values.data(), values.data() + values.size());
}
