/*
 * Classifies files by looking up their extension in two fixed tables, one for the item kind and
 * one for the icon offset. Both go through Lookup, which ignores case and falls back to a default.
 */
#include "engine/catalogue/ItemKind.h"

#include "engine/catalogue/NameOrder.h"

#include <cstring>

namespace
{
struct ExtensionRow
{
    const char* extension;
    int value;
};

const ExtensionRow kKindRows[] = {
    {"exe", IK_PROGRAM}, {"com", IK_PROGRAM}, {"bat", IK_PROGRAM}, {"zip", IK_ZIP},
};

// The small-icon strip: one 20-pixel cell per icon, the plain file icon at 0.
const ExtensionRow kIconRows[] = {
    {"ini", 20},  {"exe", 40},  {"com", 40},  {"bat", 40},  {"dll", 60},  {"sys", 80},
    {"zip", 100}, {"arc", 100}, {"zoo", 100}, {"arj", 100}, {"lha", 100}, {"bmp", 120},
    {"cdr", 140}, {"wav", 160}, {"hlp", 180}, {"txt", 200}, {"ttf", 220}, {"fon", 240},
    {"doc", 260}, {"xls", 280}, {"htm", 880},
};
static_assert(sizeof kIconRows / sizeof kIconRows[0] == 21);

// The first matching row wins; null or empty text gives the default without a search.
template <size_t N>
int Lookup(const ExtensionRow (&rows)[N], const char* text, int otherwise)
{
    if (text == nullptr || *text == 0)
        return otherwise;
    for (const ExtensionRow& row : rows)
        if (NamesEqual(row.extension, text))
            return row.value;
    return otherwise;
}
}

int KindOfExtension(const char* extension)
{
    return Lookup(kKindRows, extension, IK_FILE);
}

const char* ExtensionOrWholeName(const char* name)
{
    if (name == nullptr)
        return "";
    // Overwritten at each dot, so "a.tar.gz" ends at "gz". "name." gives an empty text, not the
    // whole name.
    const char* behindDot = nullptr;
    for (int i = 0; i < 260 && name[i] != 0; ++i)
        if (name[i] == '.')
            behindDot = name + i + 1;
    return behindDot ? behindDot : name;
}

int GetFileIconOffset(const char* fileName)
{
    // A name without a dot is looked up whole, so a file called just "zip" gets offset 100.
    return Lookup(kIconRows, ExtensionOrWholeName(fileName), 0);
}
