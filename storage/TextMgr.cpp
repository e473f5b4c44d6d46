/*
 * Chooses the language column once, when the table is read, and keeps only that column's texts in
 * a map. A later change of the device language therefore does not reach the singleton, which VALUE
 * creates on first use.
 */
#include "storage/TextMgr.h"

#include "engine/platform/Device.h"
#include "storage/EncryptUtil.h"
#include "storage/StringUtil.h"
#include "storage/TableRecords.h"

TextMgr* TextMgr::getInstance() {
    static TextMgr* instance = new TextMgr(EncryptUtil::loadCSVFileFromSource(kFileName, false));
    return instance;
}

std::string TextMgr::VALUE(const std::string& id) { return getInstance()->getValue(id); }

TextMgr::TextMgr(const Csv& table) {
    const char* column = engine::Device::getLanguage() == engine::Language::Chinese ? "CN" : "EN";
    forEachRecord(table, kFileName, {"TID", "CN", "EN"},
                  [&](const Row& row) { _texts.emplace(row["TID"], row[column]); });
}

std::string TextMgr::getValue(const std::string& id) const {
    auto it = _texts.find(id);
    if (it == _texts.end()) return "";
    // A copy is changed, so the stored text keeps its backslash-n.
    std::string text = it->second;
    StringUtil::stringReplace(text, "\\n", "\n");
    return text;
}
