// The two transfer blocks of a drag, as bytes: the CF_HDROP file list (the
// DROPFILES header and its names) and the shell's "Shell IDList Array"
// (CIDA). Every field is written and read here one at a time, little-endian,
// so the layouts never depend on a compiler's struct packing. Standard C++
// only: the host-native fuzz build compiles the readers as they are.
//
// CF_HDROP: offset 0 the offset of the names (20), 4 and 8 the drop point,
// 12 the non-client flag, 16 the wide-character flag; then the names, each
// NUL-terminated, and one more NUL. Offsets are 32-bit throughout, so a list
// is bounded only by what the allocator gives.
//
// CIDA: a 32-bit count n, n + 1 32-bit offsets from the block's start (the
// parent folder's absolute item-ID list first, then the items'), then the
// lists, each a run of items that begin with their own 16-bit size and end
// with a 16-bit zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint32_t kDropFilesHeaderSize = 20;
// The header and the list's closing NUL.
constexpr uint32_t kEmptyDropFilesSize = kDropFilesHeaderSize + 1;

void PutLe32(uint8_t* at, uint32_t value);
uint32_t GetLe32(const uint8_t* at);

// The header of an ANSI list with no drop point, and its closing NUL:
// kEmptyDropFilesSize bytes.
void WriteEmptyDropFiles(uint8_t* block);
// Appends a name to a list of `size` bytes in a block already grown to
// size + length + 1: the name over the old closing NUL, its NUL, the new
// closing NUL.
void AppendDropFileName(uint8_t* block, uint32_t size, const char* name, uint32_t length);

// The number of names in a CF_HDROP block of `size` bytes, or -1 when the
// block is not one: too short for its header, a names offset inside the
// header or past the end, or a list (ANSI or wide) not closed inside it.
long CountDropFiles(const uint8_t* data, size_t size);

// The header of a CIDA of `count` items: the count and the offset table.
constexpr uint32_t CidaHeaderSize(uint32_t count) { return 4 * count + 8; }
// Writes the count, the first offset and the parent list after the header;
// the block holds at least CidaHeaderSize(count) + parentSize bytes.
void WriteCidaStart(uint8_t* block, uint32_t count, const uint8_t* parent, uint32_t parentSize);
// Writes the offset-table entry `index` (1 for the first item) and copies
// the item's list to `offset`.
void WriteCidaItem(uint8_t* block, uint32_t index, uint32_t offset, const uint8_t* list, uint32_t size);
// Lowers the count of a CIDA whose last items could not be added.
void SetCidaCount(uint8_t* block, uint32_t count);

// Size of the item-ID list at `offset`, its terminator included; 0 when the
// list does not end inside the data or an item is shorter than its size word.
uint32_t IdListSizeAt(const uint8_t* data, size_t size, size_t offset);

struct CidaList
{
    uint32_t offset = 0;
    uint32_t size = 0;      // with the terminator
};

// The parent list and then each item's list of a CIDA of `size` bytes;
// false (and no lists) when the table or a list passes the end.
bool ReadCida(const uint8_t* data, size_t size, std::vector<CidaList>& lists);
