#include "engine/platform/LoadedLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace engine {

bool LoadedLibrary::open() {
    if (_tried) return _handle != nullptr;
    _tried = true;
    std::string why;
    for (const std::string& name : _names) {
        // Never closed: what it made (sounds, transfers) may live until the process ends.
        _handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (_handle) return true;
        if (const char* error = dlerror()) why += std::string(why.empty() ? "" : "; ") + error;
    }
    logError("LoadedLibrary: cannot open %s: %s", _names.empty() ? "(no name)" : _names.front().c_str(), why.c_str());
    return false;
}

void* LoadedLibrary::symbol(const char* name) {
    if (!open()) return nullptr;
    dlerror();
    void* address = dlsym(_handle, name);
    if (!address) logError("LoadedLibrary: %s has no %s", _names.front().c_str(), name);
    return address;
}

}  // namespace engine
