#pragma once

#include <cstddef>
#include <cstdint>

// The DES block cipher (FIPS 46): one 8-byte block at a time under an 8-byte
// key. Bit 1 of a block or key is the most significant bit of its first byte;
// the low bit of each key byte is parity and is dropped by the key schedule.
class DES {
public:
    static constexpr int kBlockSize = 8;

    // Enciphers one block.
    static void endes(const uint8_t in[8], const uint8_t key[8], uint8_t out[8]);
    // Deciphers one block.
    static void undes(const uint8_t in[8], const uint8_t key[8], uint8_t out[8]);
    // The same for `size` bytes of whole blocks, each on its own (ECB), with the
    // key schedule made once for all of them.
    static void endesBlocks(const uint8_t* in, size_t size, const uint8_t key[8], uint8_t* out);
    static void undesBlocks(const uint8_t* in, size_t size, const uint8_t key[8], uint8_t* out);

    // The key schedule: 16 round keys of 48 bits, each packed most significant
    // bit first into the first 6 of its 8 bytes (the last 2 stay zero).
    static void GenSubKey(const uint8_t key[8], uint8_t roundKeys[16][8]);
    // The round function's substitution: 48 bits (6 bytes) through the eight
    // S-boxes and the permutation P, leaving 32 bits in the first 4 bytes.
    static void SReplace(uint8_t block[6]);
    // Packs 64 one-bit values (0 or 1, one a byte) into 8 bytes, most significant bit first.
    static void Bin2ASCII(const uint8_t bits[64], uint8_t bytes[8]);

private:
    static void cryptBlocks(const uint8_t* in, size_t size, const uint8_t key[8], uint8_t* out, bool decipher);
    static void cryptBlock(const uint8_t in[8], const uint8_t roundKeys[16][8], uint8_t out[8], bool decipher);
};
