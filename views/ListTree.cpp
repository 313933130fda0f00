/*
 * Shows the catalogue's folders as a tree whose selection is mirrored into a list document, and
 * searches folders for matching files. Selecting a node marks its folder in the list; mark changes
 * arrive in OnUpdate as hints and become bits on the node. A press on a check box is a mode of its
 * own: while ViewDragState says so, the mouse handlers keep the press from the base tree, until a
 * release, the other button or a cancel ends it. Listing folders can move the document's blocks,
 * so the code holds on to indices and fetches the pointers again.
 */
#include "views/ListTree.h"

#include "app/base/FrameStateRecord.h"
#include "app/base/ProgramMessages.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/ItemRemoveHint.h"
#include "engine/catalogue/ListDoc.h"
#include "engine/catalogue/ListMarkHint.h"
#include "engine/catalogue/UpdateHint.h"
#include "engine/job/Operation.h"
#include "framework/CmdUI.h"
#include "framework/FrameWnd.h"
#include "framework/Menu.h"
#include "framework/WaitCursor.h"
#include "operations/Dragger.h"
#include "views/ListMenuBuilder.h"
#include "views/ListTreeRules.h"
#include "views/TreeLayout.h"
#include "views/TreeViewRules.h"
#include "views/ViewDragState.h"
#include "views/ViewServices.h"

#include <utility>
#include <vector>

IMPLEMENT_DYNCREATE(CListTree, CTreeView)

namespace
{
constexpr UINT IDR_LIST_TREE_MENU = 288;
constexpr UINT ID_LIST_TREE_RESERVED_FIRST = 32935;
constexpr UINT ID_LIST_TREE_RESERVED_LAST = 32938;

CListTree::ScanHook& Scanner()
{
    // One hook for all list trees. Being local, it is constructed at the first call and does not
    // depend on the order of static initialisation.
    static CListTree::ScanHook hook;
    return hook;
}
}

BEGIN_MESSAGE_MAP(CListTree, CTreeView)
    ON_MESSAGE(WM_OPENITEM, OnOpenItem)
    ON_WM_CANCELMODE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_COMMAND_RANGE(ID_LIST_TREE_RESERVED_FIRST, ID_LIST_TREE_RESERVED_LAST, OnReservedCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_LIST_TREE_RESERVED_FIRST, ID_LIST_TREE_RESERVED_LAST, OnUpdateReservedCommand)
END_MESSAGE_MAP()

CListTree::CListTree()
{
    m_nLabelOffset = 20;
    // MarkMatchingFolders uses the same mask, so subfolders flagged FN_FAVORITES stay out of the
    // search as well.
    m_wHideMask = FN_FAVORITES;
    // The catalogue's hints (folders added, removed, listed) as well as the
    // list document's.
    if (g_pComputerDoc != nullptr)
        g_pComputerDoc->AttachView(this);
}

CListTree::~CListTree()
{
    // Undoes the constructor's attachment, so that the catalogue keeps no pointer to a destroyed
    // view. The global is tested again because it can have changed since.
    if (g_pComputerDoc != nullptr)
        g_pComputerDoc->DetachView(this);
}

CListTree::ScanHook CListTree::SetScanHook(ScanHook hook)
{
    // Returns the former hook so that a caller can put it back. An empty hook brings back
    // RunScan's own search.
    return std::exchange(Scanner(), std::move(hook));
}

CListDoc* CListTree::GetListDoc()
{
    // Null when there is no document or it is of another class, so the callers test the result.
    return dynamic_cast<CListDoc*>(GetDocument());
}

// The tree's protocol.

void CListTree::DrawItemMark(HDC memory, int folder, int x, int y)
{
    CListDoc* list = GetListDoc();
    if (m_pDrawDC == nullptr || memory == nullptr)
        return;
    // The second mark chooses which cell of the source bitmap is copied. The cell lands one pixel
    // in from x and y.
    const bool hot = list != nullptr && list->HasSecondMark(folder) != 0;
    BitBlt(m_pDrawDC->GetSafeHdc(), x + 1, y + 1, kCheckCellWidth, kCheckCellHeight, memory, CheckCellX(hot), 0,
           SRCCOPY);
}

