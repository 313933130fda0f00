#include "app/DockingFrame.h"

#include "app/ProgramRes.h"

CDockingFrame* g_pDockingFrame = nullptr;

IMPLEMENT_DYNCREATE(CDockingFrame, CFrameWnd)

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

void CDockingFrame::PostNcDestroy()
{
    if (g_pDockingFrame == this)
        g_pDockingFrame = nullptr;
    CFrameWnd::PostNcDestroy();
}
