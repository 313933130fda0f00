// An MDI frame opens child frames from two templates; the active child's
// menu is the frame's; closing a child closes its document with its last view.
#include "FramesResources.h"
#include "FramesTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
class CTestMDIFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CTestMDIFrame)
protected:
    DECLARE_MESSAGE_MAP()
    void OnEnabled() { FramesLog().push_back("frame:enabled"); }
};

IMPLEMENT_DYNCREATE(CTestMDIFrame, CMDIFrameWnd)

// Tells whether it is still there when a closing frame asks it.
class CClosingDoc : public CFramesDoc
{
    DECLARE_DYNCREATE(CClosingDoc)
public:
    CClosingDoc() { Alive().insert(this); }
    ~CClosingDoc() override { Alive().erase(this); }
    void PreCloseFrame(CFrameWnd* frame) override
    {
        if (Alive().count(this) == 0) {
            FramesLog().push_back("a deleted document asked");
            return;
        }
        CFramesDoc::PreCloseFrame(frame);
    }
    static std::set<const void*>& Alive()
    {
        static std::set<const void*> alive;
        return alive;
    }
};

IMPLEMENT_DYNCREATE(CClosingDoc, CFramesDoc)

BEGIN_MESSAGE_MAP(CTestMDIFrame, CMDIFrameWnd)
    ON_COMMAND(ID_CMD_ENABLED, OnEnabled)
END_MESSAGE_MAP()

class MDI : public testing::Test
{
protected:
    void SetUp() override
    {
        FramesLog().clear();
        CFramesDoc::s_deleted = 0;
        m_text = new CMultiDocTemplate(IDR_TEXTDOC, RUNTIME_CLASS(CFramesDoc), RUNTIME_CLASS(CMDIChildWnd),
                                       RUNTIME_CLASS(CPlainView));
        m_draw = new CMultiDocTemplate(IDR_DRAWDOC, RUNTIME_CLASS(CFramesDoc), RUNTIME_CLASS(CMDIChildWnd),
                                       RUNTIME_CLASS(CDrawView));
        m_app.AddDocTemplate(m_text);
        m_app.AddDocTemplate(m_draw);
        m_frame = new CTestMDIFrame;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME));
        m_app.m_pMainWnd = m_frame;
        m_frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // Not the end of the thread's loop: the test goes on.
        m_app.m_pMainWnd = nullptr;
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
    }
    static CView* FirstView(CDocument* doc)
    {
        POSITION pos = doc->GetFirstViewPosition();
        return pos != nullptr ? doc->GetNextView(pos) : nullptr;
    }
    static CMDIChildWnd* ChildOf(CDocument* doc)
    {
        return static_cast<CMDIChildWnd*>(FirstView(doc)->GetParentFrame());
    }
    HMENU FrameMenu() const { return ::GetMenu(m_frame->m_hWnd); }

    CFramesApp m_app;
    CMultiDocTemplate* m_text = nullptr;
    CMultiDocTemplate* m_draw = nullptr;
    CTestMDIFrame* m_frame = nullptr;
};
}

TEST_F(MDI, ChildFramesOfTwoTemplatesBringTheirMenus)
{
    HMENU frameMenu = FrameMenu();
    ASSERT_NE(frameMenu, nullptr);
    EXPECT_EQ(m_frame->m_hMenuDefault, frameMenu);
    EXPECT_EQ(m_frame->MDIGetActive(), nullptr);
    EXPECT_EQ(m_frame->GetActiveFrame(), m_frame);
    EXPECT_NE(m_frame->m_hWndMDIClient, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(m_frame->m_hWndMDIClient), static_cast<int>(AFX_IDW_PANE_FIRST));

    CDocument* text = m_text->OpenDocumentFile(nullptr);
    ASSERT_NE(text, nullptr);
    CMDIChildWnd* textChild = ChildOf(text);
    ASSERT_TRUE(textChild->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)));
    EXPECT_EQ(textChild->GetMDIFrame(), m_frame);
    EXPECT_EQ(::GetParent(textChild->m_hWnd), m_frame->m_hWndMDIClient);
    EXPECT_TRUE(textChild->IsWindowVisible());
    EXPECT_EQ(m_frame->MDIGetActive(), textChild);
    EXPECT_EQ(FrameMenu(), m_text->m_hMenuShared);
    EXPECT_EQ(m_frame->GetActiveDocument(), text);

    CDocument* drawing = m_draw->OpenDocumentFile(nullptr);
    ASSERT_NE(drawing, nullptr);
    CMDIChildWnd* drawChild = ChildOf(drawing);
    EXPECT_TRUE(FirstView(drawing)->IsKindOf(RUNTIME_CLASS(CDrawView)));
    EXPECT_EQ(m_frame->MDIGetActive(), drawChild);
    EXPECT_EQ(FrameMenu(), m_draw->m_hMenuShared);

    // Activating the other child brings its menu back.
    m_frame->MDIActivate(textChild);
    EXPECT_EQ(m_frame->MDIGetActive(), textChild);
    EXPECT_EQ(FrameMenu(), m_text->m_hMenuShared);
    m_frame->MDINext();
    EXPECT_EQ(m_frame->MDIGetActive(), drawChild);
    EXPECT_EQ(FrameMenu(), m_draw->m_hMenuShared);

    // The Window popup of the menu in use lists the children.
    HMENU windowMenu = m_frame->GetWindowMenuPopup(FrameMenu());
    ASSERT_NE(windowMenu, nullptr);
    EXPECT_NE(::GetMenuState(windowMenu, AFX_IDM_FIRST_MDICHILD, MF_BYCOMMAND), static_cast<UINT>(-1));

    // Closing the children: the next one becomes active, then the frame's own menu returns.
    drawChild->SendMessage(WM_CLOSE);
    EXPECT_EQ(CFramesDoc::s_deleted, 1);
    EXPECT_EQ(m_frame->MDIGetActive(), textChild);
    EXPECT_EQ(FrameMenu(), m_text->m_hMenuShared);
    textChild->SendMessage(WM_CLOSE);
    EXPECT_EQ(CFramesDoc::s_deleted, 2);
    EXPECT_EQ(m_frame->MDIGetActive(), nullptr);
    EXPECT_EQ(FrameMenu(), frameMenu);
    EXPECT_EQ(m_app.GetOpenDocumentCount(), 0);
}

