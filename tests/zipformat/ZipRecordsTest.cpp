/*
 * Encodes records with known values, checks selected byte offsets and decodes them again, then
 * tests the volume label and comment length helpers. Steps within a test build on each other: the
 * central header copies the local one's fields, and buffers are altered in place to provoke
 * refusals. Keep their order when adding checks.
 */
#include "zipformat/ZipRecords.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ZipRecords, LocalAndCentralHeadersRoundTrip)
{
    LocalHeader local;
    local.versionNeeded = 20;
    local.flags = 0x0009;
    local.method = 8;
    local.time = 0x6B5A;
    local.date = 0x5A21;
    local.crc = 0xDEADBEEF;
    local.compressedSize = 0x01020304;
    local.uncompressedSize = 0x0A0B0C0D;
    local.nameLength = 7;
    local.extraLength = 16;
    uint8_t bytes[kLocalHeaderSize];
    EncodeLocalHeader(local, bytes);
    // Covers the signature and the fields up to the crc, low byte first: the time 0x6B5A is stored
    // as 5A 6B.
    const uint8_t start[] = {0x50, 0x4B, 0x03, 0x04, 20, 0, 9, 0, 8, 0, 0x5A, 0x6B, 0x21, 0x5A, 0xEF, 0xBE, 0xAD, 0xDE};
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + sizeof start), std::vector<uint8_t>(start, start + sizeof start));
    EXPECT_EQ(bytes[26], 7);
    EXPECT_EQ(bytes[28], 16);
    LocalHeader back;
    ASSERT_TRUE(DecodeLocalHeader(bytes, sizeof bytes, back));
    EXPECT_EQ(back.crc, local.crc);
    EXPECT_EQ(back.uncompressedSize, local.uncompressedSize);
    // One byte short of the fixed size must be refused even though the signature is right.
    EXPECT_FALSE(DecodeLocalHeader(bytes, sizeof bytes - 1, back));

    CentralHeader central;
    static_cast<HeaderFields&>(central) = local;
    central.versionMadeBy = 20;
    central.diskNumber = 3;
    central.externalAttributes = 0x20;
    central.localHeaderOffset = 0x00123456;
    uint8_t cbytes[kCentralHeaderSize];
    EncodeCentralHeader(central, cbytes);
    EXPECT_EQ(cbytes[3], 0x02);
    EXPECT_EQ(cbytes[6], 20) << "version needed follows version made by";
    EXPECT_EQ(cbytes[34], 3);
    // The low byte of the local header offset 0x00123456 comes first.
    EXPECT_EQ(cbytes[42], 0x56);
    CentralHeader cback;
    ASSERT_TRUE(DecodeCentralHeader(cbytes, sizeof cbytes, cback));
    EXPECT_EQ(cback.localHeaderOffset, central.localHeaderOffset);
    EXPECT_EQ(cback.flags, central.flags);
    EXPECT_EQ(cback.extraLength, 16);
    // The central header is longer than a local one, so only the signature can cause this refusal.
    EXPECT_FALSE(DecodeLocalHeader(cbytes, sizeof cbytes, back)) << "wrong signature";
}

TEST(ZipRecords, DescriptorEndRecordAndMarker)
{
    uint8_t d[kDataDescriptorSize];
    EncodeDataDescriptor({0x11223344, 100, 200}, d);
    EXPECT_EQ(std::vector<uint8_t>(d, d + 5), (std::vector<uint8_t>{0x50, 0x4B, 0x07, 0x08, 0x44}));
    DataDescriptor dback;
    ASSERT_TRUE(DecodeDataDescriptor(d, sizeof d, dback));
    EXPECT_EQ(dback.uncompressedSize, 200u);

    // 65535 is the largest comment length the 16-bit field can hold. No comment bytes follow in
    // the buffer, so decoding must not depend on their presence.
    EndRecord end{1, 1, 2, 5, 300, 4000, 65535};
    uint8_t e[kEndRecordSize];
    EncodeEndRecord(end, e);
    EXPECT_EQ(e[3], 0x06);
    EXPECT_EQ(e[20], 0xFF);
    EXPECT_EQ(e[21], 0xFF);
    EndRecord eback;
    ASSERT_TRUE(DecodeEndRecord(e, sizeof e, eback));
    EXPECT_EQ(eback.totalEntries, 5);
    EXPECT_EQ(eback.directoryOffset, 4000u);
    EXPECT_EQ(eback.commentLength, 65535);

    uint8_t marker[kSpanMarkerSize];
    EncodeSpanMarker(marker);
    // The marker has the same four bytes as the data descriptor's signature, so these bytes alone
    // do not tell the two apart.
    EXPECT_EQ(std::vector<uint8_t>(marker, marker + 4), (std::vector<uint8_t>{0x50, 0x4B, 0x07, 0x08}));
}