BOOL CListTree::IsOpenFolder(int node)
{
    CListDoc* list = GetListDoc();
    // Being open follows the list's marks, not the tree's selection, and the two can differ after
    // ClearMarks.
    return list != nullptr && node >= 0 && list->HasListMark(m_nodeBlock[node].folder) != 0;
}

BOOL CListTree::HasFilesToShow(int node)
{
    CListDoc* list = GetListDoc();
    return list != nullptr && node >= 0 && list->FolderHasMatchingFile(m_nodeBlock[node].folder);
}

// Carries a change of selection into the list. While m_bKeepList is set, deselections are dropped
// but new selections still go through.
void CListTree::OnNodeMarked(int folder, BOOL selected)
{
    CListDoc* list = GetListDoc();
    if (list == nullptr || (m_bKeepList && !selected))
        return;
    if (selected)
        list->MarkFolder(folder, LN_MARKED);
    else
        list->UnmarkFolder(folder, LN_MARKED);
}

void CListTree::OnMarkRelease() {}

// The common view's.

void CListTree::ClearMarks(int firstKey, int)
{
    // Clearing the selection is navigation: the list keeps its folders.
    if (m_bKeepList)
        return;
    // Set around the base call so that OnNodeMarked ignores the deselections it reports. The test
    // above lets a nested call return without resetting the flag too early.
    m_bKeepList = true;
    CTreeView::ClearMarks(firstKey, 0);
    m_bKeepList = false;
}

void CListTree::ClearList()
{
    if (CListDoc* list = GetListDoc())
        list->ResetArrays();
}

void CListTree::SetAsDragSource()
{
    // Folders are not dragged out of a list tree.
    ViewServices().SetSourceView(this);
    g_Dragger.m_pSourceView = this;
    g_Dragger.DragSourceType = DST_NONE;
    ViewServices().SetDragSourceType(DST_NONE);
}

BOOL CListTree::OnLeftPressItem(DisplayNode* node, int x, int, UINT& flags)
{
    // The check box is tested before PressOnNode, so a press on it neither lists the folder nor
    // changes the selection flags.
    if (HitListTreeRow(node->rect, m_nLabelOffset, x) == LTP_CHECK)
        return BeginCheckPress(node);
    return PressOnNode(node, x, flags, false);
}

BOOL CListTree::OnRightPressItem(DisplayNode* node, int x, int, UINT& flags)
{
    if (HitListTreeRow(node->rect, m_nLabelOffset, x) == LTP_CHECK)
        return BeginCheckPress(node);
    // No Ctrl flip for the right button: a press with a modifier brings no
    // context menu on release.
    UINT plain = flags;
    return PressOnNode(node, x, plain, false);
}

// Lists the folder at its first press, then acts on the part of the row that was hit. TRUE means
// the press is finished; FALSE leaves the selection to the caller, with flags possibly changed.
// The Ctrl bit is flipped, not set, so a press on the icon with Ctrl held acts as a plain one.
BOOL CListTree::PressOnNode(DisplayNode* node, int x, UINT& flags, bool flipCtrl)
{
    // Copied before the scan, which can lead to a new layout and leave node pointing at an
    // outdated display node.
    const int key = node->key;
    const RECT label = node->rect;
    const int folder = m_nodeBlock[key].folder;
    if (CComputerDoc* doc = GetCatalogue(); doc != nullptr && m_pFolders != nullptr &&
                                            (m_pFolders[folder].flags & FN_LISTED) == 0) {
        CWaitCursor wait;
        // While this is set, ChangeNodeMarks does not repaint at once, however many hints the scan
        // sends.
        m_bInPress = true;
        doc->ScanFolder(folder, "*.*", FN_LISTED);
        m_bInPress = false;
        // The scan may have moved the blocks, and the view's own pointers would then still refer
        // to the old ones.
        RebindBlocks(*doc);
        InvalidateNodeRow(key);
    }
    const ListTreePress area = HitListTreeRow(label, m_nLabelOffset, x);
    if (area == LTP_TOGGLE) {
        ToggleExpand(key, FALSE, -1);
        return TRUE;
    }
    // On the icon a press toggles the selection, as a Ctrl press does.
    if (area == LTP_ICON || flipCtrl)
        flags ^= MK_CONTROL;
    return FALSE;
}

