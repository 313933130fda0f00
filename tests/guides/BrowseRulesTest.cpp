// The browse dialogs' plain rules: the buttons by folder kind, Next, the
// typed name, new-folder names and the member list's status icons.
#include "engine/catalogue/FolderNode.h"
#include "operations/guides/BrowseRules.h"

#include <gtest/gtest.h>

#include <windows.h>

// Up and new folder depend on the flags alone; Next also depends on the edit, and on whether its
// name was typed or picked. The Vaz Evedudavi node is the kind where those two differ: only a
// picked entry may go on.
TEST(BrowseRules, ButtonsAndNextByFolderKind)
{
    struct Case
    {
        const char* what;
        uint16_t flags;
        bool up, newFolder;
        bool nextTyped, nextPicked;
    };
    const Case cases[] = {
        {"folder", FN_LISTED, true, true, true, true},
        {"drive root", FN_DRIVE, true, true, true, true},
        {"My Computer", FN_ROOT, false, false, false, false},
        {"Desktop of a source tree", FN_ROOT | FN_DESKTOP, false, false, false, false},
        {"Vaz Evedudavi", FN_FAVORITES, true, false, false, true},
        {"no folder", kNoFolderFlags, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BrowseFolderButtons buttons = BrowseFolderButtonStates(c.flags);
        EXPECT_EQ(buttons.up, c.up);
        EXPECT_EQ(buttons.newFolder, c.newFolder);
        // The arguments say whether the dialog has an edit, whether that edit is empty, the
        // folder's flags, and whether the name counts as typed.
        EXPECT_EQ(BrowseNextEnabled(true, false, c.flags, true), c.nextTyped);
        EXPECT_EQ(BrowseNextEnabled(true, false, c.flags, false), c.nextPicked);
        EXPECT_FALSE(BrowseNextEnabled(true, true, c.flags, false)) << "an empty edit";
        EXPECT_EQ(BrowseNextEnabled(false, true, c.flags, false), c.nextPicked) << "a dialog without an edit";
    }
}

TEST(BrowseRules, TypedNamesAndNewFolderNames)
{
    // Only leading blanks and tabs go; the trailing blank stays.
    EXPECT_EQ(TypedName("  \t name with blanks "), "name with blanks ");
    EXPECT_EQ(TypedName("   "), "");
    EXPECT_EQ(TypedName(nullptr), "");
    // MAX_PATH counts the closing null, so 259 characters fit and 260 do not.
    EXPECT_TRUE(NewFolderNameFits(std::string(MAX_PATH - 1, 'a')));
    EXPECT_FALSE(NewFolderNameFits(std::string(MAX_PATH, 'a')));
}

TEST(BrowseRules, StatusIconsAndListedMembers)
{
    // Statuses 4 and 5 share an icon and are the two left out of the list; 6, 7 and the
    // out-of-range -1 share another.
    const int icons[] = {940, 960, 980, 1020, 1040, 1040, 1000, 1000};
    for (int status = 0; status < 8; ++status) {
        EXPECT_EQ(ZipViewStatusIcon(status), icons[status]) << status;
        EXPECT_EQ(ZipViewListsMember(status), status != 4 && status != 5) << status;
    }
    EXPECT_EQ(ZipViewStatusIcon(-1), 1000);
    EXPECT_EQ(ZipViewFolderLeft(6), 69 + 24 * 9);
}
