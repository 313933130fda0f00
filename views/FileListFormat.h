// The texts of the file list's rows and of its empty list: sizes with
// thousands separators, DOS dates and times, and the width pattern of the
// size column. Drawing and measuring stay in the views.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// "1,234,567": the size as an unsigned decimal number.
std::string FormatFileSize(uint64_t size);
// "Mar-07-1998"; month 0 or above 12 shows "Jan", day 0 shows 01.
std::string FormatListDate(uint16_t dosDate);
// " 9:05a", "12:30p": a 12-hour clock without seconds, a blank before a
// one-digit hour.
std::string FormatDosTime(uint16_t dosTime);

// The text the size column is measured on: "0" repeated one more time than
// the largest size has digits ("0" when it is 0).
std::string SizeColumnPattern(uint64_t largestSize);

// The date and time columns are measured on these texts.
constexpr const char kDateColumnPattern[] = "MMM-00-0000";
constexpr const char kTimeColumnPattern[] = "00:00a";

// What an empty file list shows, by its current folder (-1 none) and that
// folder's FolderFlags; listNotEmpty while records exist but no row shows.
const char* FileListEmptyText(int folder, uint16_t folderFlags, bool listNotEmpty);