// Starts the check press for either button. The focus moves to the node, but the selection stays
// as it is.
BOOL CListTree::BeginCheckPress(DisplayNode* node)
{
    const int key = node->key;
    if (m_nFocusKey != key) {
        InvalidateNodeRow(m_nFocusKey);
        m_nFocusKey = key;
        InvalidateNodeRow(key);
    }
    ViewDragState = viewDragListTreePress;
    m_nPressNode = key;
    m_nPressListNode = -1;
    if (CListDoc* list = GetListDoc()) {
        int listNode = -1;
        // A result of 0 means that listNode is valid. The folder needs a node in the list because
        // the hot flag is kept there, not in the tree.
        if (list->AddFolderChain(m_nodeBlock[key].folder, listNode) == 0)
            m_nPressListNode = listNode;
    }
    // Needs m_nPressNode, set above, to find the list node and the box.
    SetPressHot(TRUE);
    // With the capture, moves and the release arrive here even when the mouse has left the window.
    SetCapture();
    return TRUE;
}

RECT CListTree::PressedBoxArea()
{
    // Looked up by key at each call, since display nodes do not outlast a layout. A node that is
    // not shown gives an empty rectangle, which contains no point, so the press turns cold.
    const DisplayNode* shown = m_nPressNode != -1 ? FindNode(m_nPressNode) : nullptr;
    if (shown == nullptr)
        return RECT{};
    return CheckBoxArea(shown->rect, m_nLabelOffset);
}

void CListTree::InvalidateCheckBox()
{
    if (m_hWnd == nullptr)
        return;
    RECT box = PressedBoxArea();
    // The box with the icon before it, as the cell is drawn over both.
    box.left -= m_nLabelOffset;
    InvalidateRect(&box, FALSE);
    // Painted at once, so that the box follows the mouse during the press.
    UpdateWindow();
}

void CListTree::SetPressHot(BOOL hot)
{
    CListDoc* list = GetListDoc();
    // Stored before the early returns, so that a release still knows where the mouse was when the
    // list has no node for the folder.
    m_bPressHot = hot;
    if (list == nullptr || m_nPressNode == -1)
        return;
    // The list node again by its folder: the list may have changed meanwhile.
    int listNode = -1;
    if (!list->FindMirrorNode(m_nodeBlock[m_nPressNode].folder, listNode))
        return;
    m_nPressListNode = listNode;
    if (hot)
        list->SetNodeFlags(listNode, LN_HOT);
    else
        list->ClearNodeFlags(listNode, LN_HOT);
    InvalidateCheckBox();
}

// Call it after SetPressHot(FALSE), which needs m_nPressNode to find the list node whose hot flag
// it clears.
void CListTree::EndCheckPress()
{
    m_nPressNode = -1;
    m_nPressListNode = -1;
    m_bPressHot = FALSE;
}

void CListTree::OnMouseMove(UINT flags, CPoint point)
{
    if (ViewDragState != viewDragListTreePress) {
        CTreeView::OnMouseMove(flags, point);
        return;
    }
    const RECT box = PressedBoxArea();
    const BOOL over = PtInRect(&box, point) ? TRUE : FALSE;
    // Acts only when the mouse crosses the edge of the box; moves within or outside it cause no
    // repaint.
    if (over != m_bPressHot)
        SetPressHot(over);
}

void CListTree::OnLButtonUp(UINT flags, CPoint point)
{
    if (ViewDragState != viewDragListTreePress) {
        CTreeView::OnLButtonUp(flags, point);
        return;
    }
    // The base does not see this release, so the button state is cleared here. Left set, it would
    // keep ChangeNodeMarks from repainting at once.
    m_bLeftDown = 0;
    ReleaseCapture();
    ViewDragState = viewDragIdle;
    // Asked before SetPressHot(FALSE) clears the flag. A release away from the box thus ends the
    // press without calling OnMarkRelease.
    if (m_bPressHot)
        OnMarkRelease();
    SetPressHot(FALSE);
    EndCheckPress();
}

