/*
 * Holds the life cycle of the view and the neutral answers a derived view gets until it overrides
 * them. The constructor obtains the drop target, OnCreate measures the font, OnInitialUpdate
 * caches the catalogue pointers and registers the target, and OnDestroy undoes the registration
 * while the window still exists. Selection changes travel as keys, are turned into indices for
 * planning, and come back as keys to MarkRange, whose base form only repaints. The node list, the
 * focus key and m_stats are the state these steps share, and a derived view has to keep them
 * current. Menu commands check that state and then hand the work to ViewServices or to OpenItem.
 */
#include "views/CommonView.h"

#include "app/base/ProgramGlobals.h"
#include "app/base/ProgramMessages.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "framework/CmdUI.h"
#include "framework/FrameWnd.h"
#include "framework/PromptSeam.h"
#include "views/ViewCommands.h"
#include "views/ViewDragState.h"
#include "views/ViewServices.h"

IMPLEMENT_DYNCREATE(CCommonView, CView)

BEGIN_MESSAGE_MAP(CCommonView, CView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_LISTTREEFIRST, OnListTreeMessage)
    ON_MESSAGE(WM_LISTTREESECOND, OnListTreeMessage)
    ON_COMMAND(ID_VIEW_OPEN, OnOpen)
    ON_COMMAND(ID_VIEW_EXTRACT_HERE, OnExtractHere)
    ON_COMMAND(ID_VIEW_EXTRACT_SUBFOLDER, OnExtractToSubfolder)
    ON_COMMAND(ID_VIEW_EXTRACT_GUIDE, OnExtractGuide)
    ON_COMMAND(ID_VIEW_ZIP_HERE, OnZipHere)
    ON_COMMAND(ID_VIEW_ZIP_GUIDE, OnZipGuide)
    ON_COMMAND(ID_VIEW_DELETE, OnDelete)
    ON_COMMAND(ID_VIEW_CLEAR, OnDelete)
    ON_UPDATE_COMMAND_UI(ID_VIEW_DELETE, OnUpdateDelete)
    ON_UPDATE_COMMAND_UI(ID_VIEW_CLEAR, OnUpdateDelete)
END_MESSAGE_MAP()

CCommonView::CCommonView()
{
    // The view owns one reference and one external lock on the target. OnDestroy or the destructor
    // gives both back, whichever runs first, and nulls the pointer so that the other skips it.
    m_pDropTarget = ViewServices().CreateDropTarget(this);
    if (m_pDropTarget != nullptr)
        CoLockObjectExternal(m_pDropTarget, TRUE, FALSE);
}

CCommonView::~CCommonView()
{
    FreeNodes();
    // A view destroyed without its window (never created) still owns the target.
    if (m_pDropTarget != nullptr) {
        // Unlocking comes before Release, because after Release the pointer may no longer be used.
        CoLockObjectExternal(m_pDropTarget, FALSE, TRUE);
        m_pDropTarget->Release();
        m_pDropTarget = nullptr;
    }
}

// The protocol's defaults.

void CCommonView::OnHorzScrolled(int pixels)
{
    // Sent rather than posted, so the frame has dealt with the shift before ScrollHorizontally
    // moves the view's own pixels.
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(WM_HEADERSCROLL, 0, pixels);
}

// The base MarkRange does not count anything, so a view that marks items must keep
// m_stats.selected current or override this. Delete, drag arming, the open question and the
// previews all depend on the answer.
int CCommonView::GetSelectedCount()
{
    return m_stats.selected;
}

void CCommonView::MarkSelectionForDelete() {}

DisplayNode* CCommonView::HitTestNode(CPoint point)
{
    return NodeAtPoint(point);
}

void CCommonView::SetAsDragSource()
{
    ViewServices().SetSourceView(this);
    ViewServices().SetDragSourceType(0);
}

// The base accepts no drop: it clears the target and answers -1 whatever it is given. Overrides
// must take a null node, since OnDelete passes one.
int CCommonView::SetAsDropTarget(DisplayNode*, int, int)
{
    ViewServices().ClearDropTarget();
    return -1;
}

