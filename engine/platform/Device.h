#pragma once

#include <string>

namespace engine {

enum class Language { English, Chinese };

// What the engine knows of the device it runs on.
class Device {
public:
    // The device language: set explicitly, or read from the environment's locale.
    static Language getLanguage();
    static void setLanguage(Language language);
    // Goes back to reading the environment.
    static void clearLanguage();
    // Any locale whose code starts with "zh" is Chinese; everything else English.
    static Language languageFromLocale(const std::string& locale);
};

}  // namespace engine
