#include "game/rules/CellCodes.h"

#include <cstddef>

namespace rules {

namespace {

struct CodeInfo {
    int code;
    Kind kind;
    Colour colour;
};

// Every code of every mode. Odd is black and even white, except mode 1 above 5.
constexpr CodeInfo kMode1[] = {
    {1, Kind::Plain, Colour::Black},         {2, Kind::Plain, Colour::White},
    {3, Kind::Start, Colour::Black},         {4, Kind::Start, Colour::White},
    {5, Kind::Empty, Colour::None},          {6, Kind::Blocking, Colour::Black},
    {7, Kind::Blocking, Colour::White},      {8, Kind::NeighbourFlip, Colour::Black},
    {9, Kind::NeighbourFlip, Colour::White},
};

constexpr CodeInfo kMode2[] = {
    {201, Kind::Plain, Colour::Black}, {202, Kind::Plain, Colour::White},
    {203, Kind::Start, Colour::Black}, {204, Kind::Start, Colour::White},
    {205, Kind::Empty, Colour::None},  {207, Kind::Magic, Colour::Black},
    {208, Kind::Magic, Colour::White}, {251, Kind::Plain, Colour::Black},
    {252, Kind::Plain, Colour::White}, {253, Kind::Start, Colour::Black},
    {254, Kind::Start, Colour::White}, {257, Kind::Magic, Colour::Black},
    {258, Kind::Magic, Colour::White},
};

constexpr CodeInfo kMode3[] = {
    {301, Kind::Plain, Colour::Black},    {302, Kind::Plain, Colour::White},
    {303, Kind::Start, Colour::Black},    {304, Kind::Start, Colour::White},
    {305, Kind::Empty, Colour::None},     {311, Kind::Trap, Colour::Black},
    {312, Kind::Trap, Colour::White},     {351, Kind::Exchange, Colour::Black},
    {352, Kind::Exchange, Colour::White}, {353, Kind::Connected, Colour::Black},
    {354, Kind::Connected, Colour::White},
};

// Codes of a mode sit within 100 of its base, so each mode's table is a
// direct lookup by code minus base.
struct ModeTable {
    int base = 0;
    CodeInfo byOffset[100] = {};
    // Needed because an unset entry is all zero, which reads as Kind::Plain with no colour and
    // would pass for a real cell.
    bool known[100] = {};