void CCommonView::EvaluateDropAt(DisplayNode*, int, int) {}

void CCommonView::ResetDropEffect()
{
    ViewServices().SetDropEffect(DROPEFFECT_NONE);
}

DisplayNode* CCommonView::HitDragLabel(int, int) { return nullptr; }
DisplayNode* CCommonView::HitLabel(int, int) { return nullptr; }
DisplayNode* CCommonView::HitSelectArea(int, int) { return nullptr; }
DisplayNode* CCommonView::HitToggleArea(int, int) { return nullptr; }

void CCommonView::GetHighlightRect(RECT* out, const RECT& nodeRect)
{
    *out = nodeRect;
}

HGLOBAL CCommonView::RenderTransferData(int) { return nullptr; }

// While a key target is set, its frame stands in for the window that really has the focus.
CWnd* CCommonView::GetFocusWindow()
{
    if (ViewServices().KeyTarget() != nullptr)
        return ViewServices().KeyTargetFrame();
    return CWnd::GetFocus();
}

void CCommonView::ReleaseKeyTarget()
{
    if (CWnd* target = ViewServices().KeyTarget()) {
        // Cleared before the repaint, so that code run by the repaint no longer gets the key
        // target's frame from GetFocusWindow.
        ViewServices().ClearKeyTarget();
        // The key target is held as a plain CWnd, so the cast decides whether there is a selection
        // to repaint.
        if (auto* view = dynamic_cast<CCommonView*>(target))
            view->RepaintSelection();
    }
    RepaintSelection();
}

// FALSE from these four hooks means "not handled": a press goes on to the standard selection in
// OnItemPress, and a release goes on to the preview or the context menu.
BOOL CCommonView::OnLeftRelease(UINT, int, int) { return FALSE; }
BOOL CCommonView::OnLeftPressItem(DisplayNode*, int, int, UINT&) { return FALSE; }
BOOL CCommonView::OnRightRelease(UINT, int, int) { return FALSE; }
BOOL CCommonView::OnRightPressItem(DisplayNode*, int, int, UINT&) { return FALSE; }
// A view that wants a sweep returns viewDragSweep here; OnItemPress stores the answer in
// ViewDragState, and OnMouseMove acts on it.
int CCommonView::GetPressMode() { return viewDragIdle; }
void CCommonView::SetFocusKey(int) {}

// A null node leaves the focus where it was, so a miss does not lose the focus item.
void CCommonView::SetFocusNode(DisplayNode* node)
{
    if (node != nullptr)
        m_nFocusKey = node->key;
}

