#pragma once

#include <string>
#include <vector>

namespace engine {

// A shared library opened the first time the game needs it instead of at the
// program's start: the sound and network libraries pull in dozens of others, and
// each one linked slows every launch, also the ones that never make a sound.
class LoadedLibrary {
public:
    // The names to try, in order (sonames: "libcurl.so.4").
    explicit LoadedLibrary(std::vector<std::string> names) : _names(std::move(names)) {}

    // Opens the first name that opens, once; false (logged once) when none does.
    bool open();
    // Points call at the library's function of that name; false (logged) when it has none.
    template <typename Function>
    bool bind(Function*& call, const char* name) {
        call = reinterpret_cast<Function*>(symbol(name));
        return call != nullptr;
    }

private:
    void* symbol(const char* name);

    std::vector<std::string> _names;
    void* _handle = nullptr;
    bool _tried = false;
};

}  // namespace engine
