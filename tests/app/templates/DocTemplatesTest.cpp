// The program's three template classes: archive and Finder frames open as a
// restore left them and stay unseen during a hidden open; docked list frames
// are children of the docking frame whatever frame the caller passes.
#include "ProgramWindowsTest.h"

#include "app/DockDocTemplate.h"
#include "app/DockingFrame.h"
#include "app/QMXSingleDocTemplate.h"
#include "app/base/FrameStateRecord.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/ListDoc.h"
#include "views/FindFrame.h"
#include "views/FindView.h"
#include "views/ZipFrame.h"
#include "views/ZipListFrame.h"
#include "views/ZipListView.h"
#include "views/ZipView.h"

namespace
{
// The two windows made by CQxDocTemplate.
struct QxTemplateCase
{
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    UINT resourceId;
    const CRuntimeClass* docClass;
    const CRuntimeClass* frameClass;
    const CRuntimeClass* viewClass;
};

// Each row runs through every TEST_P below, so a new window made by this template needs only a row
// here.
const QxTemplateCase kQxTemplates[] = {
    {"archive", IDR_ZIPFRAME, RUNTIME_CLASS(CZipDoc), RUNTIME_CLASS(CZipFrame), RUNTIME_CLASS(CZipView)},
    {"finder", IDR_FINDFRAME, RUNTIME_CLASS(CListDoc), RUNTIME_CLASS(CFindFrame), RUNTIME_CLASS(CFindView)},
};

class QxDocTemplateTest : public ProgramWindowsTest, public testing::WithParamInterface<QxTemplateCase>
{
protected:
    CFrameWnd* Open()
    {
        const QxTemplateCase& c = GetParam();
        auto* docTemplate = new CQxDocTemplate(c.resourceId, c.docClass, c.frameClass, c.viewClass);
        // The application takes over the template and frees it, so a test may call Open several
        // times and delete nothing.
        m_app.AddDocTemplate(docTemplate);
        // A null path makes a new, empty document together with its frame and view.
        CDocument* doc = docTemplate->OpenDocumentFile(nullptr);
        return doc != nullptr ? FrameOf(doc) : nullptr;
    }
};

TEST_P(QxDocTemplateTest, OpensShownWithTheFocusInItsView)
{
    CFrameWnd* frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsWindowVisible());
    ASSERT_NE(frame->GetActiveView(), nullptr);
    // A new Finder has no criteria yet: its tree hands the focus to the edit.
    if (auto* finder = dynamic_cast<CFindFrame*>(frame))
        EXPECT_EQ(::GetFocus(), finder->m_wndFindTool.m_wndEdit.m_hWnd);
    else
        EXPECT_EQ(::GetFocus(), frame->GetActiveView()->m_hWnd);
}

TEST_P(QxDocTemplateTest, HiddenOpenLeavesTheFrameUnshownAndUnfocused)
{
    g_nHiddenOpen = 1;
    // Even a restore that asks for a shown window does not show it.
    g_FrameState.type = FrameStateRecord::typeArchive;
    g_FrameState.placement.showCmd = SW_SHOWMAXIMIZED;
    CFrameWnd* frame = Open();
    ASSERT_NE(frame, nullptr);
    // A show or a focus change that was merely posted would take effect here, before the checks.
    PumpWaiting();
    EXPECT_FALSE(frame->IsWindowVisible());
    EXPECT_FALSE(HasFocusInside(frame));
    // The view is in place for whoever shows the frame later.
    EXPECT_NE(frame->GetActiveView(), nullptr);
}

struct ShowCase
{
    // Nonzero when a record was read; 0 means there is none and showCommand is to be ignored.
    int32_t recordType;
    int32_t showCommand;
    bool zoomed;
    bool iconic;
};

