#include "views/ListSortOrder.h"

void SortBy(SortKeyList& keys, int key)
{
    int* codes = keys.codes;
    const int field = key & ~1;
    if ((codes[0] & ~1) == field) {
        codes[0] ^= 1;
        return;
    }
    // Where the key stood among the user's keys; the third slot when it
    // was not there, so that the third key falls out.
    int from = 2;
    for (int i = 1; i < 3; ++i)
        if ((codes[i] & ~1) == field) {
            from = i;
            break;
        }
    for (int i = from; i > 0; --i)
        codes[i] = codes[i - 1];
    codes[0] = key;
}

void GetSortOrder(const SortKeyList& keys, int32_t order[3])
{
    for (int i = 0; i < 3; ++i)
        order[i] = keys.codes[i];
}

void SetSortOrder(SortKeyList& keys, const int32_t order[3])
{
    for (int i = 0; i < 3; ++i)
        keys.codes[i] = order[i];
}
