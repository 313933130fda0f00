// The statistics markup of a selected item: a catalogue file or folder in the
// folder or favourites list, or a member of the archive view, with its size,
// its date and, for a member, how it stands against its original file.
// Plain functions over the catalogue's and the archive document's records.
#pragma once

#include "engine/archive/ArchiveMember.h"
#include "engine/catalogue/FileRecord.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

// A size in decimal with thousands separators.
std::string FormatStatisticsSize(uint64_t size);

// A DOS date and time (local time) as "ddd', ' MMM dd yy", followed, when
// the time is not 0, by "',  'h':'mm tt", in the given locale; "" for a date
// that does not convert.
std::string FormatStatisticsDate(uint16_t dosDate, uint16_t dosTime, LCID locale = LOCALE_SYSTEM_DEFAULT);

// Appends a catalogue file's size and date; the date is headed "Updated" for
// a zip file (code 100), else "Modified".
void BuildItemStatistics(std::string& buffer, const FileRecord& file, int code,
                         LCID locale = LOCALE_SYSTEM_DEFAULT);

// Appends a member's Keenpack explanation, sizes and status tag.
void BuildItemStatistics(std::string& buffer, const ArchiveMember& member);

// The statistics code of a files-view record kind: folder-like kinds (1 to
// 4) take their folder's code, zip files (7, 8, 10) 100, files 0.
int ItemStatisticsCode(int recordKind, int folderCode);

// The item text of a files-view item of the given code (the pane shows the
// location header before it). file is the item's record for codes 0 and
// 100; a code without a text gives "".
std::string ItemStatisticsText(int code, std::string_view name, const FileRecord* file,
                               LCID locale = LOCALE_SYSTEM_DEFAULT);

// The item text of an archive member under its name.
std::string MemberStatisticsText(std::string_view name, const ArchiveMember& member);
