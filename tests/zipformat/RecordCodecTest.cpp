// The record codec as a table: each record's sample makes the bytes laid out
// by hand, reads back to the same bytes, and is refused when a byte short or
// when its signature is wrong.
#include "RecordCodecTable.h"

#include "zipformat/ZipRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(RecordCodec, SamplesMakeTheirBytesAndReadBack)
{
    for (const RecordCodec& c : RecordCodecs())
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> expected = BytesFromHex(c.sampleHex);
        ASSERT_EQ(expected.size(), c.size);
        std::vector<uint8_t> bytes(c.size);
        c.encodeSample(bytes.data());
        EXPECT_EQ(bytes, expected);
        std::vector<uint8_t> back(c.size);
        ASSERT_TRUE(c.reencode(bytes.data(), bytes.size(), back.data()));
        EXPECT_EQ(back, expected);
        // Bytes after the record are not the decoder's business.
        bytes.resize(c.size + 7, 0xEE);
        ASSERT_TRUE(c.reencode(bytes.data(), bytes.size(), back.data()));
        EXPECT_EQ(back, expected);
    }
}

TEST(RecordCodec, TruncatedRecordsAreRefused)
{
    for (const RecordCodec& c : RecordCodecs())
    {
        std::vector<uint8_t> bytes(c.size);
        c.encodeSample(bytes.data());
        std::vector<uint8_t> back(c.size);
        for (size_t n = 0; n < c.size; ++n)
            EXPECT_FALSE(c.reencode(bytes.data(), n, back.data())) << c.name << ", " << n << " bytes";
    }
}

TEST(RecordCodec, WrongSignaturesAreRefused)
{
    for (const RecordCodec& c : RecordCodecs())
    {
        // The source body's signature is its first byte, the others' their
        // first two or four.
        const size_t signatureBytes = c.size == kKeenpackSourceBodySize ? 1 : c.size == kKeenpackExtraSize ? 2 : 4;
        for (size_t at = 0; at < signatureBytes; ++at)
        {
            std::vector<uint8_t> bytes(c.size);
            c.encodeSample(bytes.data());
            bytes[at] ^= 0x20;
            std::vector<uint8_t> back(c.size);
            EXPECT_FALSE(c.reencode(bytes.data(), bytes.size(), back.data())) << c.name << ", byte " << at;
        }
    }
}

TEST(RecordCodec, ReservedBytesAndTheOldExtraWordAreWrittenTheWriterWay)
{
    struct Case
    {
        const char* name;
        size_t size;
        size_t at;       // a byte the decoder does not keep
        uint8_t value;   // what the reader finds there
        uint8_t written; // what the writer puts there
    };
    const Case cases[] = {
        {"Keenpack extra field", kKeenpackExtraSize, 2, 0x00, 0x0C},   // 51 58 00 04 reads, 51 58 0C 00 writes
        {"Keenpack extra field", kKeenpackExtraSize, 14, 0x55, 0x00},
        {"Keenpack source body", kKeenpackSourceBodySize, 3, 0x77, 0x00},
        {"Keenpack source body", kKeenpackSourceBodySize, 14, 0x12, 0xFF},
        {"Keenpack source body", kKeenpackSourceBodySize, 30, 0x34, 0x00},
        {"Keenpack trailer", kKeenpackTrailerSize, 4, 0x66, 0x00},
        {"Keenpack trailer", kKeenpackTrailerSize, 55, 0x99, 0x00},
    };
    for (const Case& k : cases)
    {
        for (const RecordCodec& c : RecordCodecs())
        {
            if (std::string(c.name) != k.name)
                continue;
            ASSERT_EQ(c.size, k.size);
            std::vector<uint8_t> bytes(c.size);
            c.encodeSample(bytes.data());
            bytes[k.at] = k.value;
            if (k.at == 2 && k.size == kKeenpackExtraSize)
                bytes[3] = 0x04;
            std::vector<uint8_t> back(c.size);
            ASSERT_TRUE(c.reencode(bytes.data(), bytes.size(), back.data())) << k.name << ", byte " << k.at;
            EXPECT_EQ(back[k.at], k.written) << k.name << ", byte " << k.at;
        }
    }
}
