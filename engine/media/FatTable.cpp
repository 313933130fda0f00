/*
 * Reads, writes and clears FAT entries in a caller's buffer; clearing goes through the get and set
 * helpers, so it needs no knowledge of how FAT12 shares bytes between neighbours.
 */
#include "engine/media/FatTable.h"

#include "zipformat/ByteOrder.h"

uint32_t FatBadClusterMark(FatType type)
{
    return type == FatType::fat12 ? 0xFF7 : 0xFFF7;
}

uint32_t FatEntriesIn(size_t bytes, FatType type)
{
    return static_cast<uint32_t>(type == FatType::fat12 ? bytes * 2 / 3 : bytes / 2);
}

uint32_t GetFatEntry(const uint8_t* table, uint32_t index, FatType type)
{
    if (type != FatType::fat12)
        return GetU16(table + size_t(index) * 2);
    const uint16_t pair = GetU16(table + index + index / 2);
    return (index & 1) != 0 ? pair >> 4 : pair & 0x0FFF;
}

void SetFatEntry(uint8_t* table, uint32_t index, FatType type, uint32_t value)
{
    if (type != FatType::fat12)
    {
        PutU16(table + size_t(index) * 2, static_cast<uint16_t>(value));
        return;
    }
    // Entry 3 starts at byte 3 + 1 = 4, whose low nibble belongs to entry 2; the masks keep the
    // neighbour's four bits.
    uint8_t* p = table + index + index / 2;
    const uint16_t pair = GetU16(p);
    const uint16_t entry = static_cast<uint16_t>(value & 0x0FFF);
    PutU16(p, (index & 1) != 0 ? static_cast<uint16_t>((pair & 0x000F) | (entry << 4))
                               : static_cast<uint16_t>((pair & 0xF000) | entry));
}

void ClearFatPiece(uint8_t* piece, size_t bytes, FatType type, uint32_t firstEntry, uint32_t clusterCount)
{
    const uint32_t count = FatEntriesIn(bytes, type);
    const uint64_t lastEntry = uint64_t(clusterCount) + 1;
    const uint32_t bad = FatBadClusterMark(type);
    // A piece from entry 0 skips two entries, later ones none. With 2,847 clusters lastEntry is
    // 2,848, so a piece from entry 2,048 stops at i = 801.
    for (uint32_t i = firstEntry < 2 ? 2 - firstEntry : 0; i < count; ++i)
    {
        if (firstEntry + uint64_t(i) > lastEntry)
            break;
        if (GetFatEntry(piece, i, type) != bad)
            SetFatEntry(piece, i, type, 0);
    }
}
