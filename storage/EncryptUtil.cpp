#include "storage/EncryptUtil.h"

#include <cerrno>
#include <cstring>

#include <json/writer.h>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/JsonReader.h"
#include "storage/DES.h"

#ifndef GAME_DATA_FILE_KEY
#error "GAME_DATA_FILE_KEY must be set by the build"
#endif

namespace {

constexpr char kDataFileKey[] = GAME_DATA_FILE_KEY;
// The literal's closing zero makes the array one byte longer than the key.
static_assert(sizeof(kDataFileKey) == DES::kBlockSize + 1, "the data-file key is 8 bytes");

const uint8_t* keyBytes() { return reinterpret_cast<const uint8_t*>(kDataFileKey); }

// The whole file at a full path, within the limit; logged when it cannot be read.
engine::FileSystem::ReadResult readWholeFile(const std::string& fullPath, size_t limit, EncryptUtil::Bytes& data) {
    engine::FileSystem::ReadResult result = engine::FileSystem::readFile(fullPath, limit, data);
    if (result == engine::FileSystem::ReadResult::Failed)
        engine::logError("EncryptUtil: cannot read %s: %s", fullPath.c_str(), std::strerror(errno));
    return result;
}

}  // namespace

// The length of the text is not recorded. textBeforeZero later takes the first zero as the end, so
// the text must contain no zero byte.
EncryptUtil::Bytes EncryptUtil::encipher(const std::string& text) {
    // The last partial block is filled up with zero bytes.
    Bytes plain((text.size() + DES::kBlockSize - 1) / DES::kBlockSize * DES::kBlockSize, 0);
    // 13 bytes of text are rounded up to 16, leaving three zeros, while 16 bytes get no filling.
    // The test avoids passing memcpy the null pointer that an empty vector may return.
    if (!text.empty()) std::memcpy(plain.data(), text.data(), text.size());
    Bytes out(plain.size());
    DES::endesBlocks(plain.data(), plain.size(), keyBytes(), out.data());
    return out;
}

EncryptUtil::Bytes EncryptUtil::decipher(const Bytes& blocks) {
    // Rounds down to whole blocks, so 20 bytes yield 16; decipherFile turns such lengths away
    // beforehand.
    Bytes out(blocks.size() / DES::kBlockSize * DES::kBlockSize);
    DES::undesBlocks(blocks.data(), out.size(), keyBytes(), out.data());
    return out;
}

std::optional<EncryptUtil::Bytes> EncryptUtil::decipherFile(const Bytes& file) {
    // encipher produces whole blocks, so any other length cannot be its complete output.
    if (file.empty() || file.size() % DES::kBlockSize != 0) return std::nullopt;
    return decipher(file);
}

std::string EncryptUtil::textBeforeZero(const Bytes& data) {
    if (data.empty()) return "";
    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data.data(), 0, data.size()));
    // No zero is found when the text filled its last block exactly; then all of the data is text.
    size_t length = zero ? size_t(zero - data.data()) : data.size();
    return std::string(reinterpret_cast<const char*>(data.data()), length);
}

std::optional<EncryptUtil::Bytes> EncryptUtil::getFileData(const std::string& path, bool encrypted) {
    std::string fullPath = engine::FileSystem::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) return std::nullopt;
    Bytes data;
    if (readWholeFile(fullPath, engine::FileSystem::kAnySize, data) != engine::FileSystem::ReadResult::Read)
        return std::nullopt;
    if (!encrypted) return data;
    return decipherFile(data);
}

// The game's files have always been written by jsoncpp's compact writer; its
// output is the file format, so it stays.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

std::string EncryptUtil::jsonText(const Json::Value& value) {
    // The writer ends its text with a newline, so the text is not empty even for a null value and
    // writeJsonFile does not reach writeToFile's empty case.
    Json::FastWriter writer;
    return writer.write(value);
}

#pragma GCC diagnostic pop

EncryptUtil::JsonFile EncryptUtil::readJsonData(const Bytes& data, const std::string& what) {
    JsonFile result;
    std::optional<Json::Value> value = engine::readJson(textBeforeZero(data), what);
    result.state = value ? FileState::Parsed : FileState::Unparsable;
    if (value) result.value = std::move(*value);
    return result;
}

