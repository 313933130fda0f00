// The Explorer's and Navigator's plain rules: the size rule, which bar a
// style shows with the Close button's form, the Preview button's target,
// and the window-state block against hand-written bytes.
#include "views/BrowseWindowRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// E and N stand for the two window kinds in every case table below, so a row reads as kind first,
// then its inputs, then the expected result.
constexpr BrowseKind E = BrowseKind::explorer;
constexpr BrowseKind N = BrowseKind::navigator;

// One row holds the inputs in the order WindowSizeLimit takes them, then the expected limit. A
// width of 0 means that the width is not limited.
struct SizeCase
{
    BrowseKind kind;
    int action, navigation, contentWidth, rows, rowHeight;
    int width, height;
};

TEST(BrowseWindowRules, SizeLimitsByKindStylesAndTheFolderList)
{
    // With rows known, the limit follows the content and the navigation bar no longer matters:
    // width 300 and 5 rows of 16 give 300 + 80 = 380 by 5 * 16 + 200 = 280, and width 250 with 3
    // rows of 20 gives 330 by 260 even under a long bar. With 0 rows the height falls back to 420
    // and the width to a fixed value for the bars shown, so a content width of 300 alone changes
    // nothing.
    const SizeCase cases[] = {
        {E, AB_NONE, NB_LONG, 0, 0, 16, 560, 420},
        {E, AB_LARGE, NB_SHORT, 300, 0, 16, 540, 420},
        {E, AB_CAPTIONED, NB_NONE, 300, 0, 16, 540, 420},
        {E, AB_SMALL, NB_HIDDEN, 300, 0, 16, 540, 420},
        {E, AB_LARGE, NB_HIDDEN, 300, 5, 16, 380, 280},
        {E, AB_HIDDEN, NB_NONE, 0, 0, 16, 0, 420},      // nothing known yet: no width limit
        {N, AB_HIDDEN, NB_LONG, 250, 3, 20, 330, 260},
        {N, AB_HIDDEN, NB_SHORT, 0, 0, 16, 440, 420},
        {N, AB_HIDDEN, NB_HIDDEN, 0, 0, 16, 440, 420},
        {N, AB_HIDDEN, NB_LONG, 0, 0, 16, 560, 420},
    };
    for (const SizeCase& c : cases) {
        const SIZE limit = WindowSizeLimit({c.kind, c.action, c.navigation, c.contentWidth, c.rows, c.rowHeight});
        EXPECT_EQ(limit.cx, c.width) << c.action << "/" << c.navigation << "/" << c.contentWidth;
        EXPECT_EQ(limit.cy, c.height) << c.rows;
    }
}

TEST(BrowseWindowRules, AnExplorerWithALongBarAnd800PixelsComesUp560Wide)
{
    const SIZE limit = WindowSizeLimit({E, AB_NONE, NB_LONG, 0, 0, 16});
    // The rectangle is 800 wide and 300 high. The left edge stays at 10 and the right edge moves
    // in to 570, which leaves 560; the height of 300 is under 420 and is kept.
    const RECT cut = LimitWindowRect(RECT{10, 20, 810, 320}, limit);
    EXPECT_EQ(cut.left, 10);
    EXPECT_EQ(cut.right - cut.left, 560);
    EXPECT_EQ(cut.bottom, 320);   // lower than the limit: kept
    // Cut at the bottom edge; no width limit leaves the width.
    const RECT tall = LimitWindowRect(RECT{0, 0, 900, 900}, SIZE{0, 420});
    EXPECT_EQ(tall.right, 900);
    EXPECT_EQ(tall.bottom, 420);
    // Both values fit a third of the extent, rounded down, with a floor of 20: 560 gives 186,
    // while 30 would give 10 and is raised to 20.
    EXPECT_EQ(FirstPaneSize(560), 186);
    EXPECT_EQ(FirstPaneSize(30), 20);
}

// One row is a command as sent to one kind of window, with the bar and the Close button form that
// must follow from it.
struct BarCase
{
    BrowseKind kind;
    UINT command;
    int actionBar;   // index shown, -1 none
    bool closeIsSeparator;
};

