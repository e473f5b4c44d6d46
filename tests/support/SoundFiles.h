#pragma once

#include <string>

namespace testing_support {

// Writes a mono 16-bit WAV of silence at 22050 Hz, `samples` long; SDL_mixer
// plays it as an effect or as music.
void writeSilentWav(const std::string& path, int samples);

}  // namespace testing_support
