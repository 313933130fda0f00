/*
 * Places a bar along its frame's edge, draws its border lines and keeps its commands' state
 * current. On WM_SIZEPARENT the bar measures itself, takes its strip from the layout and is moved
 * there; on WM_IDLEUPDATECMDUI it looks for its frame and calls OnUpdateCmdUI. m_dwStyle decides
 * the edge and the border lines, while WS_VISIBLE in the window style decides whether either
 * message has an effect.
 */
#include "framework/ControlBar.h"

#include "framework/FrameWnd.h"
#include "framework/PaintDC.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() = default;

BOOL CControlBar::CreateBar(DWORD exStyle, const char* className, DWORD style, DWORD classStyle, CWnd* parent,
                            UINT id)
{
    m_dwStyle = style & CBRS_ALL;
    // Bar bits left in here would be read by the system as window style bits.
    DWORD windowStyle = (style & ~CBRS_ALL) | classStyle | WS_CHILD;
    // Created empty, since the frame's layout gives the bar its place later.
    RECT none{0, 0, 0, 0};
    return CreateEx(exStyle, className, nullptr, windowStyle, none, parent, id);
}

void CControlBar::SetBarStyle(DWORD style)
{
    if (m_dwStyle == style)
        return;
    m_dwStyle = style;
    // SWP_FRAMECHANGED makes the window work out its frame again; it does not move, and no new
    // layout is started from here.
    if (m_hWnd != nullptr)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CControlBar::SetBorders(int left, int top, int right, int bottom)
{
    // The values are only stored; neither a repaint nor a layout follows.
    m_cxLeftBorder = left;
    m_cyTopBorder = top;
    m_cxRightBorder = right;
    m_cyBottomBorder = bottom;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return m_pDockSite != nullptr ? m_pDockSite : GetParentFrame();
}

CFrameWnd* CControlBar::GetCommandTarget() const
{
    CWnd* owner = GetOwner();
    // An owner that is a frame goes before the parent frame, so a bar can serve a frame other than
    // the one it sits in.
    if (owner != nullptr && owner->IsFrameWnd())
        return static_cast<CFrameWnd*>(owner);
    return GetParentFrame();
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL horz) const
{
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += borderLine;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += borderLine;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= borderLine;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= borderLine;
    if (horz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        // The borders are named for a horizontal bar and turn with it. With left 6, top 2, right
        // 4, bottom 1 and no border lines, a vertical bar's rect 0,0,30,200 becomes 2,6,29,196.
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    // A bar that does not measure itself keeps the thickness it was given.
    RECT now{};
    if (m_hWnd != nullptr)
        ::GetWindowRect(m_hWnd, &now);
    CSize size(now.right - now.left, now.bottom - now.top);
    // Only the length is stretched: a horizontal bar of 300 by 28 asks for 32767 by 28. Before the
    // window exists the measured size is 0 by 0.
    if (stretch) {
        if (horz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

void CControlBar::DrawBorders(CDC* dc, CRect& rect)
{
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // Etched lines: shadow outside, highlight inside.
    if (m_dwStyle & CBRS_BORDER_TOP) {
        dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, shadow);
        dc->FillSolidRect(rect.left, rect.top + 1, rect.Width(), 1, light);
        rect.top += borderLine;
    }
    if (m_dwStyle & CBRS_BORDER_BOTTOM) {
        dc->FillSolidRect(rect.left, rect.bottom - 2, rect.Width(), 1, shadow);
        dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, light);
        rect.bottom -= borderLine;
    }
    if (m_dwStyle & CBRS_BORDER_LEFT) {
        dc->FillSolidRect(rect.left, rect.top, 1, rect.Height(), shadow);
        dc->FillSolidRect(rect.left + 1, rect.top, 1, rect.Height(), light);
        rect.left += borderLine;
    }
    if (m_dwStyle & CBRS_BORDER_RIGHT) {
        dc->FillSolidRect(rect.right - 2, rect.top, 1, rect.Height(), shadow);
        dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), light);
        rect.right -= borderLine;
    }
}

void CControlBar::DoPaint(CDC* dc)
{
    CRect rect;
    GetClientRect(&rect);
    DrawBorders(dc, rect);
}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    // The record belongs to the sender and is used in place, so this message must be sent, not
    // posted.
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A hidden bar takes no room.
    if (!(GetStyle() & WS_VISIBLE) || (m_dwStyle & CBRS_FLOATING))
        return 0;
    DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    // The orientation comes from the edge the bar is aligned to, not from the shape of its window.
    CSize size = CalcFixedLayout(layout->bStretch, (align & CBRS_ORIENT_HORZ) != 0);
    RECT rect = TakeBarRect(*layout, size, align);
    RepositionWindow(*layout, m_hWnd, rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    // wParam carries disableIfNoHandler. Without a frame there is nobody to ask and the bar stays
    // as it is.
    if (CFrameWnd* target = GetCommandTarget())
        OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    return 0;
}
