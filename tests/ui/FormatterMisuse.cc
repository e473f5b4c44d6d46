// Compiled by the formatter_misuse tests, one case at a time: case 0 must
// compile, every other case must be refused by the compiler.
#include <string>

#include "ui/Formatter.h"

std::string misuse(const char* fromAFile, const std::string& text) {
#if FORMAT_CASE == 0
    (void)fromAFile;
    return formatToString("%s %d %.2f %p", text.c_str(), 1, 2.0, static_cast<const void*>(nullptr));
#elif FORMAT_CASE == 1
    (void)text;
    return formatToString(fromAFile, 1);
#elif FORMAT_CASE == 2
    (void)fromAFile;
    return formatToString("%d", text);
#elif FORMAT_CASE == 3
    (void)fromAFile, (void)text;
    return formatToString("%d %d", 1);
#elif FORMAT_CASE == 4
    (void)fromAFile, (void)text;
    return formatToString("%d", 1, 2);
#elif FORMAT_CASE == 5
    (void)fromAFile, (void)text;
    return formatToString("%s", 3);
#elif FORMAT_CASE == 6
    (void)fromAFile, (void)text;
    int written = 0;
    return formatToString("%n", &written);
#elif FORMAT_CASE == 7
    (void)fromAFile, (void)text;
    return formatToString("%d", 2.5);
#elif FORMAT_CASE == 8
    (void)fromAFile, (void)text;
    return formatToString("%d", 5L);
#endif
}