void CListTree::OnRButtonUp(UINT flags, CPoint point)
{
    if (ViewDragState != viewDragListTreePress) {
        CTreeView::OnRButtonUp(flags, point);
        return;
    }
    m_bRightDown = 0;
    ReleaseCapture();
    // The capture and the drag state are given up before the menu opens, because TrackPopupMenu
    // runs a message loop of its own.
    ViewDragState = viewDragIdle;
    if (m_bPressHot) {
        const RECT box = PressedBoxArea();
        // The menu hangs from the lower left corner of the box. The box stays hot until the menu
        // closes, since the flag is cleared after it.
        CPoint below(box.left, box.bottom);
        ClientToScreen(&below);
        CMenu menu;
        if (menu.LoadMenu(IDR_LIST_TREE_MENU)) {
            if (CMenu* popup = menu.GetSubMenu(0)) {
                // The frame receives the menu's commands when there is one, otherwise the tree
                // itself.
                CWnd* owner = GetParentFrame();
                popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, below.x, below.y,
                                      owner != nullptr ? owner : this);
            }
        }
    }
    SetPressHot(FALSE);
    EndCheckPress();
}

// Ends the press without OnMarkRelease or a menu. The button states are left to the caller:
// OnCancelMode clears both, while the button-down handlers pass on to the base.
void CListTree::CancelCheckPress()
{
    ReleaseCapture();
    SetPressHot(FALSE);
    EndCheckPress();
    ViewDragState = viewDragIdle;
}

void CListTree::OnCancelMode()
{
    if (ViewDragState != viewDragListTreePress) {
        CTreeView::OnCancelMode();
        return;
    }
    CancelCheckPress();
    m_bLeftDown = m_bRightDown = 0;
}

// The other button during a check press cancels it, as it cancels any
// press; the base then sees both buttons down.
void CListTree::OnLButtonDown(UINT flags, CPoint point)
{
    if (ViewDragState == viewDragListTreePress)
        CancelCheckPress();
    CTreeView::OnLButtonDown(flags, point);
}

void CListTree::OnRButtonDown(UINT flags, CPoint point)
{
    if (ViewDragState == viewDragListTreePress)
        CancelCheckPress();
    CTreeView::OnRButtonDown(flags, point);
}

ListMenu CListTree::ContextMenuItems(int sourceType)
{
    return ListTreeMenu(sourceType);
}

// The framework's.

void CListTree::OnInitialUpdate()
{
    CTreeView::OnInitialUpdate();
    // Posted rather than sent, so the focus folder is handled after this initial update has
    // returned.
    if (g_bRestoringEnvironment != 0 && GetFocusFolder() != -1)
        PostMessage(WM_FOCUSFOLDER, 0, GetFocusFolder());
}

void CListTree::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    switch (hint) {
    case HINT_ITEM_REMOVING:
        // The list gives up the folder before the base handles the removal. Files and unmarked
        // folders go straight to the base.
        if (auto* removed = static_cast<CItemRemoveHint*>(hintObject); removed != nullptr && removed->m_nKind == IK_FOLDER) {
            if (CListDoc* list = GetListDoc(); list != nullptr && list->HasListMark(removed->m_nItem))
                list->UnmarkFolder(removed->m_nItem, LN_MARKED);
        }
        // The node goes as well: it would show a folder that is gone.
        CTreeView::OnUpdate(sender, hint, hintObject);
        return;
    case HINT_EMPTYING:
        // Goes through the override, so the selection is cleared without unmarking the folders in
        // the list one by one.
        ClearMarks(m_nRoot, 0);
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        return;
    case HINT_LIST_MARKED:
        // The hint number alone tells the class of the hint object, hence the static cast; a null
        // object is skipped.
        if (auto* marked = static_cast<CListMarkHint*>(hintObject))
            SetNodeMarkBits(marked->m_nFolder, marked->m_nFlags);
        return;
    case HINT_LIST_UNMARKED:
        if (auto* unmarked = static_cast<CListMarkHint*>(hintObject))
            ClearNodeMarkBits(unmarked->m_nFolder, unmarked->m_nFlags);
        return;
    case HINT_LIST_TITLE:
        return;
    default:
        CTreeView::OnUpdate(sender, hint, hintObject);
        return;
    }
}

void CListTree::SetNodeMarkBits(int folder, int mask)
{
    ChangeNodeMarks(folder, mask, true);
}

void CListTree::ClearNodeMarkBits(int folder, int mask)
{
    ChangeNodeMarks(folder, mask, false);
}

