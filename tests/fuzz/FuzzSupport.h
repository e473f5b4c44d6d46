#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

// Shared set-up of the fuzz targets: a private writable folder, since some
// readers under test touch real files (FUZZ_WRITABLE_DIR, which
// scripts/fuzz.sh keeps in memory and removes), and silent logs.
namespace fuzz_support {

inline void setUp() {
    engine::setLogQuiet(true);
    const char* base = std::getenv("FUZZ_WRITABLE_DIR");
    std::string folder = std::string(base && *base ? base : "/tmp") + "/flippath-fuzz-" + std::to_string(getpid()) + "/";
    engine::FileSystem::createDirectory(folder);
    engine::FileSystem::getInstance()->setWritablePath(folder);
}

// Stops with a report the fuzzer keeps, when a property fails.
inline void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz_support
