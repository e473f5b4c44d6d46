/*
 * Enciphers and deciphers 8-byte blocks with DES, holding blocks, halves and round keys as
 * integers whose top bit is the standard's bit 1. The public block calls lead to cryptBlocks,
 * which makes or reuses the thread's key schedule and hands each block to cryptBlock. The rounds
 * there use look-up tables, filled on first use by the bit-by-bit permute. GenSubKey and SReplace
 * work bit by bit throughout. Deciphering is the same walk with the round keys taken in reverse.
 */
#include "storage/DES.h"

#include <cstddef>
#include <cstring>

namespace {

// The standard tables; entries number bits from 1 at the most significant end.
constexpr uint8_t kIP[64] = {58, 50, 42, 34, 26, 18, 10, 2,  60, 52, 44, 36, 28, 20, 12, 4,
                             62, 54, 46, 38, 30, 22, 14, 6,  64, 56, 48, 40, 32, 24, 16, 8,
                             57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35, 27, 19, 11, 3,
                             61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7};

// The inverse of kIP: kIP's first entry is 58 and the 58th entry here is 1, so that bit returns to
// its place.
constexpr uint8_t kFinal[64] = {40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
                                38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
                                36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
                                34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};

// Makes eight groups of six from 32 bits by repeating the bits at the edges: the first group is
// 32, 1 to 5, the second 4 to 9.
constexpr uint8_t kExpansion[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                                    12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                                    22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};

constexpr uint8_t kP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                            2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

// The first 28 entries fill the half C and the last 28 the half D. The multiples of 8, which are
// the parity bits, do not occur.
constexpr uint8_t kPC1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                              10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                              63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                              14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

// The first 24 entries are at most 28 and so come from C, the last 24 from D. C therefore keys the
// first four S-boxes and D the other four.
constexpr uint8_t kPC2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                              26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                              51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// The shifts add up to 28, so after the last round both halves are back where they began.
constexpr uint8_t kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// Each box is four rows of 16 values laid end to end. The source lines wrap at 22 values and do
// not follow those rows; the index is row * 16 + column.
constexpr uint8_t kS[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,  0, 15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5,  3,  8,  4,  1,  14, 8,  13, 6, 2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2,  4,  9,  1,  7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4, 9,  7, 2,  13, 12, 0,  5, 10, 3, 13, 4,  7,  15, 2,
     8,  14, 12, 0,  1,  10, 6,  9, 11, 5, 0,  14, 7,  11, 10, 4, 13, 1, 5,  8,  12, 6,
     9,  3,  2,  15, 13, 8,  10, 1, 3,  15, 4,  2, 11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6,  3,  15, 5, 1,  13, 12, 7,  11, 4,  2, 8,  13, 7, 0,  9,  3,  4,
     6,  10, 2,  8,  5,  14, 12, 11, 15, 1,  13, 6,  4,  9,  8,  15, 3, 0,  11, 1,  2,  12,
     5,  10, 14, 7,  1,  10, 13, 0,  6,  9,  8,  7,  4,  15, 14, 3,  11, 5,  2,  12},
    {7,  13, 14, 3,  0,  6,  9,  10, 1,  2, 8,  5,  11, 12, 4,  15, 13, 8, 11, 5,  6,  15,
     0,  3,  4,  7,  2,  12, 1,  10, 14, 9, 10, 6,  9,  0,  12, 11, 7,  13, 15, 1,  3,  14,
     5,  2,  8,  4,  3,  15, 0,  6,  10, 1, 13, 8,  9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4,  1,  7,  10, 11, 6, 8,  5,  3,  15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5,  0,  15, 10, 3,  9, 8,  6,  4,  2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0,  14, 11, 8,  12, 7, 1,  14, 2,  13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9, 2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11, 10, 15, 4,  2,  7,  12,
     9,  5,  6,  1,  13, 14, 0,  11, 3, 8,  9,  14, 15, 5,  2,  8,  12, 3,  7,  0,  4,  10,
     1,  13, 11, 6,  4,  3,  2,  12, 9, 5,  15, 10, 11, 14, 1,  7,  6,  0,  8,  13},
    {4,  11, 2,  14, 15, 0, 8,  13, 3,  12, 9,  7,  5,  10, 6, 1,  13, 0, 11, 7,  4,  9,
     1,  10, 14, 3,  5,  12, 2, 15, 8,  6,  1,  4,  11, 13, 12, 3, 7,  14, 10, 15, 6,  8,
     0,  5,  9,  2,  6,  11, 13, 8, 1,  4,  10, 7,  9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2,  8,  4,  6,  15, 11, 1,  10, 9,  3,  14, 5,  0, 12, 7,  1, 15, 13, 8,  10, 3,
     7,  4,  12, 5,  6,  11, 0,  14, 9,  2,  7,  11, 4,  1, 9,  12, 14, 2, 0,  6,  10, 13,
     15, 3,  5,  8,  2,  1,  14, 7,  4,  10, 8,  13, 15, 12, 9, 0,  3,  5,  6,  11}};

