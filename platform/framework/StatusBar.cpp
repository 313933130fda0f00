/*
 * Keeps a status bar's panes in m_panes and mirrors them into the common control. SetIndicators
 * fills the list, UpdateParts turns widths and styles into part edges, and ShowPaneText sends one
 * pane's text with its drawing flags. Changes made before the window exists stay in m_panes and
 * reach the control at the next UpdateParts, which also runs on every WM_SIZE. At idle time
 * OnUpdateCmdUI lets command handlers change the panes through CStatusCmdUI.
 */
#include "framework/StatusBar.h"

#include "framework/ClientDC.h"
#include "framework/CmdUI.h"
#include "framework/FrameWnd.h"
#include "framework/WinApp.h"

#include <commctrl.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace
{
// Room the control leaves around a pane's text, and between panes.
constexpr int kPanePadding = 8;
constexpr int kPaneGap = 2;

// The update object of one pane: it sets the pane's text and enabling.
class CStatusCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on) override
    {
        m_bEnableChanged = true;
        auto* bar = static_cast<CStatusBar*>(m_pOther);
        // The disabled bit is cleared first and put back only for a disabled pane, so the other
        // style bits survive.
        UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_DISABLED;
        bar->SetPaneStyle(static_cast<int>(m_nIndex), on ? style : style | SBPS_DISABLED);
    }
    void SetCheck(int check) override
    {
        auto* bar = static_cast<CStatusBar*>(m_pOther);
        UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_POPOUT;
        // Any nonzero check state, 2 included, gives the raised look; a pane has no separate third
        // state.
        bar->SetPaneStyle(static_cast<int>(m_nIndex), check ? style | SBPS_POPOUT : style);
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(const char* text) override
    {
        static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), text);
    }
};
}

CStatusBar::CStatusBar()
{
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

CStatusBar::~CStatusBar()
{
    // The window goes while m_panes still exists, since messages sent during destruction can still
    // reach this class.
    DestroyWindow();
}

CString CStatusBar::IdleMessage()
{
    char text[256] = {};
    // LoadStringA returns the number of characters copied, so 0 means there is no such resource.
    if (::LoadStringA(AfxGetResourceHandle(), AFX_IDS_IDLEMESSAGE, text, sizeof text) > 0)
        return text;
    return "Ready";
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // Registers the status-bar window class, which must happen before CreateBar asks for it by
    // name.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&init);
    // These styles stop the control from placing and sizing itself at the parent's edge, which
    // would work against the layout of the control bars.
    DWORD classStyle = CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    // The sizing grip belongs to a bar at the bottom of a sizable window.
    if (parent != nullptr && (parent->GetStyle() & WS_THICKFRAME) && (style & CBRS_ALIGN_BOTTOM))
        classStyle |= SBARS_SIZEGRIP;
    return CreateBar(0, STATUSCLASSNAMEA, style, classStyle, parent, id);
}

int CStatusBar::TextWidth(const char* text) const
{
    CClientDC dc(const_cast<CStatusBar*>(this));
    // A fresh DC has the system font; without the control's own font selected the width would not
    // match what is drawn.
    HGDIOBJ old = ::SelectObject(dc.m_hDC, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    SIZE size{};
    ::GetTextExtentPoint32A(dc.m_hDC, text, lstrlenA(text), &size);
    ::SelectObject(dc.m_hDC, old);
    return size.cx;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    // Replaces the whole former list, so texts and styles set earlier are lost.
    m_panes.assign(static_cast<size_t>(count), Pane{});
    for (int i = 0; i < count; ++i) {
        Pane& pane = m_panes[static_cast<size_t>(i)];
        pane.id = ids[i];
        if (pane.id != ID_SEPARATOR) {
            char text[256] = {};
            ::LoadStringA(AfxGetResourceHandle(), pane.id, text, sizeof text);
            pane.text = text;
            // The width is fixed by the resource string. A longer text set later does not widen
            // the pane, so the string should be as long as the longest text expected.
            pane.width = TextWidth(text);
        }
    }
    // Only a separator in first place becomes the message pane; separators further on keep the
    // default style and an empty text.
    if (!m_panes.empty() && m_panes[0].id == ID_SEPARATOR) {
        m_panes[0].style = SBPS_NOBORDERS | SBPS_STRETCH;
        m_panes[0].text = IdleMessage();
    }
    UpdateParts();
    return TRUE;
}

// Gives the first match when ids repeat, as separators may. The -1 for an unknown id is accepted
// by SetPaneText, which returns FALSE, but makes the members that use at() throw
// std::out_of_range.
int CStatusBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id)
            return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int index) const
{
    return m_panes.at(static_cast<size_t>(index)).id;
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const
{
    // The control answers this from its current parts, so before UpdateParts has set them, or for
    // a bad index, the result is an empty rectangle.
    if (!SendMessage(SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)))
        ::SetRectEmpty(rect);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    const Pane& pane = m_panes.at(static_cast<size_t>(index));
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    Pane& pane = m_panes.at(static_cast<size_t>(index));
    pane.id = id;
    pane.style = style;
    pane.width = width;
    // Width and stretching both move the edges of neighbouring panes, so the whole bar is laid out
    // again.
    UpdateParts();
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return m_panes.at(static_cast<size_t>(index)).style;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    Pane& pane = m_panes.at(static_cast<size_t>(index));
    if (pane.style == style)
        return;
    // XOR leaves the bits that differ. Only a change of the stretch bit moves edges; for other
    // bits it is enough to send this pane again.
    bool stretchChanged = ((pane.style ^ style) & SBPS_STRETCH) != 0;
    pane.style = style;
    if (stretchChanged)
        UpdateParts();
    else
        ShowPaneText(index);
}

