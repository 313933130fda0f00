// The context menus by selection, and the small command rules.
#include "ListFixtures.h"

#include "operations/DragCodes.h"
#include "views/FileViewRules.h"
#include "views/ListMenus.h"

#include "engine/archive/KeenpackStatus.h"
#include "engine/catalogue/FolderNode.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace
{

// The menu as ids: 0 a separator, -1 a popup's start and -2 its end.
std::vector<int> Ids(const ListMenu& menu)
{
    // A popup is flattened by calling this function on its own items, between the two markers. Its
    // own id and text do not appear, so those are checked separately where they matter.
    std::vector<int> out;
    for (const ListMenuItem& item : menu) {
        if (item.type == ListMenuItem::Popup) {
            out.push_back(-1);
            for (int id : Ids(item.items))
                out.push_back(id);
            out.push_back(-2);
        } else {
            out.push_back(static_cast<int>(item.id));
        }
    }
    return out;
}

TEST(ListMenus, FileViewBySourceType)
{
    using Ids_ = std::vector<int>;
    // The order and the separators are part of what is compared. A single zip has both the direct
    // entries 33037 to 33039 and the popup, several zips have the popup alone, and a program gets
    // the same menu as an ordinary file.
    const std::pair<int, Ids_> table[] = {
        {DST_NONE, {110, 0, 113}},
        {DST_FAVORITES, {114, 0, 113}},
        {DST_FOLDER, {103, 0, 33035, 33036, 0, 104, 105, 0, -1, 32974, 32977, -2, 0, 113}},
        {DST_FILE, {103, 0, 33035, 33036, 0, 104, 105, 0, 113}},
        {DST_PROGRAM, {103, 0, 33035, 33036, 0, 104, 105, 0, 113}},
        {DST_ZIP, {103, 0, 33037, 33038, 33039, 0, -1, 32996, 32997, 32998, 0, 33007, -2, 0, 104, 105, 0, 113}},
        {DST_ZIPS, {103, 0, -1, 32996, 32997, 32998, 0, 33007, -2, 0, 104, 105, 0, 113}},
    };
    for (const auto& [type, ids] : table)
        EXPECT_EQ(Ids(FileViewMenu(type, false)), ids) << type;
    // The lists of zip files offer no "New" popup.
    EXPECT_EQ(Ids(FileViewMenu(DST_FOLDER, true)), (Ids_{103, 0, 33035, 33036, 0, 104, 105, 0, 113}));
    const ListMenu zip = FileViewMenu(DST_ZIP, false);
    // Index 2 is the entry with id 33037: the separator after 103 takes up an index of its own.
    EXPECT_EQ(zip[2].text, " &Extract here");
    EXPECT_TRUE(zip[2].special);
    EXPECT_FALSE(zip[0].special);
}

TEST(ListMenus, MemberViewWithAndWithoutKeenpack)
{
    using Ids_ = std::vector<int>;
    const MemberFilters filters{1, 0, 1, 1, 1, 1};  // changed files hidden
    // Without Keenpack the filters leave no trace in the menu; with it, two more commands and the
    // filter popup appear.
    EXPECT_EQ(Ids(MemberViewMenu(DST_MEMBERS, false, filters)), (Ids_{103, 0, 33039, 0, 33046, 0, 113}));
    EXPECT_EQ(Ids(MemberViewMenu(DST_MEMBERS, true, filters)),
              (Ids_{103, 0, 33042, 33043, 0, 33039, 0, 33046, 0, -1, 33000, 33001, 33002, 33003, 33004, 33006, 0,
                    33005, -2, 0, 113}));
    EXPECT_EQ(Ids(MemberViewMenu(DST_NONE, false, filters)), (Ids_{110, 113}));
    const ListMenu menu = MemberViewMenu(DST_NONE, true, filters);
    const ListMenuItem& view = menu[1];
    // The check has to stop the test on failure, because the lines below index into the popup's
    // items.
    ASSERT_EQ(view.type, ListMenuItem::Popup);
    EXPECT_EQ(view.text, "View");
    EXPECT_TRUE(view.items[0].checked);   // unchanged
    EXPECT_FALSE(view.items[1].checked);  // changed
    // The popup skips 33005 in its run of filters, so index 5 is command 33006; 33005 follows
    // after a separator.
    EXPECT_EQ(view.items[5].text, "Non Keenpack files");
}

TEST(FileViewRules, CommandStates)
{
    // The first argument is the folder index, with -1 for none. The folder's flags come
    // separately, so the 4 needs no catalogue behind it.
    EXPECT_FALSE(CanRefreshFolderImage(-1, 0));
    EXPECT_TRUE(CanRefreshFolderImage(4, FN_DRIVE));
    EXPECT_FALSE(CanRefreshFolderImage(4, FN_ROOT));
    EXPECT_FALSE(CanCreateFolder(4, FN_FAVORITES));
    EXPECT_TRUE(CanRenameInFolder(4, 1, false));
    EXPECT_FALSE(CanRenameInFolder(4, -1, false));
    EXPECT_FALSE(CanRenameInFolder(4, 1, true));
    EXPECT_EQ(FileMarkOffset(FILE_ATTRIBUTE_HIDDEN), 820);
    // The archive attribute does not affect the mark: together with read-only the mark is shown,
    // on its own it is not.
    EXPECT_EQ(FileMarkOffset(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE), 820);
    EXPECT_EQ(FileMarkOffset(FILE_ATTRIBUTE_ARCHIVE), 0);
}

TEST(FileViewRules, ShellOpenErrors)
{
    // These are the low return values with which the Windows shell reports that a file could not
    // be opened. A value without a text of its own, such as 9, gets a general message that
    // includes the number.
    const std::pair<int, const char*> table[] = {
        {0, "Out of memory or file was corrupt"}, {2, "File not found."},
        {31, "Document has no association"},      {21, "Requires 32-bit extensions."},
        {27, "File association is incomplete."},  {9, "Unable to open the file (error 9)."},
    };
    for (const auto& [value, text] : table)
        EXPECT_EQ(ShellOpenErrorText(value), text) << value;
}

TEST(FileViewRules, KeenpackZipAndDelete)
{
    // The first argument decides which of the others count: with 1 the last one must be non-zero,
    // with 2 the last is ignored and the middle one decides, and with 3 the answer is yes even
    // when both are 0.
    EXPECT_TRUE(KeenpackZipNeeded(1, 0, 1));
    EXPECT_FALSE(KeenpackZipNeeded(1, 0, 0));
    EXPECT_FALSE(KeenpackZipNeeded(2, 0, 4));
    EXPECT_TRUE(KeenpackZipNeeded(2, 1, 0));
    EXPECT_TRUE(KeenpackZipNeeded(3, 0, 0));
    for (int status : {0, 1, 2, 3, 6, 7, 8})
        EXPECT_TRUE(IsMemberDeletable(status, 2, 2)) << status;
    for (int status : {4, 5, 9})
        EXPECT_FALSE(IsMemberDeletable(status, 2, 2)) << status;
    // A suitable status is not enough: the last two arguments were equal above, and here they
    // differ.
    EXPECT_FALSE(IsMemberDeletable(KS_CHANGED, 1, 2));
}

TEST(FileViewRules, HowAFileOpens)
{
    // The text after the last dot decides, compared as a whole and without regard to case: 6 for
    // exe, com and bat, 7 for zip and 0 for the rest. So a.zipx does not count as a zip, and
    // neither does a file named zip without a dot.
    const std::pair<const char*, int> table[] = {
        {"setup.EXE", 6}, {"run.com", 6}, {"go.Bat", 6}, {"a.ZIP", 7}, {"x.tar.zip", 7},
        {"a.z", 0},       {"README", 0},  {"zip", 0},    {"a.zipx", 0}, {"a.", 0},
    };
    for (const auto& [name, kind] : table)
        EXPECT_EQ(OpenKindOfName(name), kind) << name;
}

TEST(FileViewRules, MemberSummaryAndTip)
{
    CZipDoc doc;
    const int dir = AddMember(doc, {"Docs/Sub/", KS_NON_KEENPACK});
    const int file = AddMember(doc, {"Docs/Read Me.TXT", KS_NON_KEENPACK});
    // A directory entry is shown as its full path with backslashes and a wildcard, a file by the
    // last part of its name alone.
    EXPECT_EQ(MemberSummaryName(doc, dir), "Docs\\Sub\\*.*");
    EXPECT_EQ(MemberSummaryName(doc, file), "Read Me.TXT");
    EXPECT_EQ(MemberSourceTip("C:\\Work", "Read Me.TXT"), "c:\\work\\read me.txt");
    // A folder that already ends in a backslash, such as a drive root, must not get a second one
    // when the name is joined on.
    EXPECT_EQ(MemberSourceTip("C:\\", "A.TXT"), "c:\\a.txt");
}

} // namespace
