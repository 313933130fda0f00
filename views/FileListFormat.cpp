/*
 * Turns sizes and packed DOS dates and times into the text of the list's columns, and picks the
 * message for a list without rows; nothing is kept between calls.
 */
#include "views/FileListFormat.h"

#include "engine/catalogue/FolderNode.h"
#include "engine/catalogue/StringHelpers.h"

#include <cstdio>

std::string FormatFileSize(uint64_t size)
{
    // 20 digits and 6 separators at most.
    char text[32];
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(size));
    InsertThousandsSeparators(text, sizeof text);
    return text;
}

std::string FormatListDate(uint16_t dosDate)
{
    char text[12];
    FormatDosDate(text, dosDate);
    text[11] = 0;
    return text;
}

std::string FormatDosTime(uint16_t dosTime)
{
    // The hour is in bits 11 to 15 and the minute in bits 5 to 10: 0x48A0 gives 9 and 5, so "
    // 9:05a"; hour 0 shows as 12 with an a.
    const unsigned hour = dosTime >> 11;
    const unsigned minute = (dosTime >> 5) & 0x3F;
    unsigned clock = hour % 12;
    if (clock == 0)
        clock = 12;
    char text[16];
    std::snprintf(text, sizeof text, "%2u:%02u%c", clock, minute, hour < 12 ? 'a' : 'p');
    return text;
}

std::string SizeColumnPattern(uint64_t largestSize)
{
    if (largestSize == 0)
        return "0";
    size_t digits = 0;
    for (uint64_t rest = largestSize; rest != 0; rest /= 10)
        ++digits;
    return std::string(digits + 1, '0');
}

const char* FileListEmptyText(int folder, uint16_t folderFlags, bool listNotEmpty)
{
    if (folder == -1)
        return "";
    if (!(folderFlags & FN_DRIVE))
        return listNotEmpty ? "processing" : "This folder is empty";
    // Only a drive whose upper flag byte is at least 0x40 gets one of the two media messages;
    // below that, listNotEmpty decides.
    if ((folderFlags >> 8) < 0x40)
        return listNotEmpty ? "processing" : "This volume is empty";
    if (folderFlags & FN_NOT_READY)
        return "Insert disk in drive";
    return "Media is not formatted";
}