TEST(BrowseWindowRules, ActionStyleCommandsShowABarOnlyInTheExplorer)
{
    // Close depends on the style alone, so both kinds agree on it: a separator for the three
    // visible styles, a real button for Hide. The bar depends on the kind as well, and the
    // Navigator gets -1 for every style listed.
    const BarCase cases[] = {
        {E, ID_ACTION_CAPTIONED, 0, true}, {E, ID_ACTION_LARGE, 1, true}, {E, ID_ACTION_SMALL, 2, true},
        {E, ID_ACTION_HIDE, -1, false},    {N, ID_ACTION_CAPTIONED, -1, true}, {N, ID_ACTION_SMALL, -1, true},
        {N, ID_ACTION_HIDE, -1, false},
    };
    for (const BarCase& c : cases) {
        const int style = ActionStyleOfCommand(c.command);
        // ActionStyleOfCommand answers -1 for a command it does not know. The assertion stops the
        // test there, before -1 is passed on as if it were a style.
        ASSERT_GE(style, 0) << c.command;
        EXPECT_EQ(ShownActionBar(c.kind, style), c.actionBar) << c.command;
        EXPECT_EQ(CloseButtonIsSeparator(style), c.closeIsSeparator) << c.command;
    }
    // A stored style of no command: no bar, and the Close button stays a separator.
    EXPECT_EQ(ShownActionBar(E, AB_NONE), -1);
    EXPECT_TRUE(CloseButtonIsSeparator(AB_NONE));
    // A navigation command is not an action command, so the two families can be told apart by the
    // -1.
    EXPECT_EQ(ActionStyleOfCommand(ID_NAVIGATION_LONG), -1);
}

