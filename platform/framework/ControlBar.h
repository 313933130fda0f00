// CControlBar: a bar that its frame lays out along one of its edges (tool
// bars, status bars, the program's self-drawn bars). The bar style
// (BarStyles.h) says where it sits and which border lines it draws. The
// frame's layout sends WM_SIZEPARENT: the bar measures itself with
// CalcFixedLayout and takes its strip (BarLayout.h). At idle time it
// receives WM_IDLEUPDATECMDUI and asks its commands' state of its owner
// frame through OnUpdateCmdUI. A self-drawn bar paints in DoPaint.
#pragma once

#include "framework/BarLayout.h"
#include "framework/Size.h"
#include "framework/Wnd.h"

class CFrameWnd;

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // The bar's size: its thickness across the edge it sits on and its
    // length along it; stretch asks for the whole length of the edge.
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horz);
    virtual void DoPaint(CDC* dc);
    // Border lines of the bar style, drawn on rect's edges; rect loses them.
    virtual void DrawBorders(CDC* dc, CRect& rect);
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) = 0;

    // rect less the border lines and the inner borders (swapped for a vertical bar).
    void CalcInsideRect(CRect& rect, BOOL horz) const;
    DWORD GetBarStyle() const { return m_dwStyle; }
    virtual void SetBarStyle(DWORD style);
    void SetBorders(int left = 0, int top = 0, int right = 0, int bottom = 0);
    // The edges (CBRS_ALIGN_ bits) the bar may be docked at.
    void EnableDocking(DWORD dockStyle) { m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY; }
    BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    BOOL IsVisible() const { return (GetStyle() & WS_VISIBLE) != 0; }
    CFrameWnd* GetDockingFrame() const;

    // Width of one border line of the bar style: a shadow and a highlight line.
    static constexpr int borderLine = 2;

    DWORD m_dwStyle = 0;       // bar style: CBRS_ bits
    DWORD m_dwDockStyle = 0;   // edges it may dock at
    CFrameWnd* m_pDockSite = nullptr;
    int m_cxLeftBorder = 2;
    int m_cxRightBorder = 2;
    int m_cyTopBorder = 2;
    int m_cyBottomBorder = 2;
    int m_cxDefaultGap = 2;    // room between neighbouring items

protected:
    DECLARE_MESSAGE_MAP()

    // Creates the bar's window: the bar bits of style are kept in m_dwStyle
    // and left out of the window style.
    BOOL CreateBar(DWORD exStyle, const char* className, DWORD style, DWORD classStyle, CWnd* parent, UINT id);
    // The frame whose update handlers decide the bar's commands.
    CFrameWnd* GetCommandTarget() const;

    LRESULT OnSizeParent(WPARAM, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM);
    void OnPaint();
};
