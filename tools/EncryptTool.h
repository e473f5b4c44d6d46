#pragma once

#include <string>

#include "ui/BaseLayer.h"

// A developer scene that no screen of the game opens: turns a plain CSV table
// into the game's DES-enciphered form and back. One box takes the table's
// path, the other the folder the result goes to, under the table's own name.
class EncryptTool : public BaseLayer {
public:
    static engine::Scene* createScene();
    static EncryptTool* create();
    bool init() override;

    // Where the result of a table goes: the folder, "/", and the table's name
    // (the part of its path after the last "/").
    static std::string targetPath(const std::string& source, const std::string& folder);
    // Reads the table at source (deciphered when !encrypt) and writes its text
    // into the folder (enciphered when encrypt). Writes nothing, and says why in
    // the log, when the source gives no text or the target is the source itself.
    static bool convert(const std::string& source, const std::string& folder, bool encrypt);
};