    template <std::size_t N>
    ModeTable(int modeBase, const CodeInfo (&table)[N]) : base(modeBase) {
        for (const CodeInfo& item : table) {
            // The offset is not checked, so a table entry must lie 0 to 99 above the base.
            byOffset[item.code - base] = item;
            known[item.code - base] = true;
        }
    }
};

const CodeInfo* info(Mode mode, int code) {
    // Built once, on the first call. The order must follow the Mode values, since mode minus 1 is
    // the index.
    static const ModeTable tables[] = {{0, kMode1}, {200, kMode2}, {300, kMode3}};
    const ModeTable& table = tables[static_cast<int>(mode) - 1];
    const int offset = code - table.base;
    // Code 206 in mode 2 has offset 6, within range but not in the table, so it gives null.
    if (offset < 0 || offset >= 100 || !table.known[offset]) return nullptr;
    return &table.byOffset[offset];
}

}  // namespace

BaseCodes baseCodes(Mode mode) {
    // The five base codes sit at the same offsets in each mode: 1 to 5 in mode 1, 201 to 205 in
    // mode 2.
    const int base = mode == Mode::One ? 0 : modeNumber(mode) * 100;
    return {base + 1, base + 2, base + 3, base + 4, base + 5};
}

int modeNumber(Mode mode) { return static_cast<int>(mode); }

bool modeFromNumber(int number, Mode& mode) {
    // On failure the caller's mode is left untouched.
    if (number < 1 || number > 3) return false;
    mode = static_cast<Mode>(number);
    return true;
}

bool belongsToMode(Mode mode, int code) { return info(mode, code) != nullptr; }

Kind kindOf(Mode mode, int code) {
    const CodeInfo* found = info(mode, code);
    return found ? found->kind : Kind::Plain;
}

Colour colourOf(Mode mode, int code) {
    if (const CodeInfo* found = info(mode, code)) return found->colour;
    // A code the mode does not know still has a parity (the loader refuses such codes).
    return code % 2 != 0 ? Colour::Black : Colour::White;
}

bool isEmptyCode(Mode mode, int code) { return code == baseCodes(mode)._emptyColor; }

bool isStart(Mode mode, int code) { return kindOf(mode, code) == Kind::Start; }

bool canStartPath(Mode mode, int code) {
    const Kind kind = kindOf(mode, code);
    return kind == Kind::Start || (mode == Mode::Two && kind == Kind::Magic);
}

bool isSecondLook(Mode mode, int code) { return mode == Mode::Two && code > 250; }

int flippedCode(Mode mode, int code) {
    if (mode == Mode::One) {
        // These two lose their kind as well as their colour, so they are handled before the
        // pairing rule: white 9 becomes black plain 1, black 8 becomes white plain 2.
        if (code == 9) return 1;
        if (code == 8) return 2;
        // Mode 1 pairs odd with the next even up to 4 (3 and 4), but even with the next odd from 6
        // on (6 and 7), so the direction turns around above 5.
        const bool down = (code < 5 && code % 2 == 0) || (code > 5 && code % 2 != 0);
        return down ? code - 1 : code + 1;
    }
    return code % 2 != 0 ? code + 1 : code - 1;
}

Kind tutorialKindOf(Mode mode, int code) {
    const Kind kind = kindOf(mode, code);
    return kind == Kind::Blocking || kind == Kind::NeighbourFlip ? Kind::Plain : kind;
}

int tutorialFlippedCode(Mode mode, int code) {
    if (mode == Mode::One && code >= 6 && code <= 9) return code % 2 == 0 ? code + 1 : code - 1;
    return flippedCode(mode, code);
}

int usedStartCode(Mode mode, int code) {
    const BaseCodes base = baseCodes(mode);
    // The colour changes here: black start 203 becomes white plain 202, and 204 becomes 201.
    if (code == base._startColorA) return base._usedStartColorA;
    if (code == base._startColorB) return base._usedStartColorB;
    // Magic cells and the second look lie outside the base codes. The look is kept: 257 becomes
    // 252, not 202.
    if (mode == Mode::Two) {
        switch (code) {
            case 207: return 202;
            case 208: return 201;
            case 253:
            case 257: return 252;
            case 254:
            case 258: return 251;
            default: break;
        }
    }
    return code;
}

int neighbourTurnedCode(int code) {
    if (code == 5 || code == 6 || code == 7) return code;
    if (code <= 4) return code % 2 != 0 ? code + 1 : code - 1;
    // Only 8 and 9 are left of mode 1's codes, and they swap with each other.
    return code % 2 != 0 ? code - 1 : code + 1;
}

int codeOf(Mode mode, Kind kind, Colour colour, bool secondLook) {
    auto pick = [&](const auto& table) {
        for (const CodeInfo& item : table) {
            if (item.kind != kind || item.colour != colour) continue;
            // Both looks share kind and colour, so this picks between them: for a white start in
            // the second look, 204 is passed over and 254 returned.
            if (mode == Mode::Two && kind != Kind::Empty && (item.code > 250) != secondLook) continue;
            return item.code;
        }
        return 0;
    };
    // Answered before the search, because the empty entry has no colour and would not match Black
    // or White.
    if (kind == Kind::Empty) return baseCodes(mode)._emptyColor;
    switch (mode) {
        case Mode::One: return pick(kMode1);
        case Mode::Two: return pick(kMode2);
        case Mode::Three: return pick(kMode3);
    }
    return 0;
}

Colour opposite(Colour colour) {
    switch (colour) {
        case Colour::Black: return Colour::White;
        case Colour::White: return Colour::Black;
        case Colour::None: break;
    }
    return Colour::None;
}

}  // namespace rules
