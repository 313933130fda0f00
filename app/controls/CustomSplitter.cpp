#include "app/controls/CustomSplitter.h"

#include "framework/DC.h"
#include "framework/PaintDC.h"

IMPLEMENT_DYNAMIC(CCustomSplitter, CSplitterWnd)

BEGIN_MESSAGE_MAP(CCustomSplitter, CSplitterWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

int CCustomSplitter::OnCreate(LPCREATESTRUCTA cs)
{
    if (CSplitterWnd::OnCreate(cs) == -1)
        return -1;
    // The frame is recalculated at once, so the first layout already has
    // the edge.
    ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    return 0;
}

void CCustomSplitter::OnPaint()
{
    CPaintDC dc(this);
    Paint(dc);
}

LRESULT CCustomSplitter::OnPrintClient(WPARAM dc, LPARAM)
{
    Paint(*CDC::FromHandle(reinterpret_cast<HDC>(dc)));
    return 0;
}

void CCustomSplitter::Paint(CDC& dc)
{
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    // Every bar, each of the splitter's size centred in its gap as the
    // framework lays them out.
    for (int c = 0; c + 1 < m_nCols; ++c) {
        CRect bar = GetBarRect(columnBar1 + c);
        bar.left += (m_cxSplitterGap - m_cxSplitter) / 2;
        bar.right = bar.left + m_cxSplitter;
        dc.FillSolidRect(&bar, window);
    }
    for (int r = 0; r + 1 < m_nRows; ++r) {
        CRect bar = GetBarRect(rowBar1 + r);
        bar.top += (m_cySplitterGap - m_cySplitter) / 2;
        bar.bottom = bar.top + m_cySplitter;
        dc.FillSolidRect(&bar, window);
    }
    CRect client;
    GetClientRect(&client);
    dc.Draw3dRect(&client, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    client.DeflateRect(1, 1);
    dc.Draw3dRect(&client, ::GetSysColor(COLOR_WINDOWFRAME), ::GetSysColor(COLOR_BTNFACE));
}