TEST_P(QxDocTemplateTest, ARestoreRecordGivesTheShowCommand)
{
    // The first and last rows ask for the same maximized window and differ in the type alone: the
    // first opens zoomed, the last at normal size. All rows run for both windows, so a Finder also
    // obeys an archive's record.
    const ShowCase cases[] = {
        {FrameStateRecord::typeArchive, SW_SHOWMAXIMIZED, true, false},
        {FrameStateRecord::typeFinder, SW_SHOWMINIMIZED, false, true},
        {FrameStateRecord::typeMainFrame, SW_SHOW, false, false},
        // No record read: its show command means nothing.
        {0, SW_SHOWMAXIMIZED, false, false},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.recordType << ", show " << c.showCommand);
        // The record is filled again for every pass, so no case depends on what the open before
        // did to it.
        g_FrameState.type = c.recordType;
        g_FrameState.placement.showCmd = c.showCommand;
        CFrameWnd* frame = Open();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->IsWindowVisible());
        EXPECT_EQ(::IsZoomed(frame->m_hWnd) != FALSE, c.zoomed);
        EXPECT_EQ(::IsIconic(frame->m_hWnd) != FALSE, c.iconic);
        frame->DestroyWindow();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, QxDocTemplateTest, testing::ValuesIn(kQxTemplates),
                         [](const testing::TestParamInfo<QxTemplateCase>& info) { return info.param.name; });

