#include "tests/storage/StorageFixture.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/io/FileSystem.h"

namespace storage_test {

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string textOf(const Bytes& data) { return std::string(data.begin(), data.end()); }

void writeFile(const std::string& path, const Bytes& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

void writeFile(const std::string& path, const std::string& data) { writeFile(path, bytesOf(data)); }

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The key must hold at least 8 bytes, of which the first 8 are used. A tail shorter than a block
// stays zero in the result: 13 bytes give one enciphered block and five zeros.
Bytes opensslEcb(const Bytes& data, const std::string& key, bool encrypt) {
    DES_cblock keyBlock;
    std::memcpy(keyBlock, key.data(), 8);
    DES_key_schedule schedule;
    DES_set_key_unchecked(&keyBlock, &schedule);
    Bytes out(data.size());
    for (size_t at = 0; at + 8 <= data.size(); at += 8) {
        DES_cblock in, result;
        std::memcpy(in, data.data() + at, 8);
        DES_ecb_encrypt(&in, &result, &schedule, encrypt ? DES_ENCRYPT : DES_DECRYPT);
        std::memcpy(out.data() + at, result, 8);
    }
    return out;
}

Bytes opensslFileOf(const std::string& text, const std::string& key) {
    Bytes padded = bytesOf(text);
    // Rounds up to whole blocks: 14 bytes become (14 + 7) / 8 * 8 = 16, while 16 stay 16.
    padded.resize((padded.size() + 7) / 8 * 8, 0);
    return opensslEcb(padded, key, true);
}

void StorageTest::SetUp() {
    EngineTest::SetUp();
    engine::setLogQuiet(true);
    // The sink captures this fixture, so TearDown must remove it before the object goes away.
    engine::setLogSink([this](engine::LogLevel, const std::string& line) { logs.push_back(line); });
}

void StorageTest::TearDown() {
    engine::setLogSink(nullptr);
    engine::setLogQuiet(false);
    EngineTest::TearDown();
}

std::string StorageTest::writable(const std::string& name) const {
    return engine::FileSystem::getInstance()->getWritablePath() + name;
}

std::vector<std::string> StorageTest::tempFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(writable(""))) {
        const std::string name = entry.path().filename();
        if (engine::FileSystem::isTempFileName(name)) names.push_back(name);
    }
    return names;
}

int StorageTest::logged(const std::string& part) const {
    int n = 0;
    // Adds 0 or 1 for a line, however often the part occurs in it.
    for (const std::string& line : logs) n += line.find(part) != std::string::npos;
    return n;
}

}  // namespace storage_test
