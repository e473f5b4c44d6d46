#pragma once

#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace testing_support {

// An EngineTest whose search paths hold a fresh folder for layout documents, and
// which keeps every error line logged meanwhile.
class LayoutTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a document (or any file) under the layout folder.
    void writeLayout(const std::string& relativePath, const std::string& text) const;
    const std::string& layoutFolder() const { return _folder; }
    // Error lines logged since the test began (or since the last clear).
    const std::vector<std::string>& errors() const { return _errors; }
    void clearErrors() { _errors.clear(); }
    // True when some error line holds the text.
    bool logged(const std::string& text) const;

private:
    std::string _folder;
    std::vector<std::string> _errors;
    std::vector<std::string> _savedPaths;
    std::string _savedRoot;
};

// Writes text into a file, making its folders.
void writeTextFile(const std::string& path, const std::string& text);

}  // namespace testing_support
