// Small functions on NUL-terminated text and on CString that the catalogue,
// the archive engine, the views and the application share. None allocates
// except where a CString grows; none reports errors beyond its result.
// Functions that write into a caller's buffer take its size and never write
// past it: a text that would not fit is cut and terminated.
#pragma once

#include "framework/String.h"

#include <cstddef>

// Character classes.
bool IsAsciiLetter(int c);
bool IsAsciiDigit(int c);
// Not NUL and neither an ASCII letter nor a digit (leading punctuation of paths).
bool IsNonAlnum(int c);

// Paths and names ("path": backslash-separated text).

// Cuts the text from its last backslash on; a drive root's backslash stays
// (C:\FILE -> C:\, C:\DIR\FILE -> C:\DIR). Without a backslash only the first
// character is kept.
void StripToFolder(char* path);
// Cuts the text at its last '.', unless that is its first character or there
// is none. Returns 0.
int StripExtensionInPlace(char* name);
void StripExtension(CString& name);
// Just behind the last '\' or '/'; the whole text when there is none.
const char* FindFileNamePart(const char* path);
// At most limit characters into dest (which holds limit + 1): a longer source
// becomes its first head characters, "..." and its last characters.
void EllipsizePath(char* dest, const char* source, int limit, int head);
// The text behind the last backslash; with dropTags every "[...]" section goes.
void GetNameWithoutTags(CString& name, const CString& path, bool dropTags);
void ExtractCleanName(char* dest, size_t destSize, const char* path, bool dropTags);
// Copies the name's extension with its dot and returns its length plus 1;
// an empty text and 0 when the name has no '.' or its only one leads.
int GetExtensionWithDot(char* dest, size_t destSize, const char* name);
// Copies text without its NUL so that it ends at offset + width; a text wider
// than width keeps its first width characters. Returns the characters copied.
int PlaceRightAligned(char* buffer, const char* text, int width, int offset);
// Appends '\' to a non-empty text that does not end with one; false when the
// buffer has no room for it.
bool AddTrailingBackslash(char* path, size_t size);
// 1 and the index-th (0-based) backslash-separated segment; 0 and an empty
// string when the path has fewer segments or is null.
int GetPathSegment(CString& segment, const char* path, int index);
// True when a segment of the path equals the name without regard to case.
bool PathContainsFolder(const char* name, const char* path);
const char* FindChar(const char* text, int ch);

// The program's own copies of the basic routines.
int StrLength(const char* text);
char* StrCopy(char* dest, const char* source);
void CopyToCString(CString& dest, const char* text);
// A prefix test, not an equality: 0 when b equals a or is a prefix of it,
// else the difference of the first pair that differs.
int StrCompare(const char* a, const char* b);
int StrCompareNoCase(const char* a, const char* b);
char* StrAppend(char* dest, const char* source);

// Formatting and classification.

// "Jul-04-1998" from a DOS date; buffer holds 12.
void FormatDosDate(char* buffer, unsigned short dosDate);
// Puts ',' between groups of three digits from the right, in place; false
// (and the text unchanged) when the buffer of size bytes has no room.
bool InsertThousandsSeparators(char* digits, size_t size);
// ItemKind of a file name by the text behind its last '.', or the whole name.
int GetFileKind(const char* name);
// 1 when the name matches the DOS-style mask, without regard to case.
int MatchWildcard(const char* mask, const char* name);
