/*
 * Builds the statistics pane's markup for catalogue items and archive members. For an item,
 * ItemStatisticsCode turns the record kind into a location code, and ItemStatisticsText uses such
 * a code to choose the heading, the footer and whether size and date are added. A member goes
 * through MemberStatisticsText instead, where its status picks the wording. Names are escaped
 * before they enter the markup, while the templates and tags here are markup already.
 */
#include "views/ItemStatistics.h"

#include "engine/archive/KeenpackStatus.h"
#include "engine/catalogue/StringHelpers.h"
#include "views/LocationKinds.h"
#include "views/LocationMarkup.h"

#include <cstdio>

namespace {

// The placeholders are filled in order, so the list passed to FormatMarkup must match its
// template; the third one in kMemberSizes takes the status tag.
constexpr std::string_view kFileStatistics = "File Size:<p>%s<p><p>Last %s:<p>%s<p>";
constexpr std::string_view kMemberSizes = "File Size:<p>%s<p><p>Compressed Size:<p>%s<p><p>%s";
constexpr std::string_view kPreviewMenuFooter =
    "<p><p><aL><r=50,128,0,0></r></a></c><f=-1>See the <c=128,0,0><b>View Preview</b></c> menu to switch "
    "between preview and statistics views.</f><p>";
constexpr std::string_view kOriginFooter =
    "<p><p><aL><r=50,128,0,0></r></a></c><f=-1><b>Hover</b> over the filename to see the files original "
    "location.</f><p>";

struct StatusText
{
    int status;
    std::string_view explanation;
    std::string_view tag;
};

// Statuses 7 and 8, and any value outside the table, have neither.
constexpr StatusText kStatusTexts[] = {
    {KS_CHANGED, "The original file has been modified since this copy was archived.<p><p>",
     "<p><c=255,0,0> (Changed file)</c>"},
    {KS_UNCHANGED, "This archived copy is the same as the original file.<p><p><p>", "<p> (Unchanged file)"},
    {KS_ORPHANED, "The file no longer exists in the folder from which this archived copy originated.<p><p>",
     "<p><c=0,0,255> (Orphaned file)</c>"},
    {KS_ABANDONED,
     "This archived copy has been abandoned. A newer copy can be found on a subsequent archive disk.<p><p>",
     "<p><c=255,0,0> (Abandoned file)</c>"},
    {KS_NEW, "This file will be added to the Zip archive when it is next updated.<p><p>",
     "<p><c=0,128,0> (New file)</c>"},
    {KS_REMOVED, "This file will be added to the Zip archive when it is next updated.<p><p>",
     "<p><c=0,128,0> (New file)</c>"},
};

// A null result means there is no wording for the status; the caller then adds no explanation and
// an empty tag.
const StatusText* FindStatusText(int status)
{
    for (const StatusText& row : kStatusTexts)
        if (row.status == status)
            return &row;
    return nullptr;
}

} // namespace

std::string FormatStatisticsSize(uint64_t size)
{
    // The largest 64-bit value has 20 digits; with 6 separators and the terminator that is 27
    // bytes, within the 32.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(size));
    InsertThousandsSeparators(digits, sizeof digits);
    return digits;
}

std::string FormatStatisticsDate(uint16_t dosDate, uint16_t dosTime, LCID locale)
{
    // The catalogue and the archive keep local time already: only the
    // calendar fields are taken, no zone is applied a second time.
    FILETIME stamp;
    SYSTEMTIME time;
    // A date that cannot be converted gives an empty string, which leaves a blank under the "Last
    // Updated" or "Last Modified" heading rather than dropping the heading.
    if (!DosDateTimeToFileTime(dosDate, dosTime, &stamp) || !FileTimeToSystemTime(&stamp, &time))
        return {};
    char text[128];
    if (!GetDateFormatA(locale, 0, &time, "ddd', ' MMM dd yy", text, sizeof text))
        return {};
    std::string out = text;
    // A DOS time of 0 is taken as no time given, so a file stamped exactly at midnight shows only
    // its date. If the time cannot be formatted, the date stands alone too.
    if (dosTime != 0 && GetTimeFormatA(locale, 0, &time, "',  'h':'mm tt", text, sizeof text))
        out += text;
    return out;
}

