// What the preview of a selected item does with it, as plain rules: the
// preview kind of an item by its name's extension, the size limits of
// what is loaded into memory, and the texts shown instead of a preview.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Kind 0 is the statistics markup; the text view shows kinds 1 to 4 and 8
// alike, the picture view kinds 5 to 7.
enum PreviewKindCode
{
    PK_STATISTICS = 0,
    PK_OTHER = 1,
    PK_TEXT = 2,
    PK_PROGRAM = 3,
    PK_DOCUMENT = 4,
    PK_BITMAP = 5,
    PK_JPEG = 6,
    PK_GIF = 7,
    PK_SOUND = 8,
};

struct PreviewKindRow
{
    const char* extension;
    int kind;
};

// Searched in order; an extension matches case-insensitively and must
// have the row's length.
extern const std::array<PreviewKindRow, 21> PreviewKindTable;

// The kind of a name: the text after the last dot among its first 260
// characters, a name without a dot as a whole; 1 for anything the table
// does not hold (and for a name ending in a dot). nullptr gives 1.
int GetPreviewKind(const char* name);

inline bool IsPictureKind(int kind)
{
    return kind == PK_BITMAP || kind == PK_JPEG || kind == PK_GIF;
}

// What a picture that does not decode shows instead; "" for other kinds.
const char* PictureErrorText(int kind);

// Files on disk and archive members are loaded only below these sizes.
constexpr uint64_t kFilePreviewLimit = 2000000;
constexpr uint64_t kMemberPreviewLimit = 3000000;
// Shown after the location header for an item at or over its limit.
constexpr char kPreviewSizeError[] = "<b>Error:</b><p><p>This file exceeds the preview size limits.<p>";

// The bytes a preview shows: what was really read or extracted, never more
// than its buffer holds.
inline size_t PreviewLength(size_t got, size_t bufferSize)
{
    return got < bufferSize ? got : bufferSize;
}
