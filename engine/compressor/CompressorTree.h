// Inside the compressor: one Huffman tree and the code tables of RFC 1951.
#pragma once

#include "engine/compressor/Compressor.h"

#include <cstdint>

struct CCompressor::Tree
{
    static constexpr int kMaxSymbols = 288;

    // symbols: the alphabet's size; maxBits: the longest code allowed.
    Tree(int symbols, int maxBits) : symbols(symbols), maxBits(maxBits) {}

    // Code lengths for the frequencies, limited to maxBits, and the codes
    // (bit-reversed, ready to send). Returns the last symbol with a code.
    int Build();
    // The codes for the lengths already set (the fixed trees).
    void MakeCodes();

    int symbols;
    int maxBits;
    int maxCode = 0;
    uint32_t freq[kMaxSymbols] = {};
    uint8_t length[kMaxSymbols] = {};
    uint16_t code[kMaxSymbols] = {};
};

namespace deflate_codes {

constexpr int kLiteralSymbols = 286;     // 0-255 literals, 256 end of block, 257-285 lengths
constexpr int kFixedLiteralSymbols = 288;
constexpr int kDistanceSymbols = 30;
constexpr int kBitLengthSymbols = 19;
constexpr int kEndOfBlock = 256;
constexpr int kFirstLengthSymbol = 257;
constexpr int kMaxBits = 15;
constexpr int kMaxBitLengthBits = 7;

inline constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
inline constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10,  11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
inline constexpr uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
inline constexpr uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                               33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
// The order in which the bit-length code lengths are sent.
inline constexpr uint8_t kBitLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// Length codes 0-28 (symbols 257-285) of the lengths 3-258 (index length - 3).
struct LengthCodeTable
{
    uint8_t code[256];
};

constexpr LengthCodeTable MakeLengthCodes()
{
    LengthCodeTable t{};
    for (int c = 0; c < 28; ++c)
        for (int i = 0; i < (1 << kLengthExtra[c]); ++i)
            t.code[kLengthBase[c] - 3 + i] = static_cast<uint8_t>(c);
    t.code[255] = 28;   // 258 has a code of its own
    return t;
}

inline constexpr LengthCodeTable kLengthCodes = MakeLengthCodes();

// The distance code of distance - 1 (0-32767).
inline unsigned DistanceCode(unsigned d)
{
    if (d < 4)
        return d;
    unsigned n = 31 - static_cast<unsigned>(__builtin_clz(d));
    return 2 * n + ((d >> (n - 1)) & 1);
}

} // namespace deflate_codes
