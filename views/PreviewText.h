// What the text preview shows of an item's bytes, as plain functions: the
// hexadecimal dump of binary mode and the filter of text mode, each into a
// buffer sized for it. Standard C++ only, so that the host-native fuzz build
// compiles it.
//
// Hexadecimal dump: one line per 16 bytes, "%#08lx  " for the offset (so the
// first line reads 00000000 and the second 0x000010), "%02X " for each
// byte, the part so far left-aligned in 59 characters, then the characters
// and CR LF: 77 characters a full line. A byte whose low 7 bits are 32 or
// more is shown as itself, any other as ".".
//
// Text filter: Windows text with binary noise dropped, in one pass. Line
// feeds alone and carriage returns alone become CR LF; lines wrap after 125
// characters; a byte that is neither text nor a line end (control
// characters other than tab, 0x7F, 0x80 and above) ends the run of text
// written since the previous one: a run shorter than 20 characters is taken
// back out, a longer one loses its last two characters when a line break
// was written in it, else its last character when that was printable.
#pragma once

#include <cstddef>

// 77 characters for each started 16 bytes and the terminating NUL: exact
// for items below 16 MiB, whose offsets fit the 8-character field (the
// preview's items are below 3,000,000 bytes).
size_t HexDumpBufferSize(size_t length);

// Twice the length and the NUL: the most the filter can write (a line feed
// or a lone carriage return gains one character; a wrap gains two, after at
// least 124 characters that gained none), so no text is cut short.
size_t TextFilterBufferSize(size_t length);

// Write the dump or the filtered text of data into out, NUL-terminated, and
// return its length without the NUL. Neither writes past capacity: the
// dump stops before a line that would not fit, the filter before a byte
// whose characters would not. Nothing is written when capacity is 0.
size_t FormatHexDump(const void* data, size_t length, char* out, size_t capacity);
size_t FilterPreviewText(const void* data, size_t length, char* out, size_t capacity);

// The buffer size and the fill of binary (hexadecimal) or text mode.
size_t PreviewTextBufferSize(bool binary, size_t length);
size_t FillPreviewText(bool binary, const void* data, size_t length, char* out, size_t capacity);
