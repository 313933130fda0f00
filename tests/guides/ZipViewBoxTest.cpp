// The archive member list box over a member table made in memory: which
// members it lists and in what order, its names and paths, and its rows as
// drawn (the two icons, the name from 69 pixels, the folder column, the
// inversion of a selected row from the name on).
#include "controls/ControlsFixture.h"
#include "support/GlobalStateTest.h"
#include "support/ScreenCapture.h"

#include "app/base/ProgramGlobals.h"
#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "framework/framework.h"
#include "operations/guides/BrowseRules.h"
#include "operations/guides/ZipViewBox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using Names = std::vector<std::string>;

// SetUp makes the document and a bare list box with the id 1054, but leaves m_box unattached, so
// that each test can attach it with its own mask.
class ZipViewBoxTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_doc.OnNewDocument());
        const struct
        {
            const char* name;
            int status;
        } members[] = {
            {"docs/readme.txt", KS_UNCHANGED}, {"b.zip", KS_CHANGED},    {"src/main.cpp", KS_CHANGED},
            {"new.txt", KS_NEW},               {"gone.txt", KS_REMOVED}, {"a.TXT", KS_CHANGED},
            {"c.exe", KS_ABANDONED},           {"z.bin", KS_NON_KEENPACK},
        };
        int number = 0;
        for (const auto& m : members) {
            // The header is cleared for each member so that nothing carries over from the one
            // before. Only the name length is filled in.
            m_doc.m_centralHeader = CentralHeader{};
            m_doc.m_centralHeader.nameLength = static_cast<uint16_t>(std::strlen(m.name));
            ASSERT_NE(m_doc.AddMember(m.name, nullptr, nullptr, m_doc.m_nLastMember, m.status, number++, -1, 0, 0, -1,
                                      -1),
                      -1);
        }
        // The host is never shown. The list box in it is owner drawn and sorted but has no
        // LBS_HASSTRINGS, so it stores item data instead of text, and Windows asks its owner to
        // compare two items when one is inserted.
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "Members", WS_POPUP, 0, 0, 400, 200, nullptr,
                                    nullptr));
        ::CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT | LBS_MULTIPLESEL,
                          0, 0, 380, 180, m_host.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(1054)), nullptr,
                          nullptr);
        // The strip is a global shared with other code, so the old handle is kept for TearDown.
        m_savedStrip = g_hSharedBitmaps[2];
        m_strip = MakeStandInIconStrip();
        g_hSharedBitmaps[2] = m_strip;
    }
    void TearDown() override
    {
        g_hSharedBitmaps[2] = m_savedStrip;
        ::DeleteObject(m_strip);
        m_host.DestroyWindow();
    }

    // Walks the rows from top to bottom. The item data of a row is the member's index, which is
    // what GetItemPath takes.
    Names Listed()
    {
        Names names;
        for (int i = 0; i < m_box.GetCount(); ++i)
            names.emplace_back(m_box.GetItemPath(m_box.GetItemData(i)).GetString());
        return names;
    }
    // Finds a member by its listed path, which has backslashes even where the member was added
    // with slashes. A path that is not listed gives -1.
    int MemberNamed(const char* path)
    {
        for (int i = 0; i < m_box.GetCount(); ++i)
            if (m_box.GetItemPath(m_box.GetItemData(i)) == CString(path))
                return static_cast<int>(m_box.GetItemData(i));
        return -1;
    }

    // Declared first, so it is constructed before the other MFC objects and destroyed after them.
    CWinApp m_app;
    CZipDoc m_doc;
    CWnd m_host;
    CZipViewBox m_box;
    HBITMAP m_strip = nullptr;
    HBITMAP m_savedStrip = nullptr;
};

// Whether anything but white lies in the columns [from, to) of a row.
bool InkIn(const MemoryPicture& picture, int from, int to)
{
    // The range is half open: from 67 to 69 looks at columns 67 and 68. The 15 lines are the
    // height of the row the test draws.
    for (int x = from; x < to; ++x)
        for (int y = 0; y < 15; ++y)
            if (picture.At(x, y) != RGB(255, 255, 255))
                return true;
    return false;
}