TEST_F(MDI, ADocumentStaysUntilItsLastViewCloses)
{
    CDocument* doc = m_text->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    CMDIChildWnd* first = ChildOf(doc);
    CFrameWnd* second = m_text->CreateNewFrame(doc, first);
    ASSERT_NE(second, nullptr);
    m_text->InitialUpdateFrame(second, doc);
    EXPECT_EQ(m_frame->MDIGetActive(), second);
    CString title;
    second->GetWindowText(title);
    EXPECT_STREQ(title, "Text1:2");

    second->SendMessage(WM_CLOSE);
    EXPECT_EQ(CFramesDoc::s_deleted, 0);
    EXPECT_EQ(FirstView(doc)->GetParentFrame(), first);
    first->SendMessage(WM_CLOSE);
    EXPECT_EQ(CFramesDoc::s_deleted, 1);
}

TEST_F(MDI, CommandsReachTheActiveChildsViewThenTheFrame)
{
    m_text->OpenDocumentFile(nullptr);
    CDocument* drawing = m_draw->OpenDocumentFile(nullptr);
    m_frame->SendMessage(WM_COMMAND, ID_CMD_VIEW);
    m_frame->SendMessage(WM_COMMAND, ID_CMD_ENABLED);
    m_frame->MDIActivate(ChildOf(drawing)->GetWindow(GW_HWNDNEXT));
    m_frame->SendMessage(WM_COMMAND, ID_CMD_VIEW);
    EXPECT_EQ(FramesLog(), (std::vector<std::string>{"CDrawView:view", "frame:enabled", "CPlainView:view"}));
    m_app.CloseAllDocuments(FALSE);
    EXPECT_EQ(CFramesDoc::s_deleted, 2);
}

TEST_F(MDI, ClosingTheMainFrameClosesEveryDocumentAndAsksNoDeletedOne)
{
    auto* closing = new CMultiDocTemplate(IDR_TEXTDOC, RUNTIME_CLASS(CClosingDoc), RUNTIME_CLASS(CMDIChildWnd),
                                          RUNTIME_CLASS(CPlainView));
    m_app.AddDocTemplate(closing);
    m_text->OpenDocumentFile(nullptr);
    // The active child's document is the one the close starts from.
    CDocument* active = closing->OpenDocumentFile(nullptr);
    ASSERT_EQ(m_frame->GetActiveDocument(), active);

    m_frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(CFramesDoc::s_deleted, 2);
    EXPECT_EQ(FramesLog(), std::vector<std::string>{});
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    // The frame is gone with its window, and the quit it posted stays out
    // of the tests that follow.
    m_frame = nullptr;
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

TEST_F(MDI, DestroyingTheFrameLeavesTheTemplatesMenusAlive)
{
    // Two children: while the frame goes, each still sees the other and so
    // neither can give the frame its own menu back.
    m_text->OpenDocumentFile(nullptr);
    m_draw->OpenDocumentFile(nullptr);
    ASSERT_EQ(FrameMenu(), m_draw->m_hMenuShared);
    HMENU frameMenu = m_frame->m_hMenuDefault;
    m_frame->DestroyWindow();
    m_frame = nullptr;
    EXPECT_TRUE(::IsMenu(m_draw->m_hMenuShared));
    EXPECT_TRUE(::IsMenu(m_text->m_hMenuShared));
    EXPECT_NE(::GetSubMenu(m_draw->m_hMenuShared, 0), nullptr);
    // The frame's own menu went with it.
    EXPECT_FALSE(::IsMenu(frameMenu));
}
