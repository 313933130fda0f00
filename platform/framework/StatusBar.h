// CStatusBar: a control bar over the common status-bar control, made of
// panes named by indicator ids. A pane's text starts as the string resource
// of its id; pane 0 (usually ID_SEPARATOR, stretching) shows the frame's
// message strings: a command's status text while it is pointed at, the idle
// message (AFX_IDS_IDLEMESSAGE, "Ready" without a resource) otherwise.
// At idle time panes of an id ask that command's update handler for their
// text and enabling.
#pragma once

#include "framework/ControlBar.h"

#include <vector>

class CStatusBar : public CControlBar
{
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, LPRECT rect) const;
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    CString GetPaneText(int index) const;
    void GetPaneText(int index, CString& text) const { text = GetPaneText(index); }
    BOOL SetPaneText(int index, const char* text, BOOL update = TRUE);

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

    // The text of the idle message.
    static CString IdleMessage();

protected:
    DECLARE_MESSAGE_MAP()

    struct Pane
    {
        UINT id = ID_SEPARATOR;
        UINT style = SBPS_NORMAL;
        int width = 0;
        CString text;
    };
    // The control's parts from the panes' widths and the bar's width.
    void UpdateParts();
    void ShowPaneText(int index);
    int TextWidth(const char* text) const;

    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    void OnSize(UINT type, int cx, int cy);

    std::vector<Pane> m_panes;
};
