#pragma once

#include <string>

class StringUtil {
public:
    // Replaces every `from` in `text` by `to`, in place, resuming behind each
    // inserted text so it is never searched again. An empty `from` does nothing.
    static void stringReplace(std::string& text, const std::string& from, const std::string& to);
};
