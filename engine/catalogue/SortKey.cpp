/*
 * Works out the percentage saved: 30 packed from 120 gives 75.
 */
#include "engine/catalogue/SortKey.h"

int CompressionRatio(uint32_t packed, uint32_t size)
{
    if (size == 0)
        return 0;
    return static_cast<int>(100 - static_cast<int64_t>(packed) * 100 / size);
}
