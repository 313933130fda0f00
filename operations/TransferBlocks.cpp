/*
 * Builds and checks the two drag blocks in memory the caller has allocated. The writers check no
 * bounds and rely on the block being large enough. The readers take a size and test each access
 * against it, so a damaged block ends in -1, 0 or false.
 */
#include "operations/TransferBlocks.h"

#include <cstring>

void PutLe32(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
}

uint32_t GetLe32(const uint8_t* at)
{
    // Each byte is widened before its shift; as an int, a top byte of 0x80 or more would run into
    // the sign bit.
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

void WriteEmptyDropFiles(uint8_t* block)
{
    PutLe32(block + 0, kDropFilesHeaderSize);
    PutLe32(block + 4, 0);      // drop point x
    PutLe32(block + 8, 0);      // drop point y
    PutLe32(block + 12, 0);     // not in the non-client area
    PutLe32(block + 16, 0);     // ANSI names
    block[kDropFilesHeaderSize] = 0;
}

void AppendDropFileName(uint8_t* block, uint32_t size, const char* name, uint32_t length)
{
    // Appending "a.txt" to an empty list of 21 bytes writes the name at 20 to 24 and NULs at 25
    // and 26, so the list is then 27 bytes long.
    uint8_t* at = block + size - 1;
    std::memcpy(at, name, length);
    at[length] = 0;
    at[length + 1] = 0;
}

long CountDropFiles(const uint8_t* data, size_t size)
{
    if (data == nullptr || size < kEmptyDropFilesSize)
        return -1;
    const uint32_t offset = GetLe32(data);
    const size_t unit = GetLe32(data + 16) != 0 ? 2 : 1;
    if (offset < kDropFilesHeaderSize || offset >= size)
        return -1;
    long count = 0;
    size_t at = offset;
    for (;;) {
        size_t length = 0;
        for (;; at += unit, ++length) {
            // Checked before each character, which also covers the second byte read for a wide
            // one.
            if (at + unit > size)
                return -1;
            if (data[at] == 0 && (unit == 1 || data[at + 1] == 0))
                break;
        }
        at += unit;
        // An empty name is the closing NUL: "a", NUL, "b", NUL, NUL counts 2.
        if (length == 0)
            return count;
        ++count;
    }
}

void WriteCidaStart(uint8_t* block, uint32_t count, const uint8_t* parent, uint32_t parentSize)
{
    PutLe32(block, count);
    PutLe32(block + 4, CidaHeaderSize(count));
    std::memcpy(block + CidaHeaderSize(count), parent, parentSize);
}

void WriteCidaItem(uint8_t* block, uint32_t index, uint32_t offset, const uint8_t* list, uint32_t size)
{
    PutLe32(block + 4 + 4 * index, offset);
    std::memcpy(block + offset, list, size);
}

void SetCidaCount(uint8_t* block, uint32_t count)
{
    // Only the count changes. Offsets run from the block's start, so the lists stay valid behind
    // the unused table entries.
    PutLe32(block, count);
}

uint32_t IdListSizeAt(const uint8_t* data, size_t size, size_t offset)
{
    size_t at = offset;
    for (;;) {
        if (at > size || size - at < 2)
            return 0;
        const size_t item = size_t(data[at]) | size_t(data[at + 1]) << 8;
        if (item == 0)
            break;
        // A size of 1 would not cover its own size word, and a larger one than the bytes left
        // would carry the walk past the end.
        if (item < 2 || item > size - at)
            return 0;
        at += item;
    }
    // One item of 4 bytes and the terminator give 6.
    const size_t total = at + 2 - offset;
    return total > UINT32_MAX ? 0 : static_cast<uint32_t>(total);
}

bool ReadCida(const uint8_t* data, size_t size, std::vector<CidaList>& lists)
{
    lists.clear();
    if (data == nullptr || size < 8)
        return false;
    const uint32_t count = GetLe32(data);
    // Dividing keeps a huge count from wrapping the product: 20 bytes have room for 3 items at
    // most.
    if (count > (size - 8) / 4)
        return false;
    std::vector<CidaList> found;
    // Runs to count inclusive, because the parent's offset comes before the items'.
    for (uint32_t i = 0; i <= count; ++i) {
        CidaList list;
        list.offset = GetLe32(data + 4 + 4 * size_t(i));
        if (list.offset < CidaHeaderSize(count))
            return false;
        list.size = IdListSizeAt(data, size, list.offset);
        if (list.size == 0)
            return false;
        found.push_back(list);
    }
    // Handed over only when every list has passed, so a failure leaves the caller's vector empty.
    lists = std::move(found);
    return true;
}
