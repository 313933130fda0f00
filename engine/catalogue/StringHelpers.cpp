/*
 * Gathers small text routines for paths, file names, dates, numbers and wildcard masks. Most work
 * in place or in a buffer the caller supplies; some take its size and cut or refuse, while the
 * others rely on the caller for enough room. Path routines split at the backslash, and comparisons
 * without regard to case share the folding of NameOrder, so masks and folder names match alike.
 */
#include "engine/catalogue/StringHelpers.h"

#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/NameOrder.h"

#include <algorithm>
#include <cstring>

namespace
{
const char* LastOf(const char* text, char ch)
{
    return text ? std::strrchr(text, ch) : nullptr;
}

// Copies at most destSize - 1 characters and terminates.
void CopyBounded(char* dest, size_t destSize, const char* source, size_t length)
{
    if (destSize == 0)
        return;
    length = std::min(length, destSize - 1);
    std::memcpy(dest, source, length);
    dest[length] = 0;
}
}

bool IsAsciiLetter(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool IsNonAlnum(int c)
{
    return c != 0 && !IsAsciiLetter(c) && !IsAsciiDigit(c);
}

void StripToFolder(char* path)
{
    if (path == nullptr || *path == 0)
        return;
    char* slash = std::strrchr(path, '\\');
    if (slash == nullptr) {
        path[1] = 0;
        return;
    }
    // A drive root keeps its backslash: "C:\X.TXT" becomes "C:\", while "C:\A\X.TXT" becomes
    // "C:\A".
    bool driveRoot = slash == path + 2 && path[1] == ':';
    slash[driveRoot ? 1 : 0] = 0;
}

int StripExtensionInPlace(char* name)
{
    char* dot = const_cast<char*>(LastOf(name, '.'));
    // A dot in first place begins the name rather than an extension, so ".profile" stays whole.
    if (dot != nullptr && dot != name)
        *dot = 0;
    return 0;
}

void StripExtension(CString& name)
{
    int dot = name.ReverseFind('.');
    if (dot > 0)
        name = name.Left(dot);
}

// Returns a pointer into path, not a copy. A trailing separator gives an empty string, and null
// gives null.
const char* FindFileNamePart(const char* path)
{
    const char* part = path;
    for (const char* p = path; p && *p; ++p)
        if (*p == '\\' || *p == '/')
            part = p + 1;
    return part;
}

// Keeps head characters from the front and fills the rest from the end. "C:\DOCS\FILE.TXT" with
// limit 12 and head 3 leaves a tail of 6 and gives "C:\...LE.TXT". dest needs limit + 1 bytes when
// the text is shortened.
void EllipsizePath(char* dest, const char* source, int limit, int head)
{
    if (limit < 0)
        limit = 0;
    int length = StrLength(source);
    if (length <= limit) {
        std::memcpy(dest, source, static_cast<size_t>(length) + 1);
        return;
    }
    // "..." takes three of the limit; the head gets what is left of it.
    int dots = std::min(3, limit);
    head = std::clamp(head, 0, limit - dots);
    int tail = limit - dots - head;
    std::memcpy(dest, source, static_cast<size_t>(head));
    std::memcpy(dest + head, "...", static_cast<size_t>(dots));
    std::memcpy(dest + head + dots, source + length - tail, static_cast<size_t>(tail));
    dest[limit] = 0;
}

// Drops the folder and, on request, each bracketed part: "C:\A\FILE[1].ZIP" gives "FILE.ZIP". A
// '[' with no ']' after it is copied as it stands.
void GetNameWithoutTags(CString& name, const CString& path, bool dropTags)
{
    const char* text = path;
    const char* slash = LastOf(text, '\\');
    const char* part = slash ? slash + 1 : text;
    std::string out;
    for (const char* p = part; *p; ++p) {
        if (dropTags && *p == '[') {
            const char* close = std::strchr(p, ']');
            if (close != nullptr) {
                // The loop's own step then moves past the closing bracket.
                p = close;
                continue;
            }
        }
        out += *p;
    }
    name = CString(std::move(out));
}

void ExtractCleanName(char* dest, size_t destSize, const char* path, bool dropTags)
{
    CString name;
    GetNameWithoutTags(name, path ? path : "", dropTags);
    CopyBounded(dest, destSize, name, static_cast<size_t>(name.GetLength()));
}

// The result counts the terminator: ".ZIP" copied whole returns 5, and 0 means there is no
// extension.
int GetExtensionWithDot(char* dest, size_t destSize, const char* name)
{
    const char* dot = LastOf(name, '.');
    if (dot == nullptr || dot == name) {
        CopyBounded(dest, destSize, "", 0);
        return 0;
    }
    size_t length = std::strlen(dot);
    CopyBounded(dest, destSize, dot, length);
    return static_cast<int>(std::min(length, destSize ? destSize - 1 : 0)) + 1;
}

// Writes neither padding nor a terminator, so the caller prepares the buffer. "42" with width 5
// and offset 0 lands at positions 3 and 4; longer text keeps its first width characters.
int PlaceRightAligned(char* buffer, const char* text, int width, int offset)
{
    int length = std::min(StrLength(text), std::max(width, 0));
    std::memcpy(buffer + offset + width - length, text, static_cast<size_t>(length));
    return length;
}

bool AddTrailingBackslash(char* path, size_t size)
{
    size_t length = std::strlen(path);
    if (length == 0 || path[length - 1] == '\\')
        return true;
    // Room is needed for the backslash and the terminator; on false the path is unchanged.
    if (length + 2 > size)
        return false;
    path[length] = '\\';
    path[length + 1] = 0;
    return true;
}

// Segments count from 0, so index 1 of "C:\A\B" is "A". A trailing backslash yields one more,
// empty segment with result 1; 0 means the path has no such segment, which ends the loop in
// PathContainsFolder.
int GetPathSegment(CString& segment, const char* path, int index)
{
    segment.Empty();
    if (path == nullptr || index < 0)
        return 0;
    const char* start = path;
    for (int i = 0; i < index; ++i) {
        start = std::strchr(start, '\\');
        if (start == nullptr)
            return 0;
        ++start;
    }
    const char* end = std::strchr(start, '\\');
    segment = CString(start, static_cast<int>(end ? end - start : std::strlen(start)));
    return 1;
}

bool PathContainsFolder(const char* name, const char* path)
{
    CString segment;
    // Whole segments are compared, so "DOC" is not found in "C:\DOCS".
    for (int i = 0; GetPathSegment(segment, path, i); ++i)
        if (NamesEqual(segment, name))
            return true;
    return false;
}

const char* FindChar(const char* text, int ch)
{
    return std::strchr(text, ch);
}

int StrLength(const char* text)
{
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

char* StrCopy(char* dest, const char* source)
{
    return std::strcpy(dest, source);
}

void CopyToCString(CString& dest, const char* text)
{
    dest = text ? text : "";
}

// Compares only over the length of b, so "ABCD" against "ABC" gives 0. A shorter a stops at its
// own terminator, which differs from b's character there.
int StrCompare(const char* a, const char* b)
{
    for (size_t i = 0; b[i] != 0; ++i) {
        int d = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
        if (d != 0)
            return d;
    }
    return 0;
}

int StrCompareNoCase(const char* a, const char* b)
{
    for (size_t i = 0; b[i] != 0; ++i) {
        int d = static_cast<unsigned char>(FoldNameChar(a[i])) -
                static_cast<unsigned char>(FoldNameChar(b[i]));
        if (d != 0)
            return d;
    }
    return 0;
}

char* StrAppend(char* dest, const char* source)
{
    return std::strcat(dest, source);
}

// Needs 12 bytes. The value 21093 splits into year 41, month 3 and day 5 and gives "Mar-05-2021".
void FormatDosDate(char* buffer, unsigned short dosDate)
{
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    unsigned month = (dosDate >> 5) & 0x0F;
    unsigned day = dosDate & 0x1F;
    unsigned year = (dosDate >> 9) + 1980u;
    // Month and day start at 1 in a DOS date, so 0 would index before the table; the value 0 comes
    // out as "Jan-01-1980".
    if (month == 0 || month > 12)
        month = 1;
    if (day == 0)
        day = 1;
    std::memcpy(buffer, kMonths[month - 1], 3);
    std::memcpy(buffer + 3, "-00-0000", 9);
    buffer[4] = static_cast<char>('0' + day / 10);
    buffer[5] = static_cast<char>('0' + day % 10);
    for (int i = 10; i >= 7; --i, year /= 10)
        buffer[i] = static_cast<char>('0' + year % 10);
}

bool InsertThousandsSeparators(char* digits, size_t size)
{
    size_t length = std::strlen(digits);
    // The first digit gets no comma in front: 3 digits need none, 4 need one, 7 need two.
    size_t commas = length > 0 ? (length - 1) / 3 : 0;
    if (length + commas + 1 > size)
        return false;
    // From the right: each digit moves right by the commas still to its left.
    size_t to = length + commas;
    digits[to] = 0;
    for (size_t from = length, group = 0; from > 0; ++group) {
        if (group == 3) {
            digits[--to] = ',';
            group = 0;
        }
        // Working from the right, the write position never falls below the read position, so no
        // digit is overwritten before it has moved.
        digits[--to] = digits[--from];
    }
    return true;
}

int GetFileKind(const char* name)
{
    return KindOfExtension(ExtensionOrWholeName(name));
}

// Returns 1 when the mask covers the whole name, without regard to case. A star at the end of the
// mask accepts everything left, dots included; elsewhere it stops at the next dot, and mask
// characters between star and dot are ignored, so "A*B.TXT" matches "AC.TXT".
int MatchWildcard(const char* mask, const char* name)
{
    const char* m = mask;
    const char* n = name;
    while (*m) {
        if (*m == '*') {
            if (m[1] == 0)
                return 1;
            // The star takes the rest of this name part in mask and name alike.
            while (*n && *n != '.')
                ++n;
            while (*m && *m != '.')
                ++m;
        } else if (*m == '?') {
            if (*n == 0)
                return 0;
            if (*n != '.')
                ++n;  // in front of a '.' the '?' takes nothing
            ++m;
        } else {
            if (FoldNameChar(*m) != FoldNameChar(*n))
                return 0;
            ++m;
            ++n;
        }
    }
    // The mask is used up here, so leftover characters in the name mean no match.
    return *n == 0;
}