void BuildItemStatistics(std::string& buffer, const FileRecord& file, int code, LCID locale)
{
    // The high half is widened before the shift so that sizes from 4 GB up survive: sizeHigh 1 and
    // size 0 give 4294967296.
    const uint64_t size = (static_cast<uint64_t>(file.findData.sizeHigh) << 32) | file.size;
    buffer += FormatMarkup(kFileStatistics, {FormatStatisticsSize(size), code == LK_ZIP ? "Updated" : "Modified",
                                             FormatStatisticsDate(file.dosDate, file.dosTime, locale)});
}

void BuildItemStatistics(std::string& buffer, const ArchiveMember& member)
{
    const std::string size = FormatStatisticsSize(member.central.uncompressedSize);
    const std::string compressed = FormatStatisticsSize(member.central.compressedSize);
    // These members return early with their own footer. The others get the explanation, then the
    // sizes with the tag, then the hint about the original location.
    if (member.status == KS_NON_KEENPACK) {
        buffer += "Archived file:<p><p>";
        buffer += FormatMarkup(kMemberSizes, {size, compressed, "<c=255,0,0> (No Keenpack Information)</c>"});
        buffer += kPreviewMenuFooter;
        return;
    }
    const StatusText* text = FindStatusText(member.status);
    if (text)
        buffer += text->explanation;
    buffer += FormatMarkup(kMemberSizes, {size, compressed, text ? text->tag : ""});
    buffer += kOriginFooter;
}

int ItemStatisticsCode(int recordKind, int folderCode)
{
    // Kinds 1 to 4 take the caller's folder code; the rest ignore it. A kind not listed, such as
    // 9, counts as a plain file.
    switch (recordKind) {
    case 1:
    case 2:
    case 3:
    case 4:
        return folderCode;
    case 7:
    case 8:
    case 10:
        return LK_ZIP;
    default:
        return LK_FILE;
    }
}

std::string ItemStatisticsText(int code, std::string_view name, const FileRecord* file, LCID locale)
{
    const std::string escaped = EscapeMarkupText(name);
    // A file and a zip file: name, sizes and date, then what can be done with it.
    const auto withStatistics = [&](std::string_view head, std::string_view footer) {
        std::string text = FormatMarkup(head, {escaped});
        // Without a record the size and date are left out, but the heading and footer stay.
        if (file)
            BuildItemStatistics(text, *file, code, locale);
        text += footer;
        return text;
    };
    switch (code) {
    case LK_FILE:
        return withStatistics("<b>%s</b><p>File:<p><p>",
                              "<p><p><aL><r=50,0,0,128></r></a></c><f=-1>See the <c=0,0,128><b>View Preview</b></c> "
                              "menu to switch between preview and statistics views.</f><p>");
    case LK_ZIP:
        return withStatistics("<b><c=128,0,0>%s</b></c><p>Zip Archive:<p><p>",
                              "<p><p><aL><r=50,128,0,0></r></a></c><f=-1><c=128,0,0><b>Double Click</b></c> on "
                              "filename to view the Zip files contents.</f><p>");
    case LK_FOLDER:
        return FormatMarkup("<b>%s</b><p>Folder:<p><p>", {escaped});
    case LK_ZIPLIST:
        return "<b><c=128,0,0>Vaz evedudavi:</b></c><p><p>This contains a list of Zip Archives available in "
               "various folders on your computer.<p>";
    case LK_REMOVABLE:
        return FormatMarkup("<b>%s</b><p>Removable Disk:<p><p>", {escaped});
    case LK_HARDDRIVE:
        return FormatMarkup("<b>%s</b><p>Local Disk:<p><p>", {escaped});
    case LK_CDROM:
        return FormatMarkup("<b>%s</b><p>CD-ROM:<p><p>", {escaped});
    default:
        // A code with no case gives an empty text, not an error.
        return {};
    }
}

std::string MemberStatisticsText(std::string_view name, const ArchiveMember& member)
{
    std::string text = FormatMarkup("<b><c=128,0,0>%s</b></c><p>", {EscapeMarkupText(name)});
    // This overload appends to its buffer, so the heading with the name must already be in it.
    BuildItemStatistics(text, member);
    return text;
}