CString CStatusBar::GetPaneText(int index) const
{
    return m_panes.at(static_cast<size_t>(index)).text;
}

BOOL CStatusBar::SetPaneText(int index, const char* text, BOOL update)
{
    if (index < 0 || static_cast<size_t>(index) >= m_panes.size())
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    CString newText = text != nullptr ? text : "";
    // Update handlers set the same text again and again at idle time; leaving here avoids needless
    // repainting.
    if (pane.text == newText)
        return TRUE;
    pane.text = newText;
    ShowPaneText(index);
    // Paints at once instead of waiting for the message loop, so a text set during a long
    // operation is seen.
    if (update && m_hWnd != nullptr) {
        RECT rect;
        GetItemRect(index, &rect);
        InvalidateRect(&rect);
        UpdateWindow();
    }
    return TRUE;
}

void CStatusBar::ShowPaneText(int index)
{
    if (m_hWnd == nullptr)
        return;
    const Pane& pane = m_panes[static_cast<size_t>(index)];
    UINT flags = 0;
    if (pane.style & SBPS_NOBORDERS)
        flags |= SBT_NOBORDERS;
    if (pane.style & SBPS_POPOUT)
        flags |= SBT_POPOUT;
    // A disabled pane shows blank but keeps its text in m_panes, so enabling it brings the text
    // back.
    const char* text = (pane.style & SBPS_DISABLED) ? "" : static_cast<const char*>(pane.text);
    // The part number and the drawing flags share wParam: pane 2 with SBT_POPOUT (0x200) is sent
    // as 0x202.
    SendMessage(SB_SETTEXTA, static_cast<WPARAM>(index) | flags, reinterpret_cast<LPARAM>(text));
}

void CStatusBar::UpdateParts()
{
    if (m_hWnd == nullptr || m_panes.empty())
        return;
    std::vector<int> widths;
    int stretch = -1;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        // A text 40 pixels wide asks for 40 + 8 = 48.
        widths.push_back(m_panes[i].width + kPanePadding);
        // The first stretching pane wins; later ones are laid out by their own width.
        if (stretch < 0 && (m_panes[i].style & SBPS_STRETCH))
            stretch = static_cast<int>(i);
    }
    RECT client;
    GetClientRect(&client);
    int total = client.right - client.left;
    // Keeps the last pane clear of the sizing grip, taken to be as wide as a vertical scroll bar.
    if (GetStyle() & SBARS_SIZEGRIP)
        total -= ::GetSystemMetrics(SM_CXVSCROLL);
    std::vector<int> edges(m_panes.size());
    LayoutStatusPanes(widths.data(), static_cast<int>(widths.size()), stretch, total, kPaneGap, edges.data());
    // SB_SETPARTS takes the right edge of each part in client coordinates, not widths.
    SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    // Parts that were just added hold no text yet, so the panes are sent again after the edges are
    // set.
    for (size_t i = 0; i < m_panes.size(); ++i)
        ShowPaneText(static_cast<int>(i));
}

void CStatusBar::OnSize(UINT type, int cx, int cy)
{
    // The control handles its new size first; the parts are then computed from the resulting
    // client area.
    Default();
    UpdateParts();
}

CSize CStatusBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    TEXTMETRICA metrics{};
    CClientDC dc(this);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    ::GetTextMetricsA(dc.m_hDC, &metrics);
    ::SelectObject(dc.m_hDC, old);
    // A trial rectangle measures the bar's borders: what CalcInsideRect takes off the 1000 is
    // added to the height. With a text height of 16, a border of 1 and nothing taken off, the
    // result is 16 + 2 + 6 + 0 = 24.
    CRect inside(0, 0, 1000, 1000);
    CalcInsideRect(inside, TRUE);
    // The text with the control's pane borders above and below.
    int height = metrics.tmHeight + 2 * ::GetSystemMetrics(SM_CYBORDER) + 6 + (1000 - inside.Height());
    return CSize(stretch ? 32767 : 0, height);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_panes.size());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_panes[state.m_nIndex].id;
        if (state.m_nID == ID_SEPARATOR)
            continue;
        // Panes keep their text when nobody updates them.
        state.DoUpdate(target, FALSE);
    }
}
