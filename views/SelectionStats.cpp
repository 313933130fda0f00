/*
 * Builds the status text for a selection from its counts, grouping the digits of each number on
 * the way.
 */
#include "views/SelectionStats.h"

#include "engine/catalogue/StringHelpers.h"

#include <cstdio>
#include <string>

char g_szSelectionStats[kSelectionStatsTextSize] = {};

namespace
{
std::string Grouped(std::uint64_t value)
{
    // The largest 64-bit value has 20 digits and 6 separators, so 27 bytes with the NUL fit.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(value));
    InsertThousandsSeparators(digits, sizeof digits);
    return digits;
}
}

void FormatSelectionStatsText(char* buffer, size_t size, unsigned files, std::uint64_t bytes, unsigned folders)
{
    if (size == 0)
        return;
    std::string text;
    if (files != 0)
        text += Grouped(files) + "  Files selected, containing - " + Grouped(bytes) + "   bytes.";
    if (folders != 0)
        text += Grouped(folders) + " Subfolders selected.";
    // Cuts a long text to size - 1 characters and terminates it.
    std::snprintf(buffer, size, "%s", text.c_str());
}