// Picks bits of `in` (a value `width` bits wide) in table order.
uint64_t permute(uint64_t in, int width, const uint8_t* table, size_t count) {
    uint64_t out = 0;
    // Entry 1 of a 64-bit value is reached by a shift of 63 and entry 64 by 0. The width must
    // match the table, since a 56-bit value sits at the low end and has its bit 1 at shift 55. The
    // first bit picked ends up as the highest of the result.
    for (size_t i = 0; i < count; ++i) out = (out << 1) | ((in >> (width - table[i])) & 1u);
    return out;
}

uint64_t load(const uint8_t bytes[], int count) {
    uint64_t v = 0;
    // The first byte becomes the most significant, whatever the byte order of the machine. Six
    // bytes fill the low 48 bits.
    for (int i = 0; i < count; ++i) v = (v << 8) | bytes[i];
    return v;
}

void store(uint64_t v, uint8_t bytes[], int count) {
    // Fills from the last byte backwards, the reverse of load. Bits above the requested bytes are
    // dropped.
    for (int i = count - 1; i >= 0; --i) {
        bytes[i] = uint8_t(v & 0xff);
        v >>= 8;
    }
}

// A permutation done a byte of input at a time by table look-ups, for the
// steps every block takes: 8 look-ups where bit by bit takes 64 steps.
template <int Width>
class BytePermutation {
public:
    BytePermutation(const uint8_t* table, size_t count) {
        // Each entry is the permutation of one byte value with all other bits zero. Since a
        // permutation only moves bits, combining the entries of all bytes with OR gives the
        // permutation of the whole value.
        for (int byte = 0; byte < kBytes; ++byte)
            for (unsigned v = 0; v < 256; ++v)
                _lookup[byte][v] = permute(uint64_t(v) << (Width - 8 - 8 * byte), Width, table, count);
    }
    uint64_t operator()(uint64_t in) const {
        uint64_t out = 0;
        for (int byte = 0; byte < kBytes; ++byte) out |= _lookup[byte][(in >> (Width - 8 - 8 * byte)) & 0xff];
        return out;
    }

private:
    static constexpr int kBytes = Width / 8;
    // Takes 16 KB for a 64-bit input and 8 KB for a 32-bit one, which is why the instances are
    // shared statics.
    uint64_t _lookup[kBytes][256];
};

const BytePermutation<64>& initialPermutation() {
    // Built at the first call. The language makes that happen once even when several threads
    // arrive together.
    static const BytePermutation<64> ip(kIP, 64);
    return ip;
}
const BytePermutation<64>& finalPermutation() {
    static const BytePermutation<64> fp(kFinal, 64);
    return fp;
}
const BytePermutation<32>& expansion() {
    static const BytePermutation<32> e(kExpansion, 48);
    return e;
}

// The eight S-boxes each followed by P, for every six bits a box takes.
struct SBoxesAndP {
    // P is already applied to every entry. The boxes land on separate output bits, so eight
    // look-ups joined by OR replace substitution and permutation.
    uint32_t lookup[8][64];
    SBoxesAndP() {
        for (int box = 0; box < 8; ++box)
            for (unsigned six = 0; six < 64; ++six) {
                // The outer two of the six bits choose the row and the middle four the column. For
                // 011011 that is row 1, column 13, which in the first box holds 5.
                unsigned row = ((six >> 4) & 2u) | (six & 1u);
                unsigned column = (six >> 1) & 0x0f;
                // Puts the four bits where they stand before P: the first box at shift 28, the
                // last at 0.
                uint32_t s = uint32_t(kS[box][row * 16 + column]) << (28 - 4 * box);
                lookup[box][six] = uint32_t(permute(s, 32, kP, 32));
            }
    }
};

uint32_t substituteFast(uint64_t bits48) {
    static const SBoxesAndP sp;
    uint32_t out = 0;
    // The first box takes the top six of the 48 bits, at shift 42, and the last takes the lowest
    // six.
    for (int box = 0; box < 8; ++box) out |= sp.lookup[box][unsigned(bits48 >> (42 - 6 * box)) & 0x3f];
    return out;
}

// The half must fit in 28 bits. Turning 0x8000001 by 1 carries the top bit round to the bottom,
// and the mask removes its shifted copy, leaving 3.
uint32_t rotate28(uint32_t half, int by) { return ((half << by) | (half >> (28 - by))) & 0x0fffffffu; }

