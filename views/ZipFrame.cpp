/*
 * Builds an archive window's bars, keeps the header panes in step with the member list, and turns
 * the window's state into a record. On creation the frame may take its placement from
 * g_FrameState, then makes the tool bar and the header bar; a step that fails returns -1 and so
 * stops the creation. Afterwards the header's buttons come back as sort commands that change the
 * view's sort keys, and messages bring new column widths and scroll steps for the header. Storing
 * gathers the live state into g_FrameState and writes its encoded bytes.
 */
#include "views/ZipFrame.h"

#include "app/base/AppServices.h"
#include "app/base/ProgramMessages.h"
#include "engine/archive/ZipDoc.h"
#include "framework/Archive.h"
#include "framework/BarStyles.h"
#include "framework/CmdUI.h"
#include "framework/FrameworkMessages.h"
#include "views/ListSortOrder.h"
#include "views/ZipView.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CZipFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CZipFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(32776, 32783, OnSortBy)
    ON_COMMAND_RANGE(32995, 32995, OnSortBy)
    ON_COMMAND(ID_ZIP_HELP, OnHelp)
    ON_COMMAND(ID_ZIP_HOW_TO, OnHelp)
    ON_COMMAND(ID_ZIP_OVERVIEW, OnHelp)
    ON_COMMAND(ID_FILE_CLOSE, OnClose)
    ON_COMMAND(ID_ZIP_TOOLBAR_ITEM, OnToolbar)
    ON_UPDATE_COMMAND_UI(ID_ZIP_HOW_TO, OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(ID_ZIP_OVERVIEW, OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE, OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(ID_ZVW_UPDATE, OnUpdateEnabled)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_MESSAGE(WM_COLUMNWIDTHS, OnColumnWidths)
    ON_MESSAGE(WM_HEADERSCROLL, OnHeaderScroll)
    ON_MESSAGE(WM_HEADERRESET, OnHeaderReset)
    ON_MESSAGE(WM_ACTIVATEVIEWFRAME, OnActivateViewFrame)
    ON_MESSAGE(WM_RESTOREINNAVIGATOR, OnRestoreInNavigator)
END_MESSAGE_MAP()

int MemberSortKeyOfCommand(UINT command)
{
    // The header's buttons in their order, each with its member sort.
    static constexpr struct
    {
        // The ids do not follow the panes by arithmetic: 32995 is the first pane but lies outside
        // the run 32776 to 32783, so the key is looked up and not computed.
        UINT command;
        int key;
    } kKeys[] = {
        {32995, SK_STATUS},    // Keenpack
        {32776, SK_EXTENSION}, // Type
        {32777, SK_NAME},      // Name
        {32778, SK_DATE},      // Date
        {32779, SK_TIME},      // Time
        {32780, SK_SIZE},      // Size
        {32781, SK_RATIO},     // Ratio
        {32782, SK_PACKED},    // Packed Size
        {32783, SK_PATH},      // Folder
    };
    for (const auto& row : kKeys)
        if (row.command == command)
            return row.key;
    // An unknown command ends here, and OnSortBy then leaves the sort keys alone. A known one such
    // as 32780 has already returned SK_SIZE from the sixth row.
    return SK_NONE;
}

namespace
{
WINDOWPLACEMENT PlacementFromRecord(const FrameStateRecord::Placement& saved)
{
    WINDOWPLACEMENT placement{};
    // SetWindowPlacement fails unless length holds the size of the structure, so it is set here
    // and the length kept in the record is not used.
    placement.length = sizeof placement;
    placement.flags = static_cast<UINT>(saved.flags);
    placement.showCmd = static_cast<UINT>(saved.showCmd);
    placement.ptMinPosition = POINT{saved.minX, saved.minY};
    placement.ptMaxPosition = POINT{saved.maxX, saved.maxY};
    placement.rcNormalPosition = RECT{saved.normal.left, saved.normal.top, saved.normal.right, saved.normal.bottom};
    return placement;
}

FrameStateRecord::Placement RecordFromPlacement(const WINDOWPLACEMENT& placement)
{
    FrameStateRecord::Placement saved;
    // The record carries its own fixed length, not the one in the Windows structure.
    saved.length = FrameStateRecord::kPlacementLength;
    saved.flags = static_cast<int32_t>(placement.flags);
    saved.showCmd = static_cast<int32_t>(placement.showCmd);
    saved.minX = placement.ptMinPosition.x;
    saved.minY = placement.ptMinPosition.y;
    saved.maxX = placement.ptMaxPosition.x;
    saved.maxY = placement.ptMaxPosition.y;
    const RECT& normal = placement.rcNormalPosition;
    saved.normal = {normal.left, normal.top, normal.right, normal.bottom};
    return saved;
}
}

CZipFrame::CZipFrame() = default;

CZipFrame::~CZipFrame() = default;

int CZipFrame::OnCreate(LPCREATESTRUCTA cs)
{
    if (CMDIChildWnd::OnCreate(cs) == -1)
        return -1;
    // During a restore the record must already be in g_FrameState before this window is created. A
    // frame saved as maximized gets its rectangles here but stays hidden, because the saved
    // showCmd is replaced.
    if (g_bRestoringEnvironment == 1) {
        WINDOWPLACEMENT placement = PlacementFromRecord(g_FrameState.placement);
        // Shown later, by whoever re-creates the window.
        placement.showCmd = SW_HIDE;
        ::SetWindowPlacement(m_hWnd, &placement);
    }
    if (!m_wndToolBar.CreateBar(this))
        return -1;
    // Visible, on the bottom edge with a line above it.
    constexpr DWORD kHeaderStyle = 0x50008200;
    if (!m_wndHeaderBar.Create(this, kHeaderStyle, AFX_IDW_TOOLBAR) || !m_wndHeaderBar.LoadBitmap(kZipHeaderBitmap) ||
        !m_wndHeaderBar.SetButtons(kZipHeaderCommands, kZipHeaderPanes))
        return -1;
    // The nine panes start at 40 by 20 pixels each and keep that until WM_COLUMNWIDTHS brings
    // other widths.
    SIZE panes[kZipHeaderPanes];
    std::fill(std::begin(panes), std::end(panes), kZipHeaderButtonSize);
    if (!m_wndHeaderBar.SetPaneSizes(kZipHeaderPanes, panes))
        return -1;
    m_wndHeaderBar.SetSizes(kZipHeaderButtonSize, kZipHeaderImageSize);
    return 0;
}

// A cast of a null or foreign active view gives nullptr, which leads to the second lookup by pane
// id. That one can fail too, so callers must test the result.
CZipView* CZipFrame::GetMemberView() const
{
    if (auto* view = dynamic_cast<CZipView*>(GetActiveView()))
        return view;
    return dynamic_cast<CZipView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
}

FrameStateRecord CZipFrame::BuildStateRecord()
{
    // Nothing of another window's record carries over.
    FrameStateRecord record;
    record.type = FrameStateRecord::typeArchive;
    CZipView* view = GetMemberView();
    // Without a member view the path can still come from the frame's active document.
    const CZipDoc* doc = view != nullptr ? view->GetDocument() : dynamic_cast<CZipDoc*>(GetActiveDocument());
    if (doc != nullptr) {
        // A path longer than kPathSize - 1 characters is cut. The copy writes no terminator
        // itself, so the bytes after the path are those of the fresh record.
        const size_t length = strnlen(doc->m_szPath, FrameStateRecord::kPathSize - 1);
        std::memcpy(record.path.data(), doc->m_szPath, length);
    }
    record.toolBarVisible = m_wndToolBar.m_hWnd != nullptr && m_wndToolBar.IsWindowVisible() ? 1 : 0;
    // With no view the sort keys and filters keep the values of a fresh record.
    if (view != nullptr) {
        int32_t order[3] = {};
        GetSortOrder(view->m_sortKeys, order);
        std::copy(std::begin(order), std::end(order), record.sortKeys.begin());
        view->SaveViewState(record.keenpackFilters.data());
    }
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    // When there is no window, or Windows gives no placement, only the length is filled in and the
    // rest stays as in a fresh record.
    if (m_hWnd != nullptr && ::GetWindowPlacement(m_hWnd, &placement))
        record.placement = RecordFromPlacement(placement);
    else
        record.placement.length = FrameStateRecord::kPlacementLength;
    return record;
}

void CZipFrame::Serialize(CArchive& ar)
{
    if (!ar.IsStoring())
        return;
    // This overwrites the shared record, so whatever another window left in g_FrameState is gone
    // after the call.
    g_FrameState = BuildStateRecord();
    const auto bytes = EncodeFrameStateRecord(g_FrameState);
    ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

void CZipFrame::OnSortBy(UINT id)
{
    const int key = MemberSortKeyOfCommand(id);
    CZipView* view = GetMemberView();
    if (key == SK_NONE || view == nullptr)
        return;
    // The keys live in the view and are changed in place; Resort has to follow, since it is what
    // applies them to the list.
    SortBy(view->m_sortKeys, key);
    view->Resort();
}

void CZipFrame::OnHelp()
{
    AppServices::ShowHelp(kZipFrameHelpTopic);
}

// A nonzero result tells the framework that the help request was handled, so it looks no further.
LRESULT CZipFrame::OnCommandHelp(WPARAM, LPARAM)
{
    OnHelp();
    return TRUE;
}

// The message is posted, not sent, so the menu command returns before the window starts to close.
void CZipFrame::OnClose()
{
    // This window only: other windows may show the same document.
    PostMessage(WM_CLOSE);
}

void CZipFrame::OnToolbar()
{
    // The member list's background menu: the only way back to a tool bar
    // that a restored record left hidden.
    if (m_wndToolBar.m_hWnd == nullptr)
        return;
    // FALSE asks for the bar to change at once and not in idle time; the layout after it then
    // counts with the new state.
    ShowControlBar(&m_wndToolBar, !m_wndToolBar.IsWindowVisible(), FALSE);
    RecalcLayout();
}

void CZipFrame::OnUpdateEnabled(CCmdUI* ui)
{
    ui->Enable(TRUE);
}

// The widths travel as a bare pointer, so the sender has to keep the array alive until the handler
// returns, as SendMessage does.
LRESULT CZipFrame::OnColumnWidths(WPARAM count, LPARAM lParam)
{
    const int* widths = reinterpret_cast<const int*>(lParam);
    if (widths == nullptr || m_wndHeaderBar.m_hWnd == nullptr)
        return 0;
    // A sender of fewer widths leaves the panes it does not name as they are.
    const int given = static_cast<int>(std::min<WPARAM>(count, kZipHeaderPanes));
    // The current width of every pane is read first, then the given ones replace it. A count of 3
    // with 120, -5 and 60 sets panes 0 to 2 to 120, 0 and 60 and leaves panes 3 to 8 as they were;
    // a count of 12 is cut to 9.
    SIZE panes[kZipHeaderPanes];
    for (int i = 0; i < kZipHeaderPanes; ++i) {
        CRect pane;
        m_wndHeaderBar.GetItemRect(i, &pane);
        panes[i] = SIZE{pane.Width(), kZipHeaderButtonSize.cy};
    }
    for (int i = 0; i < given; ++i)
        panes[i].cx = std::max(widths[i], 0);
    m_wndHeaderBar.SetPaneSizes(kZipHeaderPanes, panes);
    return 0;
}

// LOWORD gives an unsigned value, so the cast to short brings the sign back: 0xFFF6 would be 65526
// but becomes -10.
LRESULT CZipFrame::OnHeaderScroll(WPARAM, LPARAM lParam)
{
    // A scroll to the left comes as a negative low word.
    if (m_wndHeaderBar.m_hWnd != nullptr)
        m_wndHeaderBar.ScrollBy(static_cast<short>(LOWORD(lParam)));
    return 0;
}

LRESULT CZipFrame::OnHeaderReset(WPARAM, LPARAM)
{
    if (m_wndHeaderBar.m_hWnd != nullptr)
        m_wndHeaderBar.ResetScroll();
    return 0;
}

LRESULT CZipFrame::OnActivateViewFrame(WPARAM, LPARAM)
{
    MDIActivate();
    return 1;
}

LRESULT CZipFrame::OnRestoreInNavigator(WPARAM, LPARAM)
{
    return 1;
}
