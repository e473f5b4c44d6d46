#pragma once

#include <string>

// The texts of the dialogs, from their per-language JSON files, and the link a
// share carries.
namespace dialog_text {

// A text member of a per-language JSON file, with "\n" written as two
// characters turned into line breaks; "" (logged) when the file or the member
// is missing or not text.
std::string fileText(const std::string& file, const std::string& member);
// Element `index` of the array `member` of such a file, read the same way (or
// that element's member `field`, when given); "" when the array is shorter.
std::string fileTextAt(const std::string& file, const std::string& member, int index, const char* field = nullptr);

// The link a share carries: the game's web page on a Chinese device, its
// store page on any other.
std::string shareLink();

}  // namespace dialog_text
