#pragma once

#include <cstdint>
#include <string>

// Java strings are UTF-16; the game's are UTF-8. Converting through UTF-16
// (rather than JNI's modified UTF-8) keeps Chinese text and emoji intact.
namespace platform {

// Malformed UTF-8 becomes U+FFFD.
std::u16string utf8ToUtf16(const std::string& text);
// An unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(const char16_t* text, size_t length);
inline std::string utf16ToUtf8(const std::u16string& text) { return utf16ToUtf8(text.data(), text.size()); }

}  // namespace platform
