#include "app/DockingFrame.h"

#include "app/ProgramRes.h"
#include "framework/BarLayout.h"
#include "framework/FrameworkMessages.h"

CDockingFrame* g_pDockingFrame = nullptr;

IMPLEMENT_DYNCREATE(CDockingFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CDockingFrame, CFrameWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

CDockingFrame::CDockingFrame() = default;

CDockingFrame::~CDockingFrame()
{
    if (g_pDockingFrame == this)
        g_pDockingFrame = nullptr;
}

BOOL CDockingFrame::Create(CWnd* mainFrame)
{
    if (!LoadFrame(IDR_DOCKEDLIST, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER, mainFrame, nullptr))
        return FALSE;
    g_pDockingFrame = this;
    return TRUE;
}

void CDockingFrame::SetDockedWidth(int width)
{
    m_nDockedWidth = width;
}

LRESULT CDockingFrame::OnSizeParent(WPARAM, LPARAM lParam)
{
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    auto& layout = *reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    RECT strip = TakeBarRect(layout, SIZE{m_nDockedWidth, 0}, CBRS_ALIGN_RIGHT);
    RepositionWindow(layout, m_hWnd, strip);
    return 0;
}

void CDockingFrame::PostNcDestroy()
{
    if (g_pDockingFrame == this)
        g_pDockingFrame = nullptr;
    CFrameWnd::PostNcDestroy();
}
