/*
 * Checks how a location code becomes the header and hint shown in the pane, and how folder flags
 * become such a code. A code is looked up in a table of kinds; a hit gives icon, three rule
 * colours, picture and hint, while a miss leaves the header's fields empty and keeps the previous
 * hint. Names are escaped before they are put into the markup. The expected markup is assembled
 * here from separate literals, and the last test loads the table's icons and pictures from the
 * running program.
 */
#include "views/LocationKinds.h"
#include "views/LocationMarkup.h"

#include "engine/catalogue/FolderNode.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// The three rules get shorter as their colours get lighter: 90 dark, 65 middle, 30 light. Empty
// arguments give the header of a code without a row.
std::string Header(const char* icon, const char* name, const char* dark, const char* middle, const char* light)
{
    return std::string("<p><aR><i=") + icon + "></a><p><aR><b><f=5>" + name + "</f></b><p><aR><r=90," + dark +
           "></r></a><aR><r=65," + middle + "></r></a><aR><r=30," + light + "></r></a></p>";
}

// %OFFER% marks the one phrase that depends on the statistics-only setting; Hint fills it in.
const char* const kZipHint =
    "Click a file to %OFFER%.</p><p><p><p><p><b><f=-1>You can:</b><p><aL><r=50,128,0,0></r></a></c><b>Add</b> or "
    "<b>extract</b> files by drag and drop or <b>right click</b> on a file for a menu.</f><p>";
const char* const kFolderHint =
    "Click a file to %OFFER%.</p><p><p><p><p><p><p>Open <b>Folders</b> and <b>Zip Archives</b> by double "
    "clicking.<p><p><aL><r=50,0,0,128></r></a></c><f=-1>Click <c=0,0,128><b>Both Buttons</b></c> to clear the "
    "current selection.</f><p>";
const char* const kListHint =
    "Click a file to %OFFER%.</p><p><p><p><p><p><b>Hover</b> over the filename to see the files home folder.<p><p>"
    "<b>Double click</b> to open the file or right click for a menu.<p><p><aL><r=50,128,0,0></r></a></c><f=-1>"
    "Click <c=128,0,0><b>Both Buttons</b></c> to clear the current selection.</f><p>";

// The pattern must contain %OFFER%, whose seven characters are replaced; without it find returns
// npos and replace throws.
std::string Hint(const char* pattern, bool statisticsOnly)
{
    std::string text = pattern;
    const std::string offer = statisticsOnly ? "view its statistics" : "<b>preview</b> its contents";
    text.replace(text.find("%OFFER%"), 7, offer);
    return text;
}

// What one location code must produce. The numbers are literals, so a renumbered constant in the
// program fails the test.
struct KindCase
{
    int code;
    const char* icon;
    const char* dark;
    const char* middle;
    const char* light;
    int picture;
    int shortcutIcon;
    const char* hint;
};

// Ordered dark, middle, light, as Header expects them.
const char* const kRed[] = {"128,0,0", "192,0,0", "255,0,0"};
const char* const kBlue[] = {"0,0,128", "0,0,192", "0,0,255"};

// The two zip kinds share the red colours and picture 680; folders, the computer and the drives
// share blue, picture 679 and one hint.
const KindCase kKinds[] = {
    {100, "ICONZIP", kRed[0], kRed[1], kRed[2], 680, 8, kZipHint},
    {300, "ICONFOLDER", kBlue[0], kBlue[1], kBlue[2], 679, 5, kFolderHint},
    {380, "ICONZIPLIST", kRed[0], kRed[1], kRed[2], 680, 9, kListHint},
    {460, "ICONCOMPUTER", kBlue[0], kBlue[1], kBlue[2], 679, 2, kFolderHint},
    {520, "ICONDISKETTE", kBlue[0], kBlue[1], kBlue[2], 679, 3, kFolderHint},
    {580, "ICONHARDDRIVE", kBlue[0], kBlue[1], kBlue[2], 679, 6, kFolderHint},
    {640, "ICONCDROM", kBlue[0], kBlue[1], kBlue[2], 679, 1, kFolderHint},
};

} // namespace

TEST(LocationMarkup, EveryKindWithStatisticsOnlyOnAndOff)
{
    for (const KindCase& k : kKinds) {
        const LocationKind* row = FindLocationKind(k.code);
        ASSERT_NE(row, nullptr) << k.code;
        EXPECT_EQ(row->picture, k.picture) << k.code;
        EXPECT_EQ(LocationShortcutIcon(k.code), k.shortcutIcon) << k.code;
        for (bool statisticsOnly : {false, true}) {
            // A kind with a row must replace "old hint". The header has to be the same for both
            // settings, since only the hint mentions previewing.
            const LocationMarkup markup = ShowLocationMarkup(k.code, "Docs", statisticsOnly, "old hint");
            EXPECT_EQ(markup.header, Header(k.icon, "Docs", k.dark, k.middle, k.light)) << k.code;
            EXPECT_EQ(markup.hint, Hint(k.hint, statisticsOnly)) << k.code << " " << statisticsOnly;
        }
    }
}

