/*
 * Checks the markup built to describe one item: a file, a zip archive, a folder or drive, or a
 * member inside an archive. A record kind is first turned into a location code, and that code
 * selects the title, the labels and the footer. File records supply size and date, while archive
 * members supply two sizes and a status that picks the sentence and the coloured note. The
 * expected strings are compared whole, so wording, tag order and blank lines all count.
 */
#include "views/ItemStatistics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A fixed locale keeps day names, month names and AM or PM independent of the machine's settings.
constexpr LCID kEnglish = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);

// Saturday 4 July 2026, 15:05.
constexpr uint16_t kDate = ((2026 - 1980) << 9) | (7 << 5) | 4;
// DOS time keeps the hour in the top five bits, the minute in the next six and two-second units in
// the low five, which stay 0 here.
constexpr uint16_t kTime = (15 << 11) | (5 << 5);

// Fields not set here are zero, including the high half of the size, so a plain call describes a
// file below 4 GiB.
FileRecord File(uint32_t size, uint16_t date = kDate, uint16_t time = kTime)
{
    FileRecord record{};
    record.size = size;
    record.dosDate = date;
    record.dosTime = time;
    return record;
}

// Fills in the status and the two sizes and leaves the rest zero.
ArchiveMember Member(int status, uint32_t size, uint32_t compressed)
{
    ArchiveMember member{};
    member.status = status;
    member.central.uncompressedSize = size;
    member.central.compressedSize = compressed;
    return member;
}

// The footers are written out in full instead of being taken from the code under test, so a change
// there shows up here. The plain file's footer uses dark blue, the three others dark red.
const std::string kFileFooter =
    "<p><p><aL><r=50,0,0,128></r></a></c><f=-1>See the <c=0,0,128><b>View Preview</b></c> menu to switch between "
    "preview and statistics views.</f><p>";
const std::string kZipFooter =
    "<p><p><aL><r=50,128,0,0></r></a></c><f=-1><c=128,0,0><b>Double Click</b></c> on filename to view the Zip "
    "files contents.</f><p>";
// Same sentence as the plain file's footer but in red; it closes the text of status 6, where the
// other statuses end with kOriginFooter.
const std::string kMemberPreviewFooter =
    "<p><p><aL><r=50,128,0,0></r></a></c><f=-1>See the <c=128,0,0><b>View Preview</b></c> menu to switch between "
    "preview and statistics views.</f><p>";
const std::string kOriginFooter =
    "<p><p><aL><r=50,128,0,0></r></a></c><f=-1><b>Hover</b> over the filename to see the files original "
    "location.</f><p>";

} // namespace

TEST(ItemStatistics, DatesAndSizes)
{
    EXPECT_EQ(FormatStatisticsDate(kDate, kTime, kEnglish), "Sat,  Jul 04 26,  3:05 PM");
    // A time of 0 means no time is shown, so a file stamped exactly at midnight gets its date
    // alone.
    EXPECT_EQ(FormatStatisticsDate(kDate, 0, kEnglish), "Sat,  Jul 04 26");
    EXPECT_EQ(FormatStatisticsDate(kDate, (9 << 11) | (30 << 5), kEnglish), "Sat,  Jul 04 26,  9:30 AM");
    EXPECT_EQ(FormatStatisticsDate(0, 0, kEnglish), "");  // no valid day
    // The last two sizes sit on either side of the 32 bit limit, so the size must be carried in 64
    // bits.
    const std::pair<uint64_t, const char*> sizes[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"},
        {4294967295u, "4,294,967,295"}, {5000000000ull, "5,000,000,000"},
    };
    for (const auto& [size, text] : sizes)
        EXPECT_EQ(FormatStatisticsSize(size), text) << size;
}

TEST(ItemStatistics, PlainFileIsModifiedZipIsUpdated)
{
    const FileRecord plain = File(1234);
    // Code 0 is a plain file: black name, "Last Modified" and the preview footer. Code 100 below
    // turns the name red and changes the label to "Last Updated".
    EXPECT_EQ(ItemStatisticsText(0, "notes.txt", &plain, kEnglish),
              "<b>notes.txt</b><p>File:<p><p>File Size:<p>1,234<p><p>Last Modified:<p>Sat,  Jul 04 26,  3:05 PM<p>" +
                  kFileFooter);
    const FileRecord zip = File(1048576, kDate, 0);
    EXPECT_EQ(ItemStatisticsText(100, "backup.zip", &zip, kEnglish),
              "<b><c=128,0,0>backup.zip</b></c><p>Zip Archive:<p><p>File Size:<p>1,048,576<p><p>Last Updated:<p>"
              "Sat,  Jul 04 26<p>" +
                  kZipFooter);
    // Sizes of 4 GiB and more keep their high part.
    FileRecord big = File(705032704);
    // The high part counts units of 4,294,967,296 bytes; added to 705,032,704 this makes
    // 5,000,000,000.
    big.findData.sizeHigh = 1;
    std::string text;
    // This call gives the size and date lines alone, without the name or the footer that
    // ItemStatisticsText puts around them.
    BuildItemStatistics(text, big, 0, kEnglish);
    EXPECT_EQ(text, "File Size:<p>5,000,000,000<p><p>Last Modified:<p>Sat,  Jul 04 26,  3:05 PM<p>");
}

