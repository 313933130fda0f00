// The texts of the file list: sizes, DOS dates and times, the size column's
// pattern and the empty-list texts.
#include "views/FileListFormat.h"

#include "engine/catalogue/FolderNode.h"

#include <gtest/gtest.h>

namespace
{

// The year counts from 1980 in bits 9 to 15, the month sits in bits 5 to 8 and the day in bits 0
// to 4. Nothing is range-checked, so months 13 and 15 can be packed on purpose; 2107 gives 127,
// the most that seven bits hold.
uint16_t DosDate(int year, int month, int day)
{
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

// twoSeconds is the raw five-bit field in steps of two seconds, so 29 means 58 seconds.
uint16_t DosTime(int hour, int minute, int twoSeconds = 0)
{
    return static_cast<uint16_t>((hour << 11) | (minute << 5) | twoSeconds);
}

TEST(FileListFormat, Sizes)
{
    const std::pair<uint64_t, const char*> table[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {3000000000u, "3,000,000,000"},  // past 2 GiB: unsigned
        {0xFFFFFFFFu, "4,294,967,295"},
        {5000000000ull, "5,000,000,000"},
        {UINT64_MAX, "18,446,744,073,709,551,615"},
    };
    for (const auto& [size, text] : table)
        EXPECT_EQ(FormatFileSize(size), text) << size;
}

TEST(FileListFormat, Dates)
{
    // A month outside 1 to 12 has to read as Jan, whether it is 0, 13 or 15, and day 0 reads as
    // 01, while the year and a valid day are kept.
    const std::pair<uint16_t, const char*> table[] = {
        {0, "Jan-01-1980"},  // month 0 and day 0
        {DosDate(1998, 3, 7), "Mar-07-1998"},
        {DosDate(2107, 12, 31), "Dec-31-2107"},
        {DosDate(2000, 13, 15), "Jan-15-2000"},
        {DosDate(2000, 15, 9), "Jan-09-2000"},
    };
    for (const auto& [date, text] : table)
        EXPECT_EQ(FormatListDate(date), text) << date;
}

TEST(FileListFormat, Times)
{
    // Each text is six characters wide, so a one-digit hour gets a leading space and the column
    // lines up. Hours 0 and 12 both print as 12.
    const std::pair<uint16_t, const char*> table[] = {
        {0, "12:00a"},
        {DosTime(9, 5), " 9:05a"},
        {DosTime(9, 5, 29), " 9:05a"},  // seconds are not shown
        {DosTime(11, 59), "11:59a"},
        {DosTime(12, 0), "12:00p"},
        {DosTime(12, 30), "12:30p"},
        {DosTime(13, 1), " 1:01p"},
        {DosTime(23, 59), "11:59p"},
    };
    for (const auto& [time, text] : table)
        EXPECT_EQ(FormatDosTime(time), text) << time;
}

TEST(FileListFormat, SizeColumnIsOneDigitWiderThanTheLargestSize)
{
    // Size 0 counts as having no digits, so its pattern is a single zero. 1000 has four digits and
    // gives five zeros; the thousands separators are not counted.
    const std::pair<uint64_t, const char*> table[] = {
        {0, "0"},
        {5, "00"},
        {10, "000"},
        {1000, "00000"},
        {3000000000u, "00000000000"},
    };
    for (const auto& [size, pattern] : table)
        EXPECT_EQ(SizeColumnPattern(size), pattern) << size;
}

TEST(FileListFormat, EmptyTexts)
{
    struct Row
    {
        int folder;
        uint16_t flags;
        bool listNotEmpty;
        const char* text;
    };
    // The order of the checks matters where flags combine: with both FN_NOT_READY and
    // FN_UNRECOGNIZED set, the missing disk is reported first. Folder -1 means no folder and gives
    // an empty text.
    const Row table[] = {
        {-1, 0, false, ""},
        {3, 0, false, "This folder is empty"},
        {3, FN_HAS_SUBFOLDERS, true, "processing"},
        {3, FN_DRIVE, false, "This volume is empty"},
        {3, FN_DRIVE | FN_LISTED, true, "processing"},
        {3, FN_DRIVE | FN_NOT_READY, false, "Insert disk in drive"},
        {3, FN_DRIVE | FN_NOT_READY | FN_UNRECOGNIZED, false, "Insert disk in drive"},
        {3, FN_DRIVE | FN_UNRECOGNIZED, false, "Media is not formatted"},
        // A folder below a drive that is not ready is still a folder.
        {3, FN_NOT_READY, false, "This folder is empty"},
    };
    for (const Row& r : table)
        EXPECT_STREQ(FileListEmptyText(r.folder, r.flags, r.listNotEmpty), r.text) << r.flags;
}

} // namespace
