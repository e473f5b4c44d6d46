// The CSV grammar and the table managers on any text (the sound table
// only adds number parsing, and would open the audio device).
#include <cstddef>
#include <cstdint>
#include <string>

#include "storage/Csv.h"
#include "storage/LBMgr.h"
#include "storage/TextMgr.h"
#include "storage/TexturesMgr.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Csv table;
    table.parse(text);
    fuzz_support::check(table.text == text, "the table keeps its text");
    if (!table.header.empty()) {
        fuzz_support::check(table.header == table.rows[0].values, "the header is row 0");
        for (const Row& row : table.rows) {
            for (const std::string& name : table.header) {
                try {
                    row[name];
                } catch (const char*) {
                    // a short row: the one exception the lookups throw
                }
            }
        }
    }
    TextMgr texts(table);
    texts.getValue("TID");
    LBMgr boards(table);
    boards.getLeaderboards();
    TexturesMgr textures(table);
    textures.getDef("ID");
    return 0;
}
