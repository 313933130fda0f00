// A frame with a tool bar, a docked side bar, a status bar and a splitter
// around a view and a rich-edit view, shown on a real display and saved as
// a bitmap. Runs only when QMX_SCREENSHOT names the file (screenshot.py
// runs it under Xvfb); the picture is looked at, not compared.
#include "FramesResources.h"
#include "FramesTestSupport.h"
#include "support/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
// Assembles the window for the picture: OnCreateClient fills the middle with a splitter, and
// OnCreate adds the bars around it. The bars, the splitter and the combo box are members, so they
// live as long as the frame object.
class CShotFrame : public CFrameWnd
{
public:
    CToolBar m_toolBar;
    CToolBar m_sideBar;
    CStatusBar m_statusBar;
    CSplitterWnd m_splitter;
    CWnd m_combo;

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnCreateClient(LPCREATESTRUCTA, CCreateContext* context) override
    {
        // The chain stops at the first failure and passes it on as the result, so no pane is
        // created in a splitter that failed.
        return m_splitter.CreateStatic(this, 1, 2) &&
               m_splitter.CreateView(0, 0, RUNTIME_CLASS(CPlainView), CSize(180, 100), context) &&
               m_splitter.CreateView(0, 1, RUNTIME_CLASS(CRichEditView), CSize(100, 100), context);
    }
    int OnCreate(LPCREATESTRUCTA cs)
    {
        // The base class goes first, as it sets up the frame's client area; returning -1 here or
        // below makes the window creation fail.
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_MODE};
        if (!m_toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
            !m_toolBar.LoadToolBar(IDR_TOOLBAR) ||
            !m_sideBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_LEFT, AFX_IDW_TOOLBAR + 1) ||
            !m_sideBar.LoadToolBar(IDR_TOOLBAR) || !m_statusBar.Create(this) ||
            !m_statusBar.SetIndicators(indicators, 2))
            return -1;
        // Item 4 becomes a separator 140 wide that carries the combo box's id. This must come
        // before GetItemRect, which then returns the widened place for the control.
        m_toolBar.SetButtonInfo(4, ID_CMD_COMBO, TBBS_SEPARATOR, 140);
        CRect place;
        m_toolBar.GetItemRect(4, &place);
        // A drop-down combo box counts its list in its height, so the rectangle is stretched to
        // 150 to give the list room to open.
        place.bottom = place.top + 150;
        m_combo.CreateEx(0, "COMBOBOX", nullptr, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, place, &m_toolBar,
                         ID_CMD_COMBO);
        m_combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
        m_combo.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("C:\\Archives"));
        m_combo.SendMessage(CB_SETCURSEL, 0);
        // Docking is enabled on the frame and on the side bar before DockControlBar, which needs
        // both sides to allow it.
        EnableDocking(CBRS_ALIGN_ANY);
        m_sideBar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_sideBar, AFX_IDW_DOCKBAR_LEFT);
        return 0;
    }
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(1); }
    // The empty handler is there for the command to have one: a command without a handler would
    // get its button disabled during idle updates.
    void OnEnabled() {}
};

BEGIN_MESSAGE_MAP(CShotFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_CMD_ENABLED, OnEnabled)
    ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_CMD_CHECKED, OnUpdateChecked)
END_MESSAGE_MAP()

// Handles what is queued, a few rounds, so that the windows have painted.
void Settle(CWinApp& app)
{
    // Twenty rounds with a 50 ms pause take at least a second. Messages that arrive during a pause
    // are handled in the next round.
    for (int round = 0; round < 20; ++round) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        // Idle processing runs after the queue is empty and lets the update handlers set the
        // buttons' disabled and checked states.
        app.OnIdle(0);
        ::Sleep(50);
    }
}

}

TEST(Screenshot, FrameWithBarsSplitterAndViews)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    // An unset and an empty variable both skip the test, before any window is created.
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    CFramesApp app;
    auto* frame = new CShotFrame;
    CCreateContext context;
    ASSERT_TRUE(frame->Create(nullptr, "Frames Test - Archive.zip", WS_OVERLAPPEDWINDOW, CRect(40, 40, 720, 520),
                              nullptr, MAKEINTRESOURCEA(IDR_MAINFRAME), 0, &context));
    // The pane already exists here, because Create ran OnCreateClient; its class is the one given
    // to CreateView for cell (0, 1).
    auto* text = static_cast<CRichEditView*>(frame->m_splitter.GetPane(0, 1));
    std::string lines;
    for (int i = 1; i <= 40; ++i)
        lines += "readme.txt line " + std::to_string(i) + ": the quick brown fox jumps over the lazy dog\r\n";
    text->SetText(lines.c_str());
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    frame->SetMessageText(ID_CMD_ENABLED);
    Settle(app);
    CRect window;
    // The rectangle is in screen coordinates and includes the title bar and borders, which is what
    // a copy of the screen needs.
    frame->GetWindowRect(&window);
    EXPECT_TRUE(SaveScreen(window, path));
    frame->DestroyWindow();
}
