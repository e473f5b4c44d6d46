// The level and hint readers on any file, read as the board reads them: they
// refuse or accept, never crash, and a board they accept is one the rules can
// play and write back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include <json/value.h>

#include "engine/io/JsonReader.h"
#include "game/rules/Game.h"
#include "game/rules/LevelFile.h"
#include "game/rules/PairLights.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void checkAccepted(rules::Mode mode, const rules::Board& board) {
    // The format needs two entries, so a grid of one place cannot be written back.
    if (board.size() >= 2) {
        const rules::LevelRead again = rules::readLevelText(mode, rules::levelText(board));
        fuzz_support::check(again && *again.board == board, "an accepted board reads back the same");
    }
    const rules::Game game(board);
    const float share = game.getHerosPercent();
    fuzz_support::check(share >= 0.0f && share <= 1.0f, "the share is a share");
    game.isSucceessEnd();
    for (const rules::CellPair& pair : rules::lightPairs(board)) {
        fuzz_support::check(board.contains(pair.a) && board.contains(pair.b), "pair lights name cells of the board");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Json::Value value =
        engine::readJson(std::string_view(reinterpret_cast<const char*>(data), size), "a level").value_or(Json::Value());
    for (const rules::Mode mode : {rules::Mode::One, rules::Mode::Two, rules::Mode::Three}) {
        const rules::LevelRead read = rules::readLevel(mode, value);
        if (read) checkAccepted(mode, *read.board);
    }
    const rules::HintRead hints = rules::readHints(value);
    if (hints) {
        const Json::Value written = rules::hintsJson(*hints.moves);
        fuzz_support::check(rules::readHints(written).moves == hints.moves, "accepted hints write back the same");
    }
    return 0;
}
