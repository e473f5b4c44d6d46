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

std::string fillNumbers(const std::string& text, std::initializer_list<int> numbers) {
    std::string out;
    out.reserve(text.size() + 8 * numbers.size());
    const int* next = numbers.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        char following = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '%' && following == '%') {
            // The texts were written for printf, where "%%" shows one percent sign.
            out += '%';
            ++i;
        } else if (text[i] == '%' && following == 'd' && next != numbers.end()) {
            out += std::to_string(*next++);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
