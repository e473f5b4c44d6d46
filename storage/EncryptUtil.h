#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/io/FileSystem.h"
#include "storage/Csv.h"

// Reads and writes every data file and save file. Each call takes a flag
// asking for DES: the file then holds the text enciphered in 8-byte blocks
// (ECB) under the data-file key, the last block zero-filled, with no header.
// Relative names are found through the resource search paths; writes go
// through a temporary file renamed over the old one.
class EncryptUtil {
public:
    using Bytes = std::vector<uint8_t>;

    // The whole file, deciphered when `encrypted` (zero fill included); none
    // when it is missing, or encrypted and not a positive multiple of 8 bytes.
    static std::optional<Bytes> getFileData(const std::string& path, bool encrypted);

    // The file's JSON (null when the text holds no JSON value, which the
    // reader logs). A missing or undecipherable file gives the integer 0, not null.
    static Json::Value loadJsonFile(const std::string& path, bool encrypted);
    static Json::Value loadJsonFileFromWritablePath(const std::string& name, bool encrypted);
    // A plain JSON resource found through the search paths (0 when there is none).
    static Json::Value loadJsonResource(const std::string& name);

    // Writes the text (enciphered when asked). False when the file could not be
    // written, and for an empty text with encryption (which leaves an empty file).
    static bool writeToFile(const std::string& text, const std::string& path, bool encrypted);
    // The compact one-line JSON text of the value and a newline, then writeToFile.
    static bool writeJsonFile(const Json::Value& value, const std::string& path, bool encrypted);
    static bool writeJsonFileToWritablePath(const Json::Value& value, const std::string& name, bool encrypted);

    // A table read from a full path; an empty table when there is no data.
    static Csv loadCSVFile(const std::string& path, bool encrypted);
    // A table read from a resource name through the search paths.
    static Csv loadCSVFileFromSource(const std::string& name, bool encrypted);

    // What reading a JSON file found, for the readers that must tell a damaged
    // file from a missing one.
    enum class FileState {
        Missing,     // no such file
        Unreadable,  // it exists but gives no data (cannot be read, or not whole DES blocks)
        Unparsable,  // its text is not JSON
        TooLarge,    // it holds more than the reader's limit, and was not read
        Parsed,
    };
    struct JsonFile {
        FileState state = FileState::Missing;
        Json::Value value;  // null unless the text parsed
    };
    static JsonFile readJsonFile(const std::string& path, bool encrypted,
                                 size_t limit = engine::FileSystem::kAnySize);
    // The same on a file's bytes in memory (deciphered already); `what` names them in the log.
    static JsonFile readJsonData(const Bytes& data, const std::string& what);

    // The building blocks of the file format.
    static Bytes encipher(const std::string& text);
    static Bytes decipher(const Bytes& blocks);  // size must be a multiple of 8
    // An enciphered file's bytes deciphered; none when they are not whole blocks, or none.
    static std::optional<Bytes> decipherFile(const Bytes& file);
    // The text up to the first zero byte, or all of it.
    static std::string textBeforeZero(const Bytes& data);
    // The compact writer's text: one line and a newline.
    static std::string jsonText(const Json::Value& value);

    // The engine's writable folder followed by the name.
    static std::string writablePath(const std::string& name);
};
