/*
 * Folds bytes through a lower-case table built on first use. Comparisons all end in CompareNamesN,
 * so equality and order agree.
 */
#include "engine/catalogue/NameOrder.h"

#include <windows.h>

namespace
{
struct FoldTable
{
    unsigned char lower[256];

    FoldTable()
    {
        for (int c = 0; c < 256; ++c) {
            char text[2] = {static_cast<char>(c), 0};
            // Only bytes from 0x80 up depend on the code page.
            if (c >= 0x80)
                CharLowerBuffA(text, 1);
            else if (c >= 'A' && c <= 'Z')
                text[0] = static_cast<char>(c - 'A' + 'a');
            lower[c] = static_cast<unsigned char>(text[0]);
        }
    }
};

const unsigned char* Table()
{
    static const FoldTable table;
    return table.lower;
}
}

char FoldNameChar(char c)
{
    return static_cast<char>(Table()[static_cast<unsigned char>(c)]);
}

int CompareNamesN(const char* a, const char* b, size_t limit)
{
    const unsigned char* fold = Table();
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    for (size_t i = 0; i < limit; ++i) {
        int d = fold[x[i]] - fold[y[i]];
        // Equal bytes with x at 0 mean both names ended. A shorter name sorts first: "AB" against
        // "ABC" gives 0 - 'c', or -99.
        if (d != 0 || x[i] == 0)
            return d;
    }
    return 0;
}

int CompareNames(const char* a, const char* b)
{
    return CompareNamesN(a, b, static_cast<size_t>(-1));
}

bool NamesEqual(const char* a, const char* b)
{
    return CompareNames(a, b) == 0;
}