void CCommonView::InvalidateRow(DisplayNode* node, BOOL erase)
{
    if (node == nullptr || m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CRect row(client.left, node->rect.top, client.right, node->rect.bottom);
    InvalidateRect(&row, erase);
}

void CCommonView::OnTabKey() {}
// Selects nothing in the base and only reports the count; OnKeyDown calls it after a plain
// navigation key, so single selection by keyboard depends on the override.
int CCommonView::SelectFocusItem() { return GetSelectedCount(); }

CComputerDoc* CCommonView::GetCatalogue()
{
    return g_pComputerDoc;
}

int CCommonView::CollectSelection(int) { return 0; }
// Until a view overrides this, OnDelete stops at its second message.
BOOL CCommonView::CanSendToRecycleBin() { return FALSE; }

// Prepares the drag source and drop target for a menu but shows none itself. The client point
// serves the hit test only; SetAsDropTarget still receives screen coordinates.
void CCommonView::ShowContextMenu(int screenX, int screenY, int)
{
    CPoint point(screenX, screenY);
    ScreenToClient(&point);
    DisplayNode* node = HitTestNode(point);
    // Both types are reset before the node is examined, so a click on empty space leaves no type
    // from an earlier click.
    ViewServices().SetDragSourceType(0);
    ViewServices().SetDropTargetType(0);
    if (node != nullptr) {
        SetAsDragSource();
        SetAsDropTarget(node, screenX, screenY);
    }
}

void CCommonView::RepaintSelection()
{
    InvalidateSelection();
}

void CCommonView::OpenItem(int) {}

void CCommonView::GetItemName(char* buffer, int)
{
    if (buffer != nullptr)
        buffer[0] = '\0';
}

int CCommonView::StepItem(int, int, int) { return -1; }
void CCommonView::SetActionArchive() {}
int CCommonView::NextSelectedArchive(int&) { return 1; }
void CCommonView::SelectMembersForAction() {}

// Repaints the range but changes no marks; an override has to do the marking. With the base
// IndexOfKey, which answers 0 for every key, the range is 0..0 and every node falls into it, so
// the whole list is repainted.
void CCommonView::MarkRange(int fromKey, int toKey, int mark)
{
    InvalidateIndexRange(IndexOfKey(fromKey), IndexOfKey(toKey), mark);
}

int CCommonView::IndexOfKey(int) { return 0; }
int CCommonView::KeyAtIndex(int, int) { return 0; }
BOOL CCommonView::IsKeySelected(int) { return FALSE; }

// Arms a drag only when something is selected and the point lies on a drag label. Nothing is
// dragged yet: OnMouseMove starts the drag once the pointer has moved far enough from the press
// point.
BOOL CCommonView::ArmDrag(int x, int y, int button)
{
    if (GetSelectedCount() == 0 || HitDragLabel(x, y) == nullptr)
        return FALSE;
    ViewDragState = button == 1 ? viewDragLeftArmed : viewDragRightArmed;
    // Kept in client coordinates, the same as the points OnMouseMove compares with it.
    ViewDragPressPoint = POINT{x, y};
    ViewServices().SetSourceView(this);
    return TRUE;
}

void CCommonView::ClearMarks(int, int) {}

// The framework's.

void CCommonView::CacheCatalogueBlocks()
{
    // The three pointers are refreshed together, and all become null without a catalogue, so they
    // do not come from different states of it.
    CComputerDoc* catalogue = GetCatalogue();
    m_pFiles = catalogue != nullptr ? catalogue->m_pFiles : nullptr;
    m_pFolders = catalogue != nullptr ? catalogue->m_pFolders : nullptr;
    m_pNames = catalogue != nullptr ? catalogue->m_pNames : nullptr;
}

void CCommonView::OnInitialUpdate()
{
    CacheCatalogueBlocks();
    // Registration needs a window handle, so it cannot happen in the constructor. The flag
    // prevents a second registration if this runs again, and it stays false on failure, so that
    // OnDestroy revokes only what was registered.
    if (m_pDropTarget != nullptr && !m_bDropTargetRegistered)
        m_bDropTargetRegistered = SUCCEEDED(RegisterDragDrop(m_hWnd, m_pDropTarget));
    OnUpdate(nullptr, 0, nullptr);
}

void CCommonView::OnUpdate(CView*, LPARAM hint, CObject*)
{
    // Hint 2 only re-reads the block pointers and repaints nothing; any other hint, including the
    // 0 passed by OnInitialUpdate and OnSize, repaints the whole client area.
    if (hint == 2)
        CacheCatalogueBlocks();
    else
        Invalidate(TRUE);
}

void CCommonView::OnDraw(CDC*) {}

// Helpers.

DisplayNode* CCommonView::NodeAtPoint(CPoint point)
{
    CRect client;
    GetClientRect(&client);
    return ::NodeAtPoint(m_nodes, point, client.Width());
}

DisplayNode* CCommonView::NodeAtPointStrict(CPoint point)
{
    return ::NodeAtPointStrict(m_nodes, point);
}

DisplayNode* CCommonView::FindNode(int key)
{
    return ::FindNode(m_nodes, key);
}

DisplayNode* CCommonView::FindNodeByValue(int valueB)
{
    return ::FindNodeByValue(m_nodes, valueB);
}

DisplayNode* CCommonView::AppendNode()
{
    return ::AppendNode(m_nodes);
}

void CCommonView::FreeNodes()
{
    ::FreeNodes(m_nodes);
}

void CCommonView::TruncateNodes(DisplayNode* node)
{
    ::TruncateNodes(m_nodes, node);
}

void CCommonView::FillNode(DisplayNode* node, int key, int valueA, int valueB, std::uint32_t flags, const RECT& rect)
{
    ::FillNode(node, key, valueA, valueB, flags, rect);
}

void CCommonView::FillTextNode(DisplayNode* node, int key, int value, std::uint32_t flags, int x, int y, SIZE extent)
{
    ::FillTextNode(node, key, value, flags, x, y, extent);
}

// Turns the keys into indices, lets PlanExtendSelection work out which stretches change, and
// passes each stretch back to MarkRange as keys. A marking step carries the direction and any
// other step carries -1, so with direction -1 both kinds deselect.
void CCommonView::ExtendSelection(int oldFocusKey, int anchorKey, DisplayNode* node, int newFocusKey, int direction)
{
    // -1 means "no item" both as a key and as an index, so it bypasses IndexOfKey, which might map
    // it to a real row.
    int anchor = anchorKey != -1 ? IndexOfKey(anchorKey) : -1;
    int oldFocus = oldFocusKey != -1 ? IndexOfKey(oldFocusKey) : -1;
    ExtendPlan plan = PlanExtendSelection(anchor, oldFocus, IndexOfKey(newFocusKey));
    for (const MarkStep& step : plan.steps)
        MarkRange(KeyAtIndex(step.from, newFocusKey), KeyAtIndex(step.to, newFocusKey), step.mark ? direction : -1);
    if (plan.repaintNewFocusRow)
        InvalidateRow(node, TRUE);
}

void CCommonView::InvalidateIndexRange(int from, int to, int mark)
{
    if (m_hWnd == nullptr)
        return;
    // The range may arrive in either order, as when a selection is extended upwards: 7 and 3
    // become 3..7.
    if (from > to)
        std::swap(from, to);
    CRect area;
    for (DisplayNode* node = m_nodes.head; node != nullptr; node = node->next) {
        // Only items that have a display node can add to the area; a range wholly outside the node
        // list invalidates nothing.
        int position = IndexOfKey(node->key);
        if (position >= from && position <= to)
            area.UnionRect(&area, &node->rect);
    }
    // The background is erased except when the range is being selected (mark 1).
    if (!area.IsRectEmpty())
        InvalidateRect(&area, mark != 1);
}

// Collects the selected nodes and the focus node into one bounding rectangle, so rows between them
// are repainted too: nodes at 0..16 and 64..80 give 0..80.
void CCommonView::InvalidateSelection()
{
    if (m_hWnd == nullptr)
        return;
    CRect area;
    for (DisplayNode* node = m_nodes.head; node != nullptr; node = node->next)
        if ((node->flags & kNodeSelected) != 0 || node->key == m_nFocusKey)
            area.UnionRect(&area, &node->rect);
    if (!area.IsRectEmpty())
        InvalidateRect(&area, TRUE);
}

void CCommonView::ClearSelection()
{
    // InvalidateSelection finds its rows by the flags in the display nodes, so these must still be
    // set after ClearMarks, or the old highlights stay on screen. The focus and anchor keys are
    // not touched.
    ClearMarks(m_nFirstItemKey, 1);
    InvalidateSelection();
    m_stats = SelectionStats{};
}

void CCommonView::FormatSelectionStats(unsigned files, std::uint64_t bytes, unsigned folders)
{
    // The text goes into one buffer for the whole program, so each call replaces the text of the
    // one before, whichever view made it. The sizeof is right only while that buffer is an array
    // and not a pointer.
    FormatSelectionStatsText(g_szSelectionStats, sizeof g_szSelectionStats, files, bytes, folders);
}

HBRUSH CCommonView::FeedbackBrush()
{
    // The brush is shared and stays alive for later calls, so callers must not delete it.
    static const HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    return brush;
}

// Messages and commands.

int CCommonView::OnCreate(LPCREATESTRUCTA cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    HDC dc = ::GetDC(m_hWnd);
    // Without a view font the stock GUI font is measured instead; neither is deleted here, as the
    // view owns neither.
    HGDIOBJ font = g_hViewFont != nullptr ? g_hViewFont : GetStockObject(DEFAULT_GUI_FONT);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA metrics = {};
    if (GetTextMetricsA(dc, &metrics)) {
        // One horizontal scroll unit is one and a half average characters, rounded down: a width
        // of 7 gives 21 / 2 = 10. If the metrics can't be read, the defaults 8 and 16 from the
        // class stay in force.
        m_nHorzUnit = metrics.tmAveCharWidth * 3 / 2;
        m_nLineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    }
    // The font is deselected before the DC goes back.
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    return 0;
}

void CCommonView::OnDestroy()
{
    // Must run while m_hWnd is still valid, since the timer belongs to the window.
    KillScrollTimer();
    // A view that goes in the middle of a sweep leaves no press behind.
    if (ViewDragState != viewDragIdle && ::GetCapture() == m_hWnd) {
        // ViewDragState is not a member of the view, so the capture test is what ties the press to
        // this window.
        ReleaseCapture();
        ViewDragState = viewDragIdle;
    }
    if (m_pDropTarget != nullptr) {
        // Revoking comes before the release, while both the window and the target still exist.
        if (m_bDropTargetRegistered)
            RevokeDragDrop(m_hWnd);
        m_bDropTargetRegistered = false;
        CoLockObjectExternal(m_pDropTarget, FALSE, TRUE);
        m_pDropTarget->Release();
        m_pDropTarget = nullptr;
    }
    CView::OnDestroy();
}

void CCommonView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A resize returns to the left edge but keeps the vertical position.
    m_nHorzPos = 0;
    OnUpdate(nullptr, 0, nullptr);
}

