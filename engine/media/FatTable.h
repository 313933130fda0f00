// Entries of a file allocation table held in memory, and the quick format's
// clearing of them. FAT12 packs two 12-bit entries into three bytes (the
// first in the low 12 bits, the second in the high 12); FAT16 entries are
// 16-bit little-endian words.
#pragma once

#include "engine/media/FatBootSector.h"

#include <cstddef>
#include <cstdint>

// The mark of a cluster that must never be used (0xFF7 or 0xFFF7).
uint32_t FatBadClusterMark(FatType type);

// Whole entries in bytes of a table: bytes × 2 / 3 (FAT12) or bytes / 2.
uint32_t FatEntriesIn(size_t bytes, FatType type);

// Entry index of a table starting at table[0]; index < FatEntriesIn.
uint32_t GetFatEntry(const uint8_t* table, uint32_t index, FatType type);
void SetFatEntry(uint8_t* table, uint32_t index, FatType type, uint32_t value);

// One piece of the first FAT, read from the volume: its entries are those
// from firstEntry on (a piece boundary keeps FAT12 pairs whole: firstEntry
// is even). Entries 2 to clusterCount + 1 become 0, except those holding the
// bad-cluster mark; entries 0 and 1 (media and end marks) stay, as do the
// unused ones after the last cluster.
void ClearFatPiece(uint8_t* piece, size_t bytes, FatType type, uint32_t firstEntry, uint32_t clusterCount);
