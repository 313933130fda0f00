// Plain functions of qmxprobe: how it reads numbers, writes text into its
// key=value lines, quotes a child's command line and lays out a bitmap file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A number given as decimal (an optional leading '-') or as 0x hex; nothing
// else, so that "010" is ten and a typo is refused rather than half read.
std::optional<long long> ParseNumber(const std::string& text);

// text in double quotes with \" \\ \n \r \t and \xHH for the other control
// bytes, so that any caption or control text stays on one line as one value.
std::string Quoted(const std::string& text);

// One argument as the child's C runtime will split it again: quoted when it
// is empty or holds blanks or quotes, with backslashes doubled only before a
// quote.
std::string QuoteArgument(const std::string& argument);

// The command line of a child: every argument quoted as needed, one blank between.
std::string CommandLine(const std::vector<std::string>& arguments);

// A whole 24-bit .bmp file around rows already stored bottom-up and padded
// to 4 bytes: the file header and the BITMAPINFOHEADER written field by
// field, little-endian.
std::vector<std::uint8_t> BitmapFile(int width, int height, const std::vector<std::uint8_t>& rows);

// Bytes in one stored row of a 24-bit bitmap.
int BitmapStride(int width);
