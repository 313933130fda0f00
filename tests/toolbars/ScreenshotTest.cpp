// Pictures of the bars on a real display: an Explorer-style tiled tool bar
// with the preview placement menu held open, and a header bar whose panes
// show the button states. They run only when QMX_SCREENSHOT names the file
// (screenshot.py runs them under Xvfb); the pictures are looked at, not
// compared.
#include "ToolbarsResources.h"
#include "ToolbarsTestSupport.h"

#include "app/base/ProgramMessages.h"
#include "app/controls/HeaderBar.h"
#include "app/controls/TiledToolBar.h"
#include "app/controls/ToolBarCommands.h"
#include "support/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
const char* ScreenshotPath()
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    return path != nullptr && *path != '\0' ? path : nullptr;
}

// The frame of the pictures: a tiled bar above a header bar.
class CShotFrame : public CToolbarsFrame
{
public:
    CTiledToolBar m_toolBar;
    CHeaderBar m_header;

    bool Build()
    {
        static const UINT tools[] = {ID_BROWSE_BACK, ID_BROWSE_FORWARD, ID_SEPARATOR, ID_PREVIEW_TOGGLE,
                                     ID_SEPARATOR, ID_TEST_OTHER};
        static const UINT columns[] = {ID_TEST_PLAIN, ID_TEST_CHECK, ID_TEST_OTHER, ID_TEST_DISABLED};
        static const SIZE panes[] = {{140, 20}, {80, 20}, {80, 20}, {110, 20}};
        if (!m_toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS) ||
            !m_toolBar.LoadBitmap(IDB_TEST_STRIP) || !m_toolBar.SetButtons(tools, 6) ||
            !m_header.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_TOOLBAR + 1) ||
            !m_header.LoadBitmap(IDB_TEST_STRIP) || !m_header.SetButtons(columns, 4) ||
            !m_header.SetPaneSizes(4, panes))
            return false;
        m_header.SetBorders(0, 0, 0, 0);
        m_header.SetSizes(CSize(140, 20), CSize(16, 15));
        // The states side by side: plain, pressed (the sort column), checked, disabled.
        m_header.SetButtonStyle(1, TBBS_PRESSED);
        m_header.SetButtonStyle(2, TBBS_CHECKBOX | TBBS_CHECKED);
        m_header.SetButtonStyle(3, TBBS_DISABLED);
        RecalcLayout();
        return true;
    }

    static inline CShotFrame* s_pShooting = nullptr;
    static inline const char* s_path = nullptr;
    static inline bool s_saved = false;

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnPreviewMenuShot(WPARAM wParam, LPARAM menu)
    {
        OnPreviewMenu(wParam, menu);
        // The picture is taken once the menu has shown, from inside its loop.
        ::SetTimer(nullptr, 0, 600, Shoot);
        return 0;
    }
    static void CALLBACK Shoot(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        CRect rect;
        s_pShooting->GetWindowRect(&rect);
        rect.bottom += 140;
        s_saved = SaveScreen(rect, s_path);
        ::EndMenu();
    }
};

BEGIN_MESSAGE_MAP(CShotFrame, CToolbarsFrame)
    ON_MESSAGE(WM_PREVIEWMENU, OnPreviewMenuShot)
END_MESSAGE_MAP()

CShotFrame* MakeShotFrame()
{
    auto* frame = new CShotFrame;
    if (!frame->Create(nullptr, "Explorer - C:\\Archives", WS_OVERLAPPEDWINDOW, CRect(40, 40, 560, 220)))
        return nullptr;
    if (!frame->Build()) {
        frame->DestroyWindow();
        return nullptr;
    }
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    SettleWindows();
    return frame;
}

class Screenshot : public testing::Test
{
protected:
    CWinApp m_app{"Toolbars Test"};
};

TEST_F(Screenshot, TiledToolBarWithItsHoldMenuOpen)
{
    const char* path = ScreenshotPath();
    if (path == nullptr)
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    CShotFrame* frame = MakeShotFrame();
    ASSERT_NE(frame, nullptr);
    CShotFrame::s_pShooting = frame;
    CShotFrame::s_path = path;
    CRect button;
    frame->m_toolBar.GetItemRect(frame->m_toolBar.CommandToIndex(ID_PREVIEW_TOGGLE), &button);
    Press(frame->m_toolBar, button.CenterPoint());
    PumpFor(1500);
    EXPECT_TRUE(CShotFrame::s_saved);
    Release(frame->m_toolBar, button.CenterPoint());
    frame->DestroyWindow();
}

TEST_F(Screenshot, HeaderBarPanes)
{
    const char* path = ScreenshotPath();
    if (path == nullptr)
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    CShotFrame* frame = MakeShotFrame();
    ASSERT_NE(frame, nullptr);
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_TRUE(SaveScreen(rect, path));
    frame->DestroyWindow();
}
}
