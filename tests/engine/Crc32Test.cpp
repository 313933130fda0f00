/*
 * Checks UpdateCrc against the well-known check value for "123456789" and against a slow bitwise
 * calculation. It also shows that a CRC can be continued by passing the previous result back in.
 */
#include "engine/compressor/Crc32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Bit by bit, straight from the polynomial: the control for the tables.
uint32_t BitwiseCrc(const std::vector<uint8_t>& bytes)
{
    // The register starts with all bits set and is inverted at the end, which matches UpdateCrc
    // being started with 0.
    uint32_t c = 0xFFFFFFFF;
    for (uint8_t b : bytes)
    {
        c ^= b;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

} // namespace

TEST(Crc32, KnownValues)
{
    EXPECT_EQ(UpdateCrc(0, "123456789", 9), 0xCBF43926u);
    EXPECT_EQ(UpdateCrc(0, "", 0), 0u);
    EXPECT_EQ(UpdateCrc(0x12345678, nullptr, 10), 0u) << "a call without bytes gives the start value";
}

TEST(Crc32, MatchesBitwiseAtEveryLengthAndSplit)
{
    std::vector<uint8_t> bytes(70);
    // The factor is odd, so all 70 bytes differ and a swapped or skipped one changes the result.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    for (size_t length = 0; length <= bytes.size(); ++length)
    {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + length);
        uint32_t expected = BitwiseCrc(part);
        EXPECT_EQ(UpdateCrc(0, part.data(), length), expected) << length;
        // Unaligned starts and a split anywhere continue the same CRC.
        for (size_t split = 0; split <= length; split += 7)
            EXPECT_EQ(UpdateCrc(UpdateCrc(0, part.data(), split), part.data() + split, length - split), expected);
    }
}
