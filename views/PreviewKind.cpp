/*
 * Finds how an item is previewed by cutting the extension out of its name and looking it up in a
 * fixed table. The same kind codes choose the message for a picture that cannot be shown.
 */
#include "views/PreviewKind.h"

#include <cctype>
#include <cstring>

// The array size must equal the number of rows: a spare element would hold a null extension, which
// std::strlen cannot take.
const std::array<PreviewKindRow, 21> PreviewKindTable = {{
    {"ini", PK_TEXT}, {"htm", PK_TEXT}, {"html", PK_TEXT}, {"cpp", PK_TEXT}, {"c", PK_TEXT},
    {"h", PK_TEXT}, {"cxx", PK_TEXT}, {"hxx", PK_TEXT}, {"rc", PK_TEXT},
    {"exe", PK_PROGRAM}, {"com", PK_PROGRAM}, {"dll", PK_PROGRAM},
    {"doc", PK_DOCUMENT},
    {"bat", PK_TEXT}, {"sys", PK_TEXT}, {"txt", PK_TEXT},
    {"bmp", PK_BITMAP},
    {"jpg", PK_JPEG}, {"jpeg", PK_JPEG},
    {"gif", PK_GIF},
    {"wav", PK_SOUND},
}};

namespace
{
constexpr size_t kNameScan = 260;

bool SameText(const char* a, const char* b, size_t length)
{
    // The casts matter because std::tolower is undefined for negative char values.
    for (size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}

int GetPreviewKind(const char* name)
{
    if (name == nullptr)
        return PK_OTHER;
    size_t length = 0;
    const char* extension = name;
    // Each dot moves the start, so "a.tar.gz" ends with "gz".
    for (; length < kNameScan && name[length] != '\0'; ++length)
        if (name[length] == '.')
            extension = name + length + 1;
    // Past the scanned part the name still counts when there was no dot.
    const size_t extensionLength =
        extension == name ? std::strlen(name) : std::strlen(extension);
    // Comparing lengths first keeps SameText inside both strings and stops "htm" from matching
    // "html".
    for (const PreviewKindRow& row : PreviewKindTable)
        if (std::strlen(row.extension) == extensionLength && SameText(extension, row.extension, extensionLength))
            return row.kind;
    return PK_OTHER;
}

const char* PictureErrorText(int kind)
{
    switch (kind) {
    case PK_BITMAP: return "Unsupported Bitmap format";
    case PK_JPEG: return "Invalid JPEG format";
    case PK_GIF: return "Invalid GIF format";
    default: return "";
    }
}
