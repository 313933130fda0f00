// The list trees' plain rules: where a press lands, the check box, the
// Vaz Evedudavi tree's drag source type and the context menu.
#include "views/ListTreeRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Checks the list trees' rules as plain functions on literal numbers, with no window or catalogue.
// The hit test and the check box area get the same label rectangle and the same 20 pixel width, so
// the pixels that answer LTP_CHECK are the ones the box covers. The source type then decides which
// menu items appear.
TEST(ListTreeRules, APressLandsOnTheBoxTheIconTheCheckOrTheLabel)
{
    const RECT label{100, 20, 160, 37};
    const struct
    {
        int x;
        ListTreePress area;
    } cases[] = {
        {0, LTP_TOGGLE},  {59, LTP_TOGGLE}, {60, LTP_ICON},   {79, LTP_ICON},
        {80, LTP_CHECK},  {99, LTP_CHECK},  {100, LTP_LABEL}, {400, LTP_LABEL},
    };
    // With the label at 100, the check takes 80 to 99, the icon 60 to 79 and everything further
    // left toggles. 400 lies past the label's right edge of 160 and still counts as the label.
    for (const auto& c : cases)
        EXPECT_EQ(HitListTreeRow(label, 20, c.x), c.area) << c.x;
}

TEST(ListTreeRules, TheCheckBoxLiesJustLeftOfTheLabelAndPressedIsTheSecondCell)
{
    const RECT box = CheckBoxArea(RECT{100, 20, 160, 37}, 20);
    EXPECT_EQ(box.left, 80);
    EXPECT_EQ(box.right, 100);
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.bottom, 37);
    EXPECT_EQ(CheckCellX(false), 0);
    EXPECT_EQ(CheckCellX(true), 15);
}

TEST(ListTreeRules, TheVazEvedudaviTreeDragsFoldersButNotARoot)
{
    EXPECT_EQ(ZipListTreeSourceType(0, 0), DST_NONE);
    EXPECT_EQ(ZipListTreeSourceType(2, 0), DST_FOLDER);
    EXPECT_EQ(ZipListTreeSourceType(2, 1), 3);
}

TEST(ListTreeRules, TheMenuFollowsTheSourceType)
{
    auto texts = [](const ListMenu& menu) {
        std::vector<std::string> out;
        for (const ListMenuItem& item : menu)
            out.push_back(item.type == ListMenuItem::Separator ? "-" : item.text + ":" + std::to_string(item.id));
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(texts(ListTreeMenu(0)), (Names{"Toolbar:110", "-", "Cancel:113"}));
    // Type 3 has nothing ahead of its separator, so the menu starts with one.
    EXPECT_EQ(texts(ListTreeMenu(3)), (Names{"-", "Cancel:113"}));
    EXPECT_EQ(texts(ListTreeMenu(4)), (Names{"Open:103", "-", "Delete...:104", "-", "Search subfolders:32790",
                                             "Clear View:32793", "-", "Cancel:113"}));
}
