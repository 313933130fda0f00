/*
 * Checks the boot sector parser and the FAT entry functions without a drive, on generated images
 * and on tables written out byte by byte. The boot tests go from known layout figures to single
 * changes that must turn the type to none, or move it across the FAT12 and FAT16 bound. The table
 * tests first pin how entries are packed, then use the same get and set functions to build pieces
 * for ClearFatPiece and read them back, so a packing error shows up first in the hand-made tables.
 */
#include "FatImage.h"

#include "engine/media/FatBootSector.h"
#include "engine/media/FatTable.h"
#include "zipformat/ByteOrder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

TEST(FatBootSector, ReadsTheFieldsOfBothImages)
{
    // The figures follow from one another: 1 reserved sector and two FATs of 9 put the root
    // directory at 19, its 14 sectors put the data at 33, and 2,880 - 33 leaves 2,847 clusters of
    // one sector.
    const FatImage floppy = MakeFatImage(kFloppy144);
    EXPECT_EQ(floppy.boot.type, FatType::fat12);
    EXPECT_EQ(floppy.boot.clusterCount, 2847u);
    EXPECT_EQ(floppy.boot.FirstRootSector(), 19u);
    EXPECT_EQ(floppy.boot.RootSectors(), 14u);
    EXPECT_EQ(floppy.boot.FirstDataSector(), 33u);

    const FatImage fat16 = MakeFatImage(kSmallFat16);
    EXPECT_EQ(fat16.boot.type, FatType::fat16);
    EXPECT_EQ(fat16.boot.clusterCount, 4331u);
    EXPECT_EQ(fat16.boot.RootSectors(), 32u);
}

// One change to a good floppy boot sector per row, and the type it gives.
struct BootCase
{
    const char* what;
    std::function<void(uint8_t*)> change;
    FatType type;
};

TEST(FatBootSector, RefusesWhatIsNotFat12OrFat16)
{
    // The rows that change sizes keep the rest plausible, so that one rule decides. With 4,132
    // sectors and two FATs of 16, data starts at 1 + 32 + 14 = 47 and 4,085 clusters remain, the
    // lowest FAT16 count; one cluster fewer is FAT12. The row with 70,000 sectors has FATs large
    // enough for its 69,385 clusters, so the cluster count itself must refuse it.
    const BootCase cases[] = {
        {"unchanged", [](uint8_t*) {}, FatType::fat12},
        {"32-bit sector count", [](uint8_t* b) { PutU16(b + 19, 0); PutU32(b + 32, 2880); }, FatType::fat12},
        {"jump E9", [](uint8_t* b) { b[0] = 0xE9; }, FatType::fat12},
        {"no 55 AA", [](uint8_t* b) { b[511] = 0; }, FatType::none},
        {"no jump", [](uint8_t* b) { b[0] = 0; }, FatType::none},
        {"1,024-byte sectors", [](uint8_t* b) { PutU16(b + 11, 1024); }, FatType::none},
        {"three sectors a cluster", [](uint8_t* b) { b[13] = 3; }, FatType::none},
        {"no FAT", [](uint8_t* b) { b[16] = 0; }, FatType::none},
        {"FAT32 (no 16-bit FAT size)", [](uint8_t* b) { PutU16(b + 22, 0); }, FatType::none},
        {"no root directory", [](uint8_t* b) { PutU16(b + 17, 0); }, FatType::none},
        {"no data area", [](uint8_t* b) { PutU16(b + 19, 33); }, FatType::none},
        {"too many clusters for FAT16", [](uint8_t* b) { PutU16(b + 19, 0); PutU32(b + 32, 70000); PutU16(b + 22, 300); }, FatType::none},
        {"FAT too small for its clusters", [](uint8_t* b) { PutU16(b + 22, 4); }, FatType::none},
        {"4,085 clusters is FAT16", [](uint8_t* b) { PutU16(b + 19, 47 + 4085); PutU16(b + 22, 16); }, FatType::fat16},
        {"4,084 clusters is FAT12", [](uint8_t* b) { PutU16(b + 19, 39 + 4084); PutU16(b + 22, 12); }, FatType::fat12},
    };
    const FatImage floppy = MakeFatImage(kFloppy144);
    for (const BootCase& c : cases)
    {
        // A fresh copy for each row, since the change is made in place and must not reach the next
        // row.
        std::vector<uint8_t> sector(floppy.bytes.begin(), floppy.bytes.begin() + 512);
        c.change(sector.data());
        EXPECT_EQ(ParseFatBootSector(sector.data(), sector.size()).type, c.type) << c.what;
    }
    EXPECT_EQ(ParseFatBootSector(floppy.bytes.data(), 511).type, FatType::none) << "short sector";
}

