#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

namespace storage_test {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const std::string& text);
std::string textOf(const Bytes& data);
void writeFile(const std::string& path, const Bytes& data);
void writeFile(const std::string& path, const std::string& data);
// The whole file; empty when it cannot be read.
Bytes readFile(const std::string& path);
bool fileExists(const std::string& path);

// OpenSSL's DES in ECB mode: the independent oracle for ours.
Bytes opensslEcb(const Bytes& data, const std::string& key, bool encrypt);
// What the game writes for `text`: zero-filled to whole blocks, enciphered by OpenSSL.
Bytes opensslFileOf(const std::string& text, const std::string& key = GAME_DATA_FILE_KEY);

// A clean engine whose log lines are collected.
class StorageTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The writable folder followed by the name.
    std::string writable(const std::string& name) const;
    // The names of the temporary files saves left in the writable folder.
    std::vector<std::string> tempFiles() const;
    // How many collected lines hold `part`.
    int logged(const std::string& part) const;

    std::vector<std::string> logs;
};

}  // namespace storage_test