void CListTree::ChangeNodeMarks(int folder, int mask, bool set)
{
    // A folder without a node in the tree is no error: the mark then stays in the list document
    // alone.
    const int node = NodeOfFolder(folder);
    if (node == -1)
        return;
    InvalidateNodeRow(node);
    if (set)
        m_nodeBlock[node].flags |= static_cast<std::uint32_t>(mask);
    else
        m_nodeBlock[node].flags &= ~static_cast<std::uint32_t>(mask);
    // A press holds a display node of the last paint: it paints later.
    if (m_hWnd != nullptr && !m_bInPress && !m_bExpanding && m_bLeftDown == 0 && m_bRightDown == 0)
        UpdateWindow();
}

// The view keeps copies of the document's block pointers. Call this after anything that may list
// folders and before the copies are used again.
void CListTree::RebindBlocks(CComputerDoc& doc)
{
    m_pFiles = doc.m_pFiles;
    m_pFolders = doc.m_pFolders;
    m_pNames = doc.m_pNames;
}

// The search.

void CListTree::RunScan(int folder, UINT animation, CWnd* frame)
{
    if (folder == -1)
        return;
    if (Scanner()) {
        // A hook replaces the built-in search completely, including the setting of g_nOperation.
        // Only the hook makes use of animation and frame.
        Scanner()(this, folder, animation, frame);
        return;
    }
    g_nOperation = operationSearch;
    // The result is not looked at, so g_nOperation is reset even when the search stopped halfway.
    MarkMatchingFolders(folder, TRUE, 1);
    g_nOperation = operationNone;
}

// Marks the folders that hold a matching file, or unmarks them when mark is 0. Returns 1 as soon
// as a folder's listing reports a stop, and the marks made until then stay; 0 means finished, or
// that there was nothing to search.
int CListTree::MarkMatchingFolders(int folder, BOOL subfolders, int mark)
{
    CComputerDoc* doc = GetCatalogue();
    CListDoc* list = GetListDoc();
    if (doc == nullptr || list == nullptr || folder < 0)
        return 0;
    auto markOne = [&](int f) {
        // A folder without a match keeps whatever mark it has; the search does not clear old
        // results.
        if (!list->FolderHasMatchingFile(f))
            return;
        if (mark != 0)
            list->MarkFolder(f, LN_MARKED);
        else
            list->UnmarkFolder(f, LN_MARKED);
    };
    // A folder not yet read from disk would show no matching file.
    if (doc->PumpAndListFolder(folder) != 0)
        return 1;
    markOne(folder);
    if (!subfolders)
        return 0;
    // Level by level: every child is listed and marked, then the same below
    // each child. The blocks may move while folders are listed: indices only.
    auto children = [&](int f) {
        std::vector<int> found;
        for (int c = doc->m_pFolders[f].firstChild; c != -1; c = doc->m_pFolders[c].next)
            if ((doc->m_pFolders[c].flags & m_wHideMask) == 0)
                found.push_back(c);
        return found;
    };
    // A stack of sibling groups. With A and B below the start, A1 below A and B1 below B, the
    // order is A, B, A1, then everything below A1, and then B1.
    std::vector<std::vector<int>> pending{children(folder)};
    while (!pending.empty()) {
        // Moved out before pop_back destroys the entry; the pushes below may also reallocate
        // pending.
        const std::vector<int> level = std::move(pending.back());
        pending.pop_back();
        for (int c : level) {
            if (doc->PumpAndListFolder(c) != 0)
                return 1;
            markOne(c);
        }
        // The branches below, first child first.
        for (auto it = level.rbegin(); it != level.rend(); ++it)
            pending.push_back(children(*it));
    }
    return 0;
}

// Messages.

LRESULT CListTree::OnOpenItem(WPARAM, LPARAM lParam)
{
    CComputerDoc* doc = GetCatalogue();
    const int folder = static_cast<int>(lParam);
    // The index comes from a message and the folder may have been removed meanwhile, so it is
    // checked before it is used.
    if (doc == nullptr || !IsLiveFolder(*doc, folder))
        return 0;
    RebindBlocks(*doc);
    // Sorting and layout are needed only if the expansion reports success; an existing node is
    // scrolled into view either way.
    if (ExpandChain(folder)) {
        SortTree();
        Layout();
        Invalidate(TRUE);
    }
    if (const int node = NodeOfFolder(folder); node != -1)
        EnsureNodeVisible(node);
    return 0;
}

void CListTree::OnReservedCommand(UINT) {}

void CListTree::OnUpdateReservedCommand(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
}