TEST(LocationMarkup, KindsWithoutARowKeepTheHint)
{
    // A network drive and a drive not in the drive list.
    for (int code : {700, 65535, 0, 301}) {
        // 301 lies right beside the folder code 300, so the lookup must match exactly and not by
        // range.
        EXPECT_EQ(FindLocationKind(code), nullptr) << code;
        EXPECT_EQ(LocationShortcutIcon(code), 0) << code;
        const LocationMarkup markup = ShowLocationMarkup(code, "", true, "old hint");
        // The header keeps its full structure with empty fields, which wipes the previous
        // location's name although its hint stays.
        EXPECT_EQ(markup.header, Header("", "", "", "", "")) << code;
        EXPECT_EQ(markup.hint, "old hint") << code;
    }
}

TEST(LocationMarkup, NamesAreEscaped)
{
    struct Row
    {
        const char* name;
        const char* shown;
    };
    // A slash is the escape character, so it is doubled itself: "</b>" becomes "/<//b/>".
    // Backslashes and spaces pass unchanged.
    const Row rows[] = {
        {"docs/a.txt", "docs//a.txt"},
        {"<b>bold</b>.zip", "/<b/>bold/<//b/>.zip"},
        {"plain name.zip", "plain name.zip"},
        {"", ""},
        {"a\\b", "a\\b"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(EscapeMarkupText(row.name), row.shown) << row.name;
        EXPECT_EQ(BuildLocationHeader(100, row.name), Header("ICONZIP", row.shown, kRed[0], kRed[1], kRed[2]))
            << row.name;
    }
    // A long name is kept whole: no fixed buffer cuts it.
    const std::string longName(700, 'n');
    // 700 characters must come through in one piece.
    EXPECT_NE(BuildLocationHeader(300, longName).find(longName), std::string::npos);
}

TEST(LocationMarkup, FormatFillsInOrder)
{
    EXPECT_EQ(FormatMarkup("a%sb%sc", {"1", "2"}), "a1b2c");
    // A placeholder with no argument left disappears.
    EXPECT_EQ(FormatMarkup("a%sb%sc", {"1"}), "a1bc");
    // A percent sign without an s is ordinary text, and the surplus argument is dropped.
    EXPECT_EQ(FormatMarkup("100%", {"x"}), "100%");
    // Inserted text is not searched again, so a name that contains "%s" cannot swallow the next
    // argument.
    EXPECT_EQ(FormatMarkup("%s", {"%s"}), "%s");
}

TEST(LocationKinds, FolderCodes)
{
    struct Row
    {
        uint16_t flags;
        int driveIconOffset;
        int code;
    };
    // The favourites flag gives 380 and a drive takes its icon offset as code; other flags do not
    // change the result. Just the low 16 bits of the offset count, so 0x12340000 | 580 gives 580
    // and 0xFFFF gives 65535, a code without a row.
    const Row rows[] = {
        {0, 0, 300},
        {FN_LISTED | FN_HAS_SUBFOLDERS, 0, 300},
        {FN_FAVORITES, 0, 380},
        {FN_DRIVE, 520, 520},
        {FN_DRIVE | FN_MANUAL, 580, 580},
        {FN_DRIVE, 640, 640},
        {FN_DRIVE, 700, 700},
        {FN_DRIVE, 0xFFFF, 65535},
        {FN_DRIVE, 0x12340000 | 580, 580},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LocationKindOfFolder(row.flags, row.driveIconOffset), row.code) << row.flags;
}

TEST(LocationKinds, IconsAndPicturesAreInTheResources)
{
    // A null name means the running program itself, so the icons and pictures have to be linked
    // into this test.
    HINSTANCE module = GetModuleHandleA(nullptr);
    for (const KindCase& k : kKinds) {
        const LocationKind* row = FindLocationKind(k.code);
        ASSERT_NE(row, nullptr);
        // Icons are found by name and pictures by number. The icon is loaded without LR_SHARED, so
        // it belongs to the test and must be destroyed.
        HANDLE icon = LoadImageA(module, row->icon, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE);
        EXPECT_NE(icon, nullptr) << row->icon;
        if (icon)
            DestroyIcon(static_cast<HICON>(icon));
        HBITMAP picture = LoadBitmapA(module, MAKEINTRESOURCEA(row->picture));
        EXPECT_NE(picture, nullptr) << row->picture;
        if (picture)
            DeleteObject(picture);
    }
}
