#include "views/ZipListFrame.h"

#include "framework/FrameworkMessages.h"

CZipListFrame* g_pZipListFrame = nullptr;

IMPLEMENT_DYNCREATE(CZipListFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CZipListFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CZipListFrame::CZipListFrame() = default;

CZipListFrame::~CZipListFrame()
{
    if (g_pZipListFrame == this)
        g_pZipListFrame = nullptr;
}

BOOL CZipListFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    // Its template asks for an overlapped frame, but with a parent it lives
    // inside that window: a child that fills the parent's pane.
    if (cs.hwndParent != nullptr) {
        cs.style &= ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
        cs.style |= WS_CHILD | WS_CLIPSIBLINGS;
        cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST));
    }
    return CFrameWnd::PreCreateWindow(cs);
}

int CZipListFrame::OnCreate(LPCREATESTRUCTA cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    g_pZipListFrame = this;
    return 0;
}

void CZipListFrame::OnDestroy()
{
    if (g_pZipListFrame == this)
        g_pZipListFrame = nullptr;
    CFrameWnd::OnDestroy();
}