// The top-level windows of this thread.
int ThreadWindowCount()
{
    // The callback gets this counter's address through its LPARAM. Its comma expression counts the
    // window and then yields TRUE, which keeps the enumeration going.
    int count = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(), [](HWND, LPARAM counter) { return ++*reinterpret_cast<int*>(counter), TRUE; },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// The template is registered for each test, but the docking frame is not made in advance, because
// one test needs it to be absent.
class DockDocTemplateTest : public ProgramWindowsTest
{
protected:
    void SetUp() override
    {
        ProgramWindowsTest::SetUp();
        m_template = new CDockDocTemplate(IDR_DOCKEDLIST, RUNTIME_CLASS(CListDoc), RUNTIME_CLASS(CZipListFrame),
                                          RUNTIME_CLASS(CZipListView));
        m_app.AddDocTemplate(m_template);
    }
    CDockingFrame* MakeDockingFrame()
    {
        auto* dock = new CDockingFrame;
        // A failed load gives nullptr, so callers assert on the result before using it.
        return dock->LoadFrame(IDR_DOCKEDLIST, 0, nullptr, nullptr) ? dock : nullptr;
    }

    CDockDocTemplate* m_template = nullptr;
};

TEST_F(DockDocTemplateTest, TheDockingFrameIsAHiddenChildOfTheMainFrameWithItsKeys)
{
    CDockingFrame* dock = MakeDockingFrame();
    ASSERT_NE(dock, nullptr);
    // The frame sets this global when it is created and clears it when destroyed; CDockDocTemplate
    // has no other frame to use as the parent.
    EXPECT_EQ(g_pDockingFrame, dock);
    // LoadFrame was given no parent, so the docking frame finds the main frame by itself.
    EXPECT_EQ(::GetParent(dock->m_hWnd), m_main->m_hWnd);
    EXPECT_TRUE(dock->GetStyle() & WS_CHILD);
    EXPECT_FALSE(dock->IsWindowVisible());
    EXPECT_NE(dock->GetAccelerator(), nullptr);
    dock->DestroyWindow();
    EXPECT_EQ(g_pDockingFrame, nullptr);
}

TEST_F(DockDocTemplateTest, TheListFrameIsAChildOfTheDockingFrameWhateverTheOtherFrame)
{
    CDockingFrame* dock = MakeDockingFrame();
    ASSERT_NE(dock, nullptr);
    auto* stranger = new CFrameWnd;
    ASSERT_TRUE(stranger->Create(nullptr, "Another frame"));
    // No frame, the main frame, an unrelated frame and the docking frame itself must all give the
    // same parent.
    CFrameWnd* others[] = {nullptr, m_main, stranger, dock};
    for (CFrameWnd* other : others) {
        SCOPED_TRACE(other == nullptr ? "no other frame" : static_cast<const char*>(other->GetTitle()));
        // The two steps are called one by one because OpenDocumentFile has no parameter for the
        // other frame.
        CDocument* doc = m_template->CreateNewDocument();
        ASSERT_NE(doc, nullptr);
        CFrameWnd* frame = m_template->CreateNewFrame(doc, other);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(::GetParent(frame->m_hWnd), dock->m_hWnd);
        EXPECT_TRUE(frame->GetStyle() & WS_CHILD);
        EXPECT_EQ(g_pZipListFrame, frame);
        EXPECT_EQ(FirstView(doc)->GetParentFrame(), frame);
        // Each pass ends with its list frame destroyed, so the global checked in the next pass can
        // only come from the new frame.
        frame->DestroyWindow();
        EXPECT_EQ(g_pZipListFrame, nullptr);
    }
    stranger->DestroyWindow();
}

// A window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window)
{
    // GetWindowRect gives screen coordinates, and a null source window tells MapWindowPoints to
    // convert from them. The count of 2 covers both corners of the rectangle.
    RECT r = {};
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST_F(DockDocTemplateTest, OnlyAShownDockingFrameTakesItsWidthAtTheRightEdge)
{
    CDockingFrame* dock = MakeDockingFrame();
    ASSERT_NE(dock, nullptr);
    RECT client = {};
    ::GetClientRect(m_main->m_hWnd, &client);
    struct Step
    {
        bool shown;
        int width;   // 0: as it was
    };
    // With the starting width of 200 the pane ends at the client's right edge, then 200 short of
    // it, then at the edge again, and last 150 short. The third step shows that a width set while
    // hidden takes no room but is kept for the next showing.
    const Step steps[] = {{false, 0}, {true, 0}, {false, 150}, {true, 0}};
    // The width a new docking frame has before anyone sets it.
    int width = 200;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << (step.shown ? "shown" : "hidden") << ", width " << step.width);
        if (step.width != 0) {
            dock->SetDockedWidth(step.width);
            width = step.width;
        }
        dock->ShowWindow(step.shown ? SW_SHOWNA : SW_HIDE);
        // The layout is done here by hand, so the checks do not depend on the main frame noticing
        // the change.
        m_main->RecalcLayout();
        RECT pane = RectInParent(m_main->m_hWndMDIClient);
        // The client area of the main frame is shared out without a gap: the pane ends exactly
        // where the strip begins.
        EXPECT_EQ(pane.right, step.shown ? client.right - width : client.right);
        if (step.shown) {
            RECT strip = RectInParent(dock->m_hWnd);
            EXPECT_EQ(strip.left, client.right - width);
            EXPECT_EQ(strip.right, client.right);
            EXPECT_EQ(strip.bottom - strip.top, client.bottom - client.top);
        }
    }

    // A list frame made inside takes the docking frame's rectangle less 5
    // pixels at the left, the top and the right.
    CDocument* doc = m_template->CreateNewDocument();
    CFrameWnd* frame = m_template->CreateNewFrame(doc, nullptr);
    ASSERT_NE(frame, nullptr);
    RECT inside = {};
    ::GetWindowRect(dock->m_hWnd, &inside);
    ::MapWindowPoints(nullptr, dock->m_hWnd, reinterpret_cast<POINT*>(&inside), 2);
    inside.left += 5;
    inside.top += 5;
    // The bottom is left alone. The docking frame was last shown 150 wide, so the list is 140
    // wide.
    inside.right -= 5;
    RECT listRect = RectInParent(frame->m_hWnd);
    EXPECT_TRUE(::EqualRect(&listRect, &inside));
    frame->DestroyWindow();
}

TEST_F(DockDocTemplateTest, WithoutADockingFrameNoListFrameIsMade)
{
    // The test means something only if no docking frame is left over from an earlier one.
    ASSERT_EQ(g_pDockingFrame, nullptr);
    int before = ThreadWindowCount();
    EXPECT_EQ(m_template->OpenDocumentFile(nullptr), nullptr);
    EXPECT_EQ(g_pZipListFrame, nullptr);
    // The count covers top-level windows alone, so it would catch a list frame made without a
    // parent; the global above covers one made as a child.
    EXPECT_EQ(ThreadWindowCount(), before);
}
}