// The stand-in strip's colour of the icon at offset.
COLORREF IconColour(int offset)
{
    // Offset 940 gives red 6580 & 0xFF = 180 and blue 2820 & 0xFF = 4. The formula has to agree
    // with the one MakeStandInIconStrip paints with.
    return RGB((offset * 7) & 0xFF, 160, (offset * 3) & 0xFF);
}
}

TEST_F(ZipViewBoxTest, ListsAllButNewAndDeletedMembersByStatusThenExtension)
{
    ASSERT_TRUE(m_box.Attach(1054, &m_host, &m_doc, 0, "*.*"));
    // The three changed members come first, ordered cpp, TXT, zip. A plain byte comparison would
    // put the capital TXT before cpp, so the case of the extension must not count. new.txt and
    // gone.txt are absent because of their status.
    EXPECT_EQ(Listed(), (Names{"src\\main.cpp", "a.TXT", "b.zip", "docs\\readme.txt", "c.exe", "z.bin"}));
    const int readme = MemberNamed("docs\\readme.txt");
    EXPECT_STREQ(m_box.GetItemName(readme), "readme.txt");
    EXPECT_STREQ(m_box.GetItemFolder(readme), "docs");
    EXPECT_STREQ(m_box.GetItemFolder(MemberNamed("b.zip")), "");
}

TEST_F(ZipViewBoxTest, AnEmptyMaskListsNothing)
{
    ASSERT_TRUE(m_box.Attach(1054, &m_host, &m_doc, 0, ""));
    EXPECT_EQ(m_box.GetCount(), 0);
}

TEST_F(ZipViewBoxTest, ARowShowsBothIconsTheNameAndTheFolderAndASelectionInvertsFromTheName)
{
    ASSERT_TRUE(m_box.Attach(1054, &m_host, &m_doc, 0, "*.*"));
    struct Case
    {
        const char* path;
        // The offset of the status icon in the strip: 940 for changed, 960 for unchanged, 1020 for
        // abandoned and 1000 for a member that is not Keenpack's.
        int statusIcon;
        bool folderColumn;
    };
    const Case cases[] = {
        {"src\\main.cpp", 940, true},
        {"docs\\readme.txt", 960, true},
        {"c.exe", 1020, false},
        {"z.bin", 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const int member = MemberNamed(c.path);
        ASSERT_NE(member, -1);
        MemoryPicture picture(400, 15);
        TEXTMETRICA metrics{};
        ::GetTextMetricsA(picture.Dc(), &metrics);
        // The structure is filled by hand and given straight to DrawItem, so no window has to be
        // painted. The member comes from itemData, and itemID stays 0 for each case.
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_LISTBOX;
        item.itemID = 0;
        item.itemAction = ODA_DRAWENTIRE;
        item.hDC = picture.Dc();
        item.rcItem = {0, 0, 400, 15};
        item.itemData = static_cast<ULONG_PTR>(member);
        m_box.DrawItem(&item);
        EXPECT_EQ(picture.At(1, 1), RGB(255, 255, 255));
        // The status icon starts at 6 and the type icon at 46, each 20 pixels wide, so 10 further
        // on is the middle of the icon.
        EXPECT_EQ(picture.At(6 + 10, 7), IconColour(c.statusIcon));
        const int typeIcon = GetFileIconOffset(m_box.GetItemName(member));
        EXPECT_EQ(picture.At(46 + 10, 7), IconColour(typeIcon));
        EXPECT_FALSE(InkIn(picture, 66 + 1, 69)) << "nothing between the type icon and the name";
        EXPECT_TRUE(InkIn(picture, 69, 69 + 20)) << "the name";
        // The left edge of the folder column depends on the font, so it is worked out from the
        // metrics of the very DC that was drawn on.
        const int folderLeft = ZipViewFolderLeft(metrics.tmAveCharWidth);
        EXPECT_EQ(InkIn(picture, folderLeft, 400), c.folderColumn);

        // Selected: inverted from the name on, the icons as they were.
        item.itemState = ODS_SELECTED;
        // Drawn over the same picture. Column 399 turns from white to black while column 68 stays
        // white, which puts the start of the inversion after the icons.
        m_box.DrawItem(&item);
        EXPECT_EQ(picture.At(399, 7), RGB(0, 0, 0));
        EXPECT_EQ(picture.At(68, 7), RGB(255, 255, 255));
        EXPECT_EQ(picture.At(6 + 10, 7), IconColour(c.statusIcon));
    }
}