TEST(FatTable, EntriesOfHandMadeTables)
{
    // FAT12: FF0 FFF 003 004 FF7 000 packed two in three bytes.
    std::vector<uint8_t> fat12 = {0xF0, 0xFF, 0xFF, 0x03, 0x40, 0x00, 0xF7, 0x0F, 0x00};
    const uint32_t want12[] = {0xFF0, 0xFFF, 0x003, 0x004, 0xFF7, 0x000};
    ASSERT_EQ(FatEntriesIn(fat12.size(), FatType::fat12), 6u);
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(GetFatEntry(fat12.data(), i, FatType::fat12), want12[i]) << i;
    // Odd and even FAT12 entries share a middle byte, and a set must keep the neighbour's half.
    // Entry 3 = ABC turns 40 00 into C0 AB, with the low half of the first byte left to entry 2;
    // entry 4 = 123 turns F7 0F into 23 01.
    SetFatEntry(fat12.data(), 3, FatType::fat12, 0xABC);
    SetFatEntry(fat12.data(), 4, FatType::fat12, 0x123);
    EXPECT_EQ(fat12, (std::vector<uint8_t>{0xF0, 0xFF, 0xFF, 0x03, 0xC0, 0xAB, 0x23, 0x01, 0x00}));

    std::vector<uint8_t> fat16 = {0xF8, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0xF7, 0xFF};
    EXPECT_EQ(FatEntriesIn(fat16.size(), FatType::fat16), 4u);
    EXPECT_EQ(GetFatEntry(fat16.data(), 3, FatType::fat16), 0xFFF7u);
    SetFatEntry(fat16.data(), 2, FatType::fat16, 0x1234);
    EXPECT_EQ(fat16[4], 0x34);
    EXPECT_EQ(fat16[5], 0x12);
}

struct ClearCase
{
    const char* what;
    FatType type;
    uint32_t firstEntry;
    uint32_t clusterCount;
    std::vector<uint32_t> before;
    std::vector<uint32_t> after;
};

TEST(FatTable, ClearFatPieceKeepsReservedBadAndSlackEntries)
{
    // Clusters are numbered from 2, so a count of 4 ends at entry 5: in the first row entries 6
    // and 7 are slack and stay. In the later piece, entries 6 to 9 are within 8 clusters, 7 is
    // bad, and 10 and 11 stay.
    const ClearCase cases[] = {
        {"FAT12 first piece", FatType::fat12, 0, 4, {0xFF0, 0xFFF, 3, 0xFF7, 0xFFF, 6, 7, 0xFF7},
         {0xFF0, 0xFFF, 0, 0xFF7, 0, 0, 7, 0xFF7}},
        {"FAT16 first piece", FatType::fat16, 0, 3, {0xFFF8, 0xFFFF, 0xFFF7, 5, 0xFFFF, 9},
         {0xFFF8, 0xFFFF, 0xFFF7, 0, 0, 9}},
        {"later piece: entry 0 of it is cluster 6", FatType::fat12, 6, 8, {7, 0xFF7, 9, 0xFFF, 1, 2},
         {0, 0xFF7, 0, 0, 1, 2}},
        {"piece wholly after the last cluster", FatType::fat16, 8, 4, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"FAT16 bad mark of FAT12 is no bad mark", FatType::fat16, 0, 3, {0xFFF8, 0xFFFF, 0x0FF7, 0xFFF7},
         {0xFFF8, 0xFFFF, 0, 0xFFF7}},
    };
    for (const ClearCase& c : cases)
    {
        // Two FAT12 entries take three bytes, rounded up for an odd count: 6 entries give 9 bytes,
        // 8 give 12.
        const size_t bytes = c.type == FatType::fat12 ? (c.before.size() * 3 + 1) / 2 : c.before.size() * 2;
        std::vector<uint8_t> piece(bytes, 0);
        for (uint32_t i = 0; i < c.before.size(); ++i)
            SetFatEntry(piece.data(), i, c.type, c.before[i]);
        ClearFatPiece(piece.data(), piece.size(), c.type, c.firstEntry, c.clusterCount);
        std::vector<uint32_t> after;
        for (uint32_t i = 0; i < c.before.size(); ++i)
            after.push_back(GetFatEntry(piece.data(), i, c.type));
        EXPECT_EQ(after, c.after) << c.what;
    }
}