TEST(ZipRecords, KeenpackExtraFieldWritesTwelveAndReadsBothWords)
{
    uint8_t x[kKeenpackExtraSize];
    EncodeKeenpackExtra({7, 2, 0x8025}, x);
    // The size word counts what follows the 4-byte id and size: 4 for the serial, 2 for the
    // edition, 2 for the option word and 4 zeros make 12, or 16 bytes in all.
    const std::vector<uint8_t> expected = {0x51, 0x58, 0x0C, 0x00, 7, 0, 0, 0, 2, 0, 0x25, 0x80, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(x, x + sizeof x), expected);

    struct Case
    {
        uint8_t id0, id1, size0, size1;
        bool accepted;
    };
    const Case cases[] = {
        {0x51, 0x58, 0x0C, 0x00, true},
        {0x51, 0x58, 0x00, 0x04, true},
        {0x51, 0x58, 0x10, 0x00, false},
        {0x55, 0x54, 0x0C, 0x00, false},
    };
    // Only the first four bytes change; the payload stays as encoded above, so both accepted size
    // words must give the same fields.
    for (const Case& c : cases)
    {
        x[0] = c.id0;
        x[1] = c.id1;
        x[2] = c.size0;
        x[3] = c.size1;
        KeenpackExtraField back;
        EXPECT_EQ(DecodeKeenpackExtra(x, sizeof x, back), c.accepted);
        if (c.accepted)
        {
            EXPECT_EQ(back.folderSerial, 7u);
            EXPECT_EQ(back.edition, 2);
            EXPECT_EQ(back.optionWord, 0x8025);
        }
    }
    KeenpackExtraField shortField;
    EXPECT_FALSE(DecodeKeenpackExtra(x, 15, shortField));
}

TEST(ZipRecords, KeenpackSourceBodyAndTrailerLayout)
{
    KeenpackSourceBody body{0xC123, 4, -1, 4};
    uint8_t b[kKeenpackSourceBodySize];
    EncodeKeenpackSourceBody(body, b);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 0x23);
    EXPECT_EQ(b[2], 0xC1);
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(b[6], 4);
    EXPECT_EQ(b[10], 0xFF);
    EXPECT_EQ(b[14], 0xFF);
    EXPECT_EQ(b[18], 4);
    EXPECT_EQ(b[39], 0xFF);
    EXPECT_EQ(b[42], 0xFF);
    KeenpackSourceBody bback;
    ASSERT_TRUE(DecodeKeenpackSourceBody(b, sizeof b, bback));
    EXPECT_EQ(bback.optionWord, 0xC123);
    // The four FF bytes must be read as a signed value, otherwise this would come back as
    // 4294967295.
    EXPECT_EQ(bback.baseSerial, -1);
    // The first byte is the record's signature, so clearing it alone must be enough for a refusal.
    b[0] = 0;
    EXPECT_FALSE(DecodeKeenpackSourceBody(b, sizeof b, bback));

    KeenpackTrailer t;
    t.jobKind = 1;
    t.archiveDate = 2;
    t.optionWord = 0x8822;
    // These values describe one consistent layout: the directory at 4850 is 150 bytes long and
    // ends at 5000, the 22-byte end record leads to the user comment at 5022, and 10 bytes later
    // the block starts at 5032. The total comment length is 10 + 190 = 200.
    t.endRecordOffset = 5000;
    t.end = {0, 0, 3, 3, 150, 4850, 200};
    t.userCommentLength = 10;
    t.userCommentOffset = 5022;
    t.folderCount = 2;
    t.blockOffset = 5032;
    t.sourceRecordCount = 1;
    t.sourceRecordOffset = 5050;
    t.keenpackLength = 190;
    uint8_t tr[kKeenpackTrailerSize];
    EncodeKeenpackTrailer(t, tr);
    EXPECT_EQ(std::vector<uint8_t>(tr, tr + 4), (std::vector<uint8_t>{0x51, 0x58, 0x02, 0x01}));
    EXPECT_EQ(tr[6], 1);
    EXPECT_EQ(tr[8], 2);
    EXPECT_EQ(tr[10], 0x22);
    EXPECT_EQ(tr[11], 0x88);
    // 5000 is 0x1388, so its low byte 0x88 is stored first.
    EXPECT_EQ(tr[20], 5000 & 0xFF);
    EXPECT_EQ(tr[30], 3);
    EXPECT_EQ(tr[40], 200);
    EXPECT_EQ(tr[42], 10);
    EXPECT_EQ(tr[60], 2);
    EXPECT_EQ(tr[76], 190);
    KeenpackTrailer tback;
    ASSERT_TRUE(DecodeKeenpackTrailer(tr, sizeof tr, tback));
    EXPECT_EQ(tback.end.directoryOffset, 4850u);
    EXPECT_EQ(tback.userCommentOffset, 5022u);
    EXPECT_EQ(tback.sourceRecordOffset, 5050u);
    EXPECT_EQ(tback.keenpackLength, 190u);
}

TEST(ZipRecords, VolumeLabels)
{
    // Disks count from zero but labels from one, padded to three digits: disk 41 becomes 042.
    EXPECT_EQ(MakeVolumeLabel(0), "PKBACK# 001");
    EXPECT_EQ(MakeVolumeLabel(41), "PKBACK# 042");
    struct Case
    {
        const char* label;
        int disk;
    };
    const Case cases[] = {
        {"PKBACK# 003", 2},
        {"PKBACK# 001", 0},
        {"PKBACK# 000", 0},    // not disk -1
        {"PKBACK# 12", 0},     // ten characters
        {"PKBACKX 003", 0},
        {"PKBACK# 0x3", 0},
        {"MYDISK", 0},
        {"", 0},
    };
    // With value_or(0) a label that yields no disk looks the same as one naming the first disk, so
    // this table does not tell the two apart.
    for (const Case& c : cases)
        EXPECT_EQ(SetDiskFromVolumeLabel(c.label).value_or(0), c.disk) << c.label;
}

TEST(ZipRecords, CommentLimit)
{
    // The two lengths together may reach 65535 but not pass it: 65335 + 200 fits exactly, while
    // 65336 + 200 is one too many.
    EXPECT_TRUE(CommentFits(65535 - 200, 200));
    EXPECT_FALSE(CommentFits(65535 - 199, 200));
}
