/*
 * Picks the game's language: an explicit choice held in an atomic wins, otherwise the
 * environment's locale decides, with English as the fallback.
 */
#include "engine/platform/Device.h"

#include <atomic>
#include <cstdlib>

namespace engine {
namespace {
// -1: from the environment; otherwise a Language.
std::atomic<int> g_language{-1};
}

Language Device::languageFromLocale(const std::string& locale) {
    // Searching backwards from position 0 tests only the start, so "zh_CN.UTF-8" matches.
    return locale.rfind("zh", 0) == 0 ? Language::Chinese : Language::English;
}

Language Device::getLanguage() {
    int set = g_language.load();
    if (set >= 0) return Language(set);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return languageFromLocale(value);
    }
    return Language::English;
}

void Device::setLanguage(Language language) { g_language = int(language); }
void Device::clearLanguage() { g_language = -1; }

}  // namespace engine
