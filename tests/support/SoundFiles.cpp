#include "tests/support/SoundFiles.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/io/FileSystem.h"

namespace testing_support {

void writeSilentWav(const std::string& path, int samples) {
    std::vector<uint8_t> wav(44 + size_t(samples) * 2, 0);
    auto put = [&](size_t at, uint32_t value, size_t bytes) { std::memcpy(&wav[at], &value, bytes); };
    std::memcpy(&wav[0], "RIFF", 4);
    put(4, uint32_t(wav.size() - 8), 4);
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    put(16, 16, 4);     // format chunk size
    put(20, 1, 2);      // PCM
    put(22, 1, 2);      // mono
    put(24, 22050, 4);  // samples a second
    put(28, 44100, 4);  // bytes a second
    put(32, 2, 2);      // bytes a sample
    put(34, 16, 2);     // bits a sample
    std::memcpy(&wav[36], "data", 4);
    put(40, uint32_t(samples * 2), 4);
    engine::FileSystem::writeDataToFile(wav, path);
}

}  // namespace testing_support