LRESULT CCommonView::OnListTreeMessage(WPARAM, LPARAM)
{
    return 0;
}

void CCommonView::OnOpen()
{
    // -1 means that no item has the focus. This goes straight to OpenItem, without the question
    // OpenSelection asks for several items.
    if (m_nFocusKey != -1)
        OpenItem(m_nFocusKey);
}

// The three extract commands differ only in the last argument, which tells RunArchiveAction which
// variant to run; the two zip commands below do the same with ZipSelection.
void CCommonView::OnExtractHere() { ViewServices().RunArchiveAction(this, 0); }
void CCommonView::OnExtractToSubfolder() { ViewServices().RunArchiveAction(this, 1); }
void CCommonView::OnExtractGuide() { ViewServices().RunArchiveAction(this, 2); }
void CCommonView::OnZipHere() { ViewServices().ZipSelection(this, 1); }
void CCommonView::OnZipGuide() { ViewServices().ZipSelection(this, 2); }

void CCommonView::OnDelete()
{
    // Source and target are set before the checks, so they change even when the delete is then
    // refused.
    SetAsDragSource();
    SetAsDropTarget(nullptr, 0, 0);
    if (GetSelectedCount() == 0) {
        CPromptSeam::MessageBox(m_hWnd, "Nothing selected to send to trash!", nullptr, MB_OK | MB_ICONWARNING);
        return;
    }
    if (!CanSendToRecycleBin()) {
        CPromptSeam::MessageBox(m_hWnd, "Selected object(s) may not be sent to trash!", nullptr,
                                MB_OK | MB_ICONWARNING);
        return;
    }
    ViewServices().DeleteSelection(this);
}

void CCommonView::OnUpdateDelete(CCmdUI* cmdUI)
{
    // Looks at the count alone, so the command stays enabled for items that cannot go to the
    // recycle bin; OnDelete reports those itself.
    cmdUI->Enable(GetSelectedCount() != 0);
}

// Posting lets the current mouse or key handler finish before the command runs. SendToTopFrame is
// for commands that must be complete before the caller goes on.
void CCommonView::PostToTopFrame(UINT command)
{
    if (CFrameWnd* frame = GetTopLevelFrame())
        frame->PostMessage(WM_COMMAND, command);
}

void CCommonView::SendToTopFrame(UINT command)
{
    if (CFrameWnd* frame = GetTopLevelFrame())
        frame->SendMessage(WM_COMMAND, command);
}