EncryptUtil::JsonFile EncryptUtil::readJsonFile(const std::string& path, bool encrypted, size_t limit) {
    JsonFile result;
    const std::string fullPath = engine::FileSystem::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) return result;
    Bytes data;
    switch (readWholeFile(fullPath, limit, data)) {
        case engine::FileSystem::ReadResult::Read: break;
        case engine::FileSystem::ReadResult::Missing:
        case engine::FileSystem::ReadResult::NotAFile: return result;  // gone or replaced since
        case engine::FileSystem::ReadResult::TooLarge: result.state = FileState::TooLarge; return result;
        case engine::FileSystem::ReadResult::Failed: result.state = FileState::Unreadable; return result;
    }
    std::optional<Bytes> text = encrypted ? decipherFile(data) : std::optional<Bytes>(std::move(data));
    if (!text) {
        result.state = FileState::Unreadable;
        return result;
    }
    return readJsonData(*text, path);
}

Json::Value EncryptUtil::loadJsonResource(const std::string& name) {
    const std::string path = engine::FileSystem::getInstance()->fullPathForFilename(name);
    return path.empty() ? Json::Value(0) : loadJsonFile(path, false);
}

Json::Value EncryptUtil::loadJsonFile(const std::string& path, bool encrypted) {
    JsonFile file = readJsonFile(path, encrypted);
    switch (file.state) {
        case FileState::Missing: return Json::Value(0);
        case FileState::Unreadable:
        case FileState::TooLarge:
            engine::logWarning("EncryptUtil: %s holds no readable data", path.c_str());
            return Json::Value(0);
        case FileState::Unparsable:  // the reader said why
        case FileState::Parsed: break;
    }
    return file.value;
}

std::string EncryptUtil::writablePath(const std::string& name) {
    return engine::FileSystem::getInstance()->getWritablePath() + name;
}

Json::Value EncryptUtil::loadJsonFileFromWritablePath(const std::string& name, bool encrypted) {
    return loadJsonFile(writablePath(name), encrypted);
}

bool EncryptUtil::writeToFile(const std::string& text, const std::string& path, bool encrypted) {
    if (!encrypted) return engine::FileSystem::writeStringToFile(text, path);
    if (text.empty()) {
        // Nothing to encipher: the file is left empty and the caller told so.
        engine::FileSystem::writeDataToFile({}, path);
        return false;
    }
    return engine::FileSystem::writeDataToFile(encipher(text), path);
}

bool EncryptUtil::writeJsonFile(const Json::Value& value, const std::string& path, bool encrypted) {
    return writeToFile(jsonText(value), path, encrypted);
}

bool EncryptUtil::writeJsonFileToWritablePath(const Json::Value& value, const std::string& name, bool encrypted) {
    return writeJsonFile(value, writablePath(name), encrypted);
}

namespace {

Csv parseTable(const std::string& text, const std::string& name) {
    Csv table;
    table.parse(text);
    // An error does not discard the table: the caller still receives the rows completed before it.
    if (!table.error.empty()) {
        engine::logWarning("EncryptUtil: %s: %s (%zu rows kept)", name.c_str(), table.error.c_str(), table.size());
    }
    return table;
}

}  // namespace

Csv EncryptUtil::loadCSVFile(const std::string& path, bool encrypted) {
    std::optional<Bytes> data = getFileData(path, encrypted);
    if (!data) return Csv();
    // Plain files are also cut at their first zero byte.
    return parseTable(textBeforeZero(*data), path);
}

Csv EncryptUtil::loadCSVFileFromSource(const std::string& name, bool encrypted) {
    engine::FileSystem* files = engine::FileSystem::getInstance();
    // The enciphered path resolves the name first and joins loadCSVFile. The plain one takes the
    // text straight from the file system, without the cut at a zero byte.
    if (encrypted) return loadCSVFile(files->fullPathForFilename(name), true);
    return parseTable(files->getStringFromFile(name), name);
}