TEST(BrowseWindowRules, NavigationStyleCommandsShowTheLongOrShortBar)
{
    // The expected bar is a control id here, not an index as for the action bars, and 0 means that
    // no bar is shown.
    const struct
    {
        UINT command;
        UINT bar;
    } cases[] = {{ID_NAVIGATION_LONG, kLongNavigationBar}, {ID_NAVIGATION_SHORT, kShortNavigationBar},
                 {ID_NAVIGATION_HIDE, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ShownNavigationBar(NavigationStyleOfCommand(c.command)), c.bar) << c.command;
    EXPECT_EQ(ShownNavigationBar(NB_NONE), 0u);
    // A stored style may hold any integer. One that matches no bar gives 0, the same answer as for
    // NB_NONE, instead of failing.
    EXPECT_EQ(ShownNavigationBar(7), 0u);
    EXPECT_EQ(NavigationStyleOfCommand(ID_ACTION_HIDE), -1);
}

TEST(BrowseWindowRules, ThePreviewButtonHidesAShownPreviewAndReturnsToThePreferredOne)
{
    // While a preview is shown the target is PP_NONE, whichever placement is preferred: Below with
    // Beside preferred closes the preview and does not move it. With none shown, or with PP_UNSET,
    // the preferred placement is the target.
    const struct
    {
        int current, preferred, target;
    } cases[] = {{PP_BESIDE, PP_BESIDE, PP_NONE}, {PP_BELOW, PP_BESIDE, PP_NONE}, {PP_NONE, PP_BELOW, PP_BELOW},
                 {PP_NONE, PP_BESIDE, PP_BESIDE}, {PP_UNSET, PP_BELOW, PP_BELOW}};
    for (const auto& c : cases)
        EXPECT_EQ(PreviewButtonPlacement(c.current, c.preferred), c.target) << c.current << "/" << c.preferred;
}

TEST(BrowseWindowRules, ArrangeCommandsGiveTheirSortKeys)
{
    EXPECT_EQ(ArrangeSortKey(ID_ARRANGE_NAME), 2);
    EXPECT_EQ(ArrangeSortKey(ID_ARRANGE_TYPE), 4);
    EXPECT_EQ(ArrangeSortKey(ID_ARRANGE_SIZE), 10);
    EXPECT_EQ(ArrangeSortKey(ID_ARRANGE_DATE), 6);
    EXPECT_EQ(ArrangeSortKey(ID_ARRANGE_KEENPACK), 32);
    // An id that is no arrange command gives 0, a value that none of the five commands above uses.
    EXPECT_EQ(ArrangeSortKey(32779), 0);
}

// Little-endian helpers over the record's bytes.
void PutInt(WindowOptionRecord& r, size_t at, uint32_t v)
{
    // Fields such as the one at 0x19 are not aligned, so the value goes in byte by byte, lowest
    // first: 670 is 0x29E and becomes 9E 02 00 00.
    for (int i = 0; i < 4; ++i)
        r.Data()[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t GetInt(const WindowOptionRecord& r, size_t at)
{
    uint32_t v = 0;
    // The cast to unsigned comes before the shift, since a byte of 0x80 or more moved up by 24
    // bits would not fit a signed int.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(r.Data()[at + i]) << (8 * i);
    return v;
}

WindowOptionRecord HeadedRecord()
{
    WindowOptionRecord r;
    // ReadWindowState accepts a record only with this version and size, so a test that reads its
    // fields has to start from them.
    PutInt(r, 0, 2);
    PutInt(r, 4, 670);
    return r;
}

TEST(BrowseWindowRules, TheBlockIsWrittenFieldByFieldAtItsOffsets)
{
    WindowStateBlock block;
    block.actionStyle = 1;
    block.navigationStyle = 0;
    block.reserved = 0xAB;
    block.preferredPlacement = 0;
    block.currentPlacement = 2;
    block.treeShown = 1;
    // The third key has four different bytes, so a swapped byte order or a truncated write shows
    // up in the comparison.
    block.sortKeys = {2, 7, 0x01020304};
    block.path = "C:\\Data\\a.zip";
    block.placement.showCmd = SW_SHOWNORMAL;
    block.placement.rcNormalPosition = RECT{10, 20, 570, 440};
    block.tree = {200, 20};
    block.beside = {180, 20};
    block.below = {140, 20};
    block.viewState = {1, 0, 1, 1, 0, 1};
    WindowOptionRecord r = HeadedRecord();
    // The path area starts at 0x3A and is 260 bytes long, so 0x13E is the first byte behind it.
    // The 0x55 planted there must be gone after the write.
    r.Data()[0x13E] = 0x55;
    WriteWindowState(block, r);

    // The offsets follow from the field sizes. The placement starts at 0x242 with its length of
    // 44, showCmd lies 8 bytes in at 0x24A and the normal rectangle 28 bytes in at 0x25E. The
    // sixth view state at 0x29A ends at 0x29E, which is the record size of 670. The 6 at 0x08
    // comes from the writer, as the block above sets no such value.
    const struct
    {
        size_t at;
        uint32_t value;
    } ints[] = {{0x00, 2},     {0x04, 670},   {0x08, 6},     {0x10, 1},   {0x14, 0},         {0x19, 0},
                {0x1D, 2},     {0x22, 2},     {0x26, 7},     {0x2A, 0x01020304},             {0x242, 44},
                {0x24A, SW_SHOWNORMAL},       {0x25E, 10},   {0x262, 20}, {0x266, 570},      {0x26A, 440},
                {0x26E, 200},  {0x272, 20},   {0x276, 180},  {0x27A, 20}, {0x27E, 140},      {0x282, 20},
                {0x286, 1},    {0x28A, 0},    {0x29A, 1}};
    for (const auto& f : ints)
        EXPECT_EQ(GetInt(r, f.at), f.value) << std::hex << f.at;
    EXPECT_EQ(r.Data()[0x18], 0xAB);
    EXPECT_EQ(r.Data()[0x21], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.Data() + 0x3A)), "C:\\Data\\a.zip");
    EXPECT_EQ(r.Data()[0x13E], 0);
}

TEST(BrowseWindowRules, TheBlockIsReadFromHandWrittenBytes)
{
    WindowOptionRecord r = HeadedRecord();
    PutInt(r, 0x10, 2);
    PutInt(r, 0x14, 1);
    r.Data()[0x18] = 9;
    PutInt(r, 0x19, 1);
    PutInt(r, 0x1D, 0);
    r.Data()[0x21] = 1;
    PutInt(r, 0x22, 3);
    PutInt(r, 0x26, 10);
    PutInt(r, 0x2A, 0);
    // The five bytes are the four characters and the terminating zero.
    std::memcpy(r.Data() + 0x3A, "D:\\x", 5);
    PutInt(r, 0x242, 44);
    PutInt(r, 0x25E, 1);
    PutInt(r, 0x26A, 300);
    PutInt(r, 0x27E, 77);
    PutInt(r, 0x282, 5);
    PutInt(r, 0x29A, 1);

    WindowStateBlock block;
    ASSERT_TRUE(ReadWindowState(r, block));
    EXPECT_EQ(block.actionStyle, 2);
    EXPECT_EQ(block.navigationStyle, 1);
    EXPECT_EQ(block.reserved, 9);
    EXPECT_EQ(block.preferredPlacement, 1);
    EXPECT_EQ(block.currentPlacement, 0);
    EXPECT_EQ(block.treeShown, 1);
    EXPECT_EQ(block.sortKeys, (std::array<int32_t, 3>{3, 10, 0}));
    EXPECT_EQ(block.path, "D:\\x");
    EXPECT_EQ(block.placement.length, sizeof(WINDOWPLACEMENT));
    EXPECT_EQ(block.placement.rcNormalPosition.left, 1);
    EXPECT_EQ(block.placement.rcNormalPosition.bottom, 300);
    EXPECT_EQ(block.below, (SplitterSize{77, 5}));
    EXPECT_EQ(block.viewState[5], 1);

    // Written back, the same bytes.
    WindowOptionRecord again = HeadedRecord();
    WriteWindowState(block, again);
    // The hand-written record lacks the 6 that the writer puts at 0x08. With it added, equality
    // shows that reading and writing back keep every byte, the reserved one included.
    PutInt(r, 0x08, 6);
    EXPECT_EQ(again, r);
}

TEST(BrowseWindowRules, OnlyARecordOfVersion2AndSize670IsRead)
{
    // Version and size must both match: each of the failing rows has at least one of them wrong.
    const struct
    {
        uint32_t version, size;
        bool read;
    } cases[] = {{2, 670, true}, {1, 670, false}, {2, 656, false}, {0, 0, false}, {3, 670, false}};
    for (const auto& c : cases) {
        WindowOptionRecord r;
        PutInt(r, 0, c.version);
        PutInt(r, 4, c.size);
        PutInt(r, 0x10, 1);
        WindowStateBlock block;
        EXPECT_EQ(ReadWindowState(r, block), c.read) << c.version << "/" << c.size;
        // Field 0x10 holds 1 in every record, so an actionStyle still at AB_NONE proves that a
        // refused read left the block's default in place.
        EXPECT_EQ(block.actionStyle, c.read ? 1 : AB_NONE);
    }
}

TEST(BrowseWindowRules, AnUnterminatedPathIsReadBoundedAndSplittersStayInsideTheWindow)
{
    WindowOptionRecord r = HeadedRecord();
    // All 260 bytes are filled and no zero ends the text. The reader takes 259 characters, which
    // leaves room for a terminator.
    std::memset(r.Data() + 0x3A, 'a', 260);
    WindowStateBlock block;
    ASSERT_TRUE(ReadWindowState(r, block));
    EXPECT_EQ(block.path, std::string(259, 'a'));

    // The first value is held between 0 and the extent, and the second may not exceed the first:
    // {100, 900} in 600 becomes {100, 100}. A negative extent counts as 0 and gives {0, 0}.
    const struct
    {
        SplitterSize stored;
        int extent;
        SplitterSize kept;
    } cases[] = {{{150, 20}, 600, {150, 20}}, {{5000, 20}, 600, {600, 20}}, {{-40, -3}, 600, {0, 0}},
                 {{100, 900}, 600, {100, 100}}, {{100, 20}, -5, {0, 0}}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampSplitterSize(c.stored, c.extent), c.kept) << c.stored.current << "/" << c.extent;
}
}