// The table-free counterpart of substituteFast, used by SReplace. Both must give the same result
// for the same bits.
uint32_t substitute(uint64_t bits48) {
    uint32_t out = 0;
    for (int box = 0; box < 8; ++box) {
        unsigned six = unsigned(bits48 >> (42 - 6 * box)) & 0x3f;
        unsigned row = ((six >> 4) & 2u) | (six & 1u);
        unsigned column = (six >> 1) & 0x0f;
        out = (out << 4) | kS[box][row * 16 + column];
    }
    return uint32_t(permute(out, 32, kP, 32));
}

}  // namespace

void DES::GenSubKey(const uint8_t key[8], uint8_t roundKeys[16][8]) {
    uint64_t cd = permute(load(key, 8), 64, kPC1, 56);
    uint32_t c = uint32_t(cd >> 28) & 0x0fffffffu;
    uint32_t d = uint32_t(cd) & 0x0fffffffu;
    for (int round = 0; round < 16; ++round) {
        // The turns accumulate: each round starts from the halves the previous one left, so the
        // rounds must be made in order.
        c = rotate28(c, kShifts[round]);
        d = rotate28(d, kShifts[round]);
        uint64_t k = permute((uint64_t(c) << 28) | d, 56, kPC2, 48);
        store(k, roundKeys[round], 6);
        roundKeys[round][6] = roundKeys[round][7] = 0;
    }
}

void DES::SReplace(uint8_t block[6]) {
    // The result takes four bytes; the last two bytes of the block keep their input.
    uint32_t out = substitute(load(block, 6));
    store(out, block, 4);
}

void DES::Bin2ASCII(const uint8_t bits[64], uint8_t bytes[8]) {
    for (int i = 0; i < 8; ++i) {
        uint8_t b = 0;
        // Only the low bit of each entry counts, and the first of every eight becomes the byte's
        // top bit.
        for (int j = 0; j < 8; ++j) b = uint8_t((b << 1) | (bits[i * 8 + j] & 1u));
        bytes[i] = b;
    }
}

void DES::cryptBlocks(const uint8_t* in, size_t size, const uint8_t key[8], uint8_t* out, bool decipher) {
    // Every file is read and written under the same key: its schedule is kept.
    thread_local uint8_t scheduled[8];
    // Kept per thread, so no lock is needed. A call with another key replaces the schedule, and
    // alternating between two keys rebuilds it each time.
    thread_local uint8_t roundKeys[16][8];
    thread_local bool made = false;
    // Before the first schedule exists there is no key to compare with, hence the separate flag.
    if (!made || std::memcmp(scheduled, key, 8) != 0) {
        GenSubKey(key, roundKeys);
        std::memcpy(scheduled, key, 8);
        made = true;
    }
    // Bytes after the last whole block are neither read nor written: a size of 20 handles 16.
    // Input and output may be the same buffer, because cryptBlock loads a block completely before
    // storing it.
    for (size_t at = 0; at + kBlockSize <= size; at += kBlockSize) cryptBlock(in + at, roundKeys, out + at, decipher);
}

void DES::cryptBlock(const uint8_t in[8], const uint8_t roundKeys[16][8], uint8_t out[8], bool decipher) {
    uint64_t block = initialPermutation()(load(in, 8));
    uint32_t left = uint32_t(block >> 32);
    uint32_t right = uint32_t(block);
    for (int round = 0; round < 16; ++round) {
        // Reversing the keys is enough to decipher: each round XORs f into one half, and the same
        // f XORed again takes it out. The function f itself never has to be inverted.
        uint64_t k = load(roundKeys[decipher ? 15 - round : round], 6);
        uint32_t f = substituteFast(expansion()(right) ^ k);
        uint32_t next = left ^ f;
        left = right;
        right = next;
    }
    // The last round's halves go out unexchanged: R16 then L16.
    uint64_t preoutput = (uint64_t(right) << 32) | left;
    store(finalPermutation()(preoutput), out, 8);
}

// Single blocks share the thread's kept schedule with the block-run calls, so repeated calls under
// one key do not rebuild it.
void DES::endes(const uint8_t in[8], const uint8_t key[8], uint8_t out[8]) { cryptBlocks(in, 8, key, out, false); }

void DES::undes(const uint8_t in[8], const uint8_t key[8], uint8_t out[8]) { cryptBlocks(in, 8, key, out, true); }

void DES::endesBlocks(const uint8_t* in, size_t size, const uint8_t key[8], uint8_t* out) {
    cryptBlocks(in, size, key, out, false);
}

void DES::undesBlocks(const uint8_t* in, size_t size, const uint8_t key[8], uint8_t* out) {
    cryptBlocks(in, size, key, out, true);
}
