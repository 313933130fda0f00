// The Zip List bar's list view over a real catalogue of a test folder: its
// narrow rows (the icon as the lead, no item mark, no detail columns, the
// columns raised to 40 pixels), beside the floating list it derives from,
// whose rows stay as they are.
#include "support/GlobalStateTest.h"
#include "support/PumpMessages.h"
#include "ZipListCatalogue.h"

#include "app/AppBarRules.h"
#include "app/AppBarZLView.h"
#include "app/base/ProgramMessages.h"
#include "framework/framework.h"
#include "views/ZLFloatView.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(BarListColumnsTest, ColumnsRiseToFortyAndTheRowSumsThem)
{
    struct Case
    {
        BarListColumns in;
        BarListColumns out;
        int total;
    };
    const Case cases[] = {
        {{29, 0, 0}, {29, 40, 40}, 110},     // empty columns grow
        {{29, 39, 9}, {29, 40, 40}, 110},    // 9 + 29 + 1 is below 40
        {{29, 40, 10}, {29, 40, 10}, 80},    // 10 + 29 + 1 is 40: kept
        {{29, 120, 55}, {29, 120, 55}, 205}, // wide columns kept
        {{0, 41, 38}, {0, 41, 40}, 82},      // no lead: the second needs 39 of its own
    };
    for (const Case& c : cases) {
        BarListColumns columns = c.in;
        SCOPED_TRACE(std::to_string(c.in.lead) + "/" + std::to_string(c.in.name) + "/" + std::to_string(c.in.second));
        EXPECT_EQ(FixBarListColumns(columns), c.total);
        EXPECT_EQ(columns.lead, c.out.lead);
        EXPECT_EQ(columns.name, c.out.name);
        EXPECT_EQ(columns.second, c.out.second);
    }
}

// A folder with two zips (one of a short name) and a text file, listed.
class BarListViewTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        m_zips.Make({"One"}, {"One\\a.zip", "One\\a rather longer archive name.zip", "One\\note.txt"});
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
    }

    CFileView* Open(const CRuntimeClass* viewClass)
    {
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        m_frame = new CFrameWnd;
        CCreateContext context;
        context.m_pNewViewClass = viewClass;
        context.m_pCurrentDoc = &m_zips.list;
        EXPECT_TRUE(m_frame->Create(nullptr, "Bar list", WS_OVERLAPPEDWINDOW, CRect(0, 0, 180, 300), nullptr,
                                    nullptr, 0, &context));
        m_frame->ShowWindow(SW_SHOWNOACTIVATE);
        auto* view = dynamic_cast<CFileView*>(m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        EXPECT_NE(view, nullptr);
        if (view == nullptr)
            return nullptr;
        view->OnInitialUpdate();
        view->SendMessage(WM_LISTFOLDER, 0, m_zips.doc.m_nRoot);
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        PumpWaitingMessages();
        return view;
    }

    ZipListCatalogue m_zips;
    CFrameWnd* m_frame = nullptr;
};

TEST_F(BarListViewTest, TheBarsRowsAreTheIconAndTheNameOnly)
{
    CFileView* view = Open(RUNTIME_CLASS(CAppBarZLView));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->m_nRowCount, 2);
    EXPECT_EQ(view->m_nLeadWidth, 29);
    EXPECT_EQ(view->GetIconWidth(), 23);
    EXPECT_GT(view->m_nNameWidth, 40);   // the long name sets it
    EXPECT_GE(view->m_nSizeWidth + 29 + 1, 40);
    EXPECT_EQ(view->m_nTotalWidth, 29 + view->m_nNameWidth + view->m_nSizeWidth + 1);
    // Each placed row: the 23-pixel icon part, then its name.
    ASSERT_NE(view->m_nodes.head, nullptr);
    for (DisplayNode* node = view->m_nodes.head; node != nullptr; node = node->next) {
        SCOPED_TRACE(view->GetItemNamePtr(node->key));
        EXPECT_EQ(node->rect.left, 0);
        EXPECT_GE(node->rect.right, 23 + 11 + 1);
        EXPECT_LE(node->rect.right, 23 + view->m_nNameWidth + 11);
    }

    const int barWidth = view->m_nTotalWidth;

    // The floating list it derives from keeps its mark and detail columns.
    CFileView* floating = Open(RUNTIME_CLASS(CZLFloatView));
    ASSERT_NE(floating, nullptr);
    ASSERT_EQ(floating->m_nRowCount, 2);
    EXPECT_EQ(floating->m_nLeadWidth, 42);
    EXPECT_EQ(floating->GetIconWidth(), 33);
    EXPECT_GT(floating->m_nTotalWidth, barWidth);
}
}
