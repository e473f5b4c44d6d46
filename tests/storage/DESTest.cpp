/*
 * Checks the DES block cipher on single 8-byte blocks, in both directions. Fixed known answers
 * come first, then random blocks whose results are compared with OpenSSL, then the key parity
 * bits. The last test calls the inner steps directly, so a fault in the key schedule, the
 * substitution or the bit packing can be told apart when a whole block comes out wrong.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "storage/DES.h"
#include "tests/storage/StorageFixture.h"

namespace {

using storage_test::Bytes;

// Reads two hex digits per byte, so "85E8" gives 0x85 and 0xE8. A single digit left at the end is
// dropped.
Bytes hex(const std::string& text) {
    Bytes out;
    for (size_t i = 0; i + 1 < text.size(); i += 2) out.push_back(uint8_t(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published known answers: the FIPS 46 worked example, FIPS 81's ECB sample
// and entries of the NBS validation tables (variable plaintext, variable key,
// permutation and substitution tests).
const Vector kVectors[] = {
    {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
    {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},
    {"0123456789ABCDEF", "68652074696D6520", "6A271787AB8883F9"},
    {"0123456789ABCDEF", "666F7220616C6C20", "893D51EC4B563B53"},
    {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
    {"0101010101010101", "4000000000000000", "DD7F121CA5015619"},
    {"0101010101010101", "0000000000000001", "166B40B44ABA4BD6"},
    {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"},
    {"0101010101010102", "0000000000000000", "869EFD7F9F265A09"},
    {"1046913489980131", "0000000000000000", "88D55E54F54C97B4"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "690F5B0D9A26939B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "7A389D10354BD271"},
};

TEST(DES, ReproducesThePublishedVectorsBothWays) {
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.key + std::string(" ") + v.plain);
        // Input, key and output are 8 bytes each, passed as bare pointers, so out must already
        // have its full size before the call.
        Bytes key = hex(v.key), plain = hex(v.plain), cipher = hex(v.cipher), out(8);
        DES::endes(plain.data(), key.data(), out.data());
        EXPECT_EQ(out, cipher);
        DES::undes(cipher.data(), key.data(), out.data());
        EXPECT_EQ(out, plain);
    }
}

TEST(DES, AgreesWithOpenSSLOnRandomBlocksAndKeys) {
    // The seed is fixed and mt19937 gives the same sequence on every platform, so a failing block
    // comes back on the next run.
    std::mt19937 random(20240611);
    for (int i = 0; i < 500; ++i) {
        Bytes key(8), plain(8), out(8);
        for (auto& b : key) b = uint8_t(random());
        for (auto& b : plain) b = uint8_t(random());
        std::string keyText(key.begin(), key.end());
        DES::endes(plain.data(), key.data(), out.data());
        ASSERT_EQ(out, storage_test::opensslEcb(plain, keyText, true));
        Bytes back(8);
        DES::undes(out.data(), key.data(), back.data());
        ASSERT_EQ(back, plain);
    }
}

TEST(DES, KeyParityBitsAreIgnored) {
    // DES takes 56 of the 64 key bits and leaves out the lowest bit of each byte, so 0x13 and 0x12
    // act as the same key byte.
    Bytes plain = hex("0123456789ABCDEF"), a(8), b(8);
    DES::endes(plain.data(), hex("133457799BBCDFF1").data(), a.data());
    DES::endes(plain.data(), hex("123556789ABCDEF0").data(), b.data());  // every low bit flipped
    EXPECT_EQ(a, b);
}

// The round pieces, checked against the FIPS 46 worked example (key 133457799BBCDFF1).
TEST(DES, RoundPiecesMatchTheWorkedExample) {
    uint8_t roundKeys[16][8];
    DES::GenSubKey(hex("133457799BBCDFF1").data(), roundKeys);
    // A round key has 48 bits, packed into the first six bytes of its row. The last two bytes are
    // expected to be zero.
    EXPECT_EQ(Bytes(roundKeys[0], roundKeys[0] + 8), hex("1B02EFFC70720000"));
    EXPECT_EQ(Bytes(roundKeys[15], roundKeys[15] + 8), hex("CB3D8B0E17F50000"));

    Bytes block = hex("6117BA866527");  // E(R0) xor K1 of the example
    // Works in place: 48 bits go in and 32 come out in the first four bytes. The S-boxes alone
    // turn this block into 5C82B597, so the expected 234AA9BB shows that SReplace also applies the
    // permutation that follows them.
    DES::SReplace(block.data());
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 4), hex("234AA9BB"));

    uint8_t bits[64] = {};
    // Each array element holds one bit, highest first. Bits 0 and 7 make 1000 0001, which is 0x81,
    // and bit 63 is the lowest bit of the last byte.
    bits[0] = bits[7] = bits[63] = 1;
    uint8_t packed[8];
    DES::Bin2ASCII(bits, packed);
    EXPECT_EQ(Bytes(packed, packed + 8), hex("8100000000000001"));
}

}  // namespace