TEST(ItemStatistics, FoldersAndDrives)
{
    struct Row
    {
        int code;
        const char* text;
    };
    // Slashes in a name are doubled, so "a/b" appears as "a//b". Code 380 ignores the name it is
    // given and uses its own title, and the last three codes give an empty text.
    const Row rows[] = {
        {300, "<b>a//b</b><p>Folder:<p><p>"},
        {380, "<b><c=128,0,0>Vaz evedudavi:</b></c><p><p>This contains a list of Zip Archives available in various "
              "folders on your computer.<p>"},
        {520, "<b>a//b</b><p>Removable Disk:<p><p>"},
        {580, "<b>a//b</b><p>Local Disk:<p><p>"},
        {640, "<b>a//b</b><p>CD-ROM:<p><p>"},
        {460, ""},
        {700, ""},
        {65535, ""},
    };
    // The record is null because none of these kinds shows a size or a date.
    for (const Row& row : rows)
        EXPECT_EQ(ItemStatisticsText(row.code, "a/b", nullptr, kEnglish), row.text) << row.code;
}

TEST(ItemStatistics, RecordKindsToCodes)
{
    // Kinds 1 to 4 return the code passed in as second argument, here 580; 7, 8 and 10 are zip
    // archives, and the remaining kinds count as plain files.
    const std::pair<int, int> rows[] = {{0, 0}, {1, 580}, {2, 580}, {3, 580}, {4, 580}, {5, 0},
                                        {6, 0}, {7, 100}, {8, 100}, {9, 0}, {10, 100}};
    for (const auto& [kind, code] : rows)
        EXPECT_EQ(ItemStatisticsCode(kind, 580), code) << kind;
}

TEST(ItemStatistics, MembersByKeenpackStatus)
{
    const std::string sizes = "File Size:<p>12,345<p><p>Compressed Size:<p>6,789<p><p>";
    struct Row
    {
        int status;
        std::string text;
    };
    // The rows differ in small ways that matter: status 1 has one more line break and no colour, 4
    // and 5 share one text, and 6 has no break before its note. Statuses outside 0 to 6, negative
    // ones included, get sizes and footer without a sentence.
    const Row rows[] = {
        {0, "The original file has been modified since this copy was archived.<p><p>" + sizes +
                "<p><c=255,0,0> (Changed file)</c>" + kOriginFooter},
        {1, "This archived copy is the same as the original file.<p><p><p>" + sizes + "<p> (Unchanged file)" +
                kOriginFooter},
        {2, "The file no longer exists in the folder from which this archived copy originated.<p><p>" + sizes +
                "<p><c=0,0,255> (Orphaned file)</c>" + kOriginFooter},
        {3, "This archived copy has been abandoned. A newer copy can be found on a subsequent archive disk.<p><p>" +
                sizes + "<p><c=255,0,0> (Abandoned file)</c>" + kOriginFooter},
        {4, "This file will be added to the Zip archive when it is next updated.<p><p>" + sizes +
                "<p><c=0,128,0> (New file)</c>" + kOriginFooter},
        {5, "This file will be added to the Zip archive when it is next updated.<p><p>" + sizes +
                "<p><c=0,128,0> (New file)</c>" + kOriginFooter},
        {6, "Archived file:<p><p>" + sizes + "<c=255,0,0> (No Keenpack Information)</c>" + kMemberPreviewFooter},
        {7, sizes + kOriginFooter},
        {8, sizes + kOriginFooter},
        {-1, sizes + kOriginFooter},
    };
    for (const Row& row : rows) {
        const ArchiveMember member = Member(row.status, 12345, 6789);
        // The slash is doubled and each angle bracket gets a slash before it, so "/<b>" becomes
        // "///<b/>" and cannot start bold text.
        EXPECT_EQ(MemberStatisticsText("docs/<b>a.txt", member), "<b><c=128,0,0>docs///<b/>a.txt</b></c><p>" + row.text)
            << row.status;
    }
}
