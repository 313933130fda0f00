// The key vocabulary of the list sorts. A key list is four codes tried in
// order; 0 (or 1) ends it early. An even code sorts ascending by its field,
// the odd code one higher descending by the same field.
#pragma once

#include <cstdint>

enum SortKey
{
    SK_NONE = 0,
    SK_NAME = 2,       // name without regard to case, first 256 characters
    SK_EXTENSION = 4,  // the name from its extension offset on, likewise
    SK_DATE = 6,       // DOS date
    SK_TIME = 8,       // DOS time to the minute (two-second field masked out)
    SK_SIZE = 10,      // size (uncompressed size of a member)
    SK_RATIO = 12,     // compression ratio of a member, whole percent
    SK_PACKED = 14,    // packed size of a member
    SK_PATH = 16,      // a file's catalogue folder name; a member's folder part
    SK_SOURCE = 18,    // a member's Keenpack source folder
    SK_POSITION = 30,  // a member's local header offset
    SK_STATUS = 32,    // member rows: KeenpackStatus; member table: edition counter
    SK_DISK = 34,      // a member's disk number
};

struct SortKeyList
{
    int codes[4] = {0, 0, 0, 0};
};

// Names are compared over at most this many characters.
constexpr int kSortNameLimit = 256;

// <0, 0 or >0 by value: unsigned sizes and offsets must not be compared by
// the sign of a 32-bit difference, which is wrong beyond 2 GiB.
template <typename T>
int ThreeWay(T a, T b)
{
    return (a > b) - (a < b);
}

// 100 - packed * 100 / size, in whole percent, computed in 64 bits; 0 when
// the size is 0.
int CompressionRatio(uint32_t packed, uint32_t size);

// A DOS time to the minute.
inline uint16_t DosTimeMinutes(uint16_t dosTime)
{
    return static_cast<uint16_t>(dosTime & ~0x1Fu);
}

// Runs a key list: compareField(field) gives the three-way result for one
// even key code. True when the first record is less than the second.
template <typename CompareField>
bool LessByKeys(const SortKeyList& keys, CompareField compareField)
{
    for (int code : keys.codes) {
        if (code == SK_NONE || code == SK_NONE + 1)
            return false;
        int result = compareField(code & ~1);
        if (code & 1)
            result = -result;
        if (result != 0)
            return result < 0;
    }
    return false;
}
