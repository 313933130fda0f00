/*
 * Keeps a folder tree in step with the catalogue: it builds nodes as branches open, frees them as
 * folders go, and holds root, focus and anchor as node indices. Every child node is made through
 * AddChildNode, which keeps a folder from appearing twice under one parent, and NodeOfFolder leads
 * back from a folder to its node. After nodes change, the order is sort, Layout, then repaint,
 * since rows come from the layout. Listing folders can move the catalogue's blocks, so
 * RebindCatalogue has to run before m_pFolders or m_pNames is read again.
 */
#include "views/TreeView.h"

#include "app/base/FrameStateRecord.h"
#include "app/base/ProgramMessages.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/FolderChangeHint.h"
#include "engine/catalogue/ItemAddHint.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/ItemRemoveHint.h"
#include "engine/catalogue/NameOrder.h"
#include "engine/catalogue/UpdateHint.h"
#include "engine/job/Operation.h"
#include "framework/CmdUI.h"
#include "framework/WaitCursor.h"
#include "views/FileViewServices.h"
#include "views/TreeLayout.h"
#include "views/TreeViewRules.h"
#include "views/ViewDragState.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTreeView, CCommonView)

namespace
{
constexpr UINT ID_TREE_CLEAR_SELECTION = 57632;
constexpr UINT ID_TREE_RELOAD_IMAGE = 32975;
constexpr UINT ID_TREE_DELETE = 57672;
constexpr UINT ID_TREE_CREATE_FOLDER = 32947;
constexpr UINT ID_TREE_RENAME = 32948;
constexpr UINT ID_TREE_RENAME_MENU = 105;
constexpr UINT ID_TREE_NEW_ZIP = 32976;

// The restore walk opens at most this many levels of a saved path.
constexpr int kMaxRestoreLevels = 255;
}

BEGIN_MESSAGE_MAP(CTreeView, CCommonView)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_OPENITEM, OnOpenItem)
    ON_MESSAGE(WM_FOCUSFOLDER, OnFocusFolder)
    ON_COMMAND(ID_TREE_CLEAR_SELECTION, OnClearSelection)
    ON_UPDATE_COMMAND_UI(ID_TREE_CLEAR_SELECTION, OnUpdateClearSelection)
    ON_UPDATE_COMMAND_UI(ID_TREE_RELOAD_IMAGE, OnUpdateReloadImage)
    ON_UPDATE_COMMAND_UI(ID_TREE_DELETE, OnUpdateDeleteFolder)
    ON_COMMAND(ID_TREE_CREATE_FOLDER, OnCreateFolder)
    ON_UPDATE_COMMAND_UI(ID_TREE_CREATE_FOLDER, OnUpdateCreateFolder)
    ON_COMMAND(ID_TREE_RENAME, OnRename)
    ON_COMMAND(ID_TREE_RENAME_MENU, OnRename)
    ON_UPDATE_COMMAND_UI(ID_TREE_RENAME, OnUpdateRename)
    ON_COMMAND(ID_TREE_NEW_ZIP, OnNewTreeZip)
END_MESSAGE_MAP()

CTreeView::CTreeView() = default;
CTreeView::~CTreeView() = default;

// The protocol this view adds; the list trees fill in what does nothing here.

void CTreeView::ReservedOperation1() {}
void CTreeView::ReservedOperation2() {}

int CTreeView::GetRootIconOffset()
{
    return 460;
}

void CTreeView::GetRootLabel(char* buffer)
{
    CComputerDoc* doc = GetCatalogue();
    const char* name = doc != nullptr && doc->m_nRoot != -1 ? doc->FolderName(doc->m_nRoot) : "";
    // The buffer must hold MAX_PATH characters; a longer name is cut to fit, with its terminating
    // zero.
    lstrcpynA(buffer, name, MAX_PATH);
}

void CTreeView::GetFolderName(CString& name, int folder)
{
    CComputerDoc* doc = GetCatalogue();
    name = doc != nullptr && folder != -1 ? doc->FolderName(folder) : "";
}

void CTreeView::DrawItemMark(HDC, int, int, int) {}
void CTreeView::SelectMarkBitmap(HDC) {}

int CTreeView::GetFocusFolder()
{
    return m_nFocusKey != -1 ? m_nodeBlock[m_nFocusKey].folder : -1;
}

BOOL CTreeView::IsOpenFolder(int node)
{
    return node == m_nFocusKey;
}

BOOL CTreeView::HasFilesToShow(int node)
{
    const int folder = m_nodeBlock[node].folder;
    return m_pFolders != nullptr && folder != -1 && m_pFolders[folder].firstFile != -1;
}

void CTreeView::ReservedOperation3() {}

void CTreeView::FocusParentFolder()
{
    if (m_nFocusKey == -1 || m_nodeBlock[m_nFocusKey].parent == -1)
        return;
    // Both rows are repainted, the one that loses the focus and the one that gains it.
    InvalidateNodeRow(m_nFocusKey);
    m_nFocusKey = m_nodeBlock[m_nFocusKey].parent;
    InvalidateNodeRow(m_nFocusKey);
    EnsureNodeVisible(m_nFocusKey);
}

void CTreeView::OnMarkRelease() {}
void CTreeView::ScanFromRoot() {}
void CTreeView::OnNodeMarked(int, BOOL) {}

// Building the tree.

std::uint16_t CTreeView::FolderFlags(int folder) const
{
    // No folder reads as no flags, so callers that must tell the two apart have to test for -1
    // themselves.
    return m_pFolders != nullptr && folder != -1 ? m_pFolders[folder].flags : 0;
}

int CTreeView::NewTreeNode(int parent, int prev, int folder)
{
    // The folder's record is read here, so the catalogue must be bound and the folder valid.
    const int node = ::NewTreeNode(m_nodeBlock, parent, prev, folder, m_pFolders[folder].firstFile);
    if (node != -1)
        RememberNode(node);
    return node;
}

int CTreeView::FindTreeNode(int first, int folder)
{
    return ::FindTreeNode(m_nodeBlock, first, folder);
}

int CTreeView::NodeOfFolder(int folder)
{
    if (folder < 0 || m_nRoot == -1 || m_pFolders == nullptr)
        return -1;
    // The node remembered for the folder, while it still shows it.
    if (static_cast<size_t>(folder) < m_nodeOfFolder.size()) {
        const int known = m_nodeOfFolder[folder];
        // Index 0 is never handed out, and indices from m_nNodeNext on may be left from before a
        // reset. The folder comparison rejects slots that were freed or reused since, so removal
        // need not clean up m_nodeOfFolder.
        if (known > 0 && known < m_nodeBlock.m_nNodeNext && m_nodeBlock[known].folder == folder)
            return known;
    }
    // Otherwise through the parent's node: a folder has a node only when
    // its parent's node has its children built. Depth times siblings steps,
    // where a search of the whole tree would visit every node.
    int node = -1;
    if (folder == m_nodeBlock[m_nRoot].folder) {
        node = m_nRoot;
    } else if (const int parent = m_pFolders[folder].parent; parent != -1) {
        // The recursion climbs one folder at a time until it meets a remembered node, the root's
        // folder or a folder without a parent.
        const int parentNode = NodeOfFolder(parent);
        for (int c = parentNode != -1 ? m_nodeBlock[parentNode].firstChild : -1; c != -1 && node == -1;
             c = m_nodeBlock[c].next)
            if (m_nodeBlock[c].folder == folder)
                node = c;
    }
    if (node != -1)
        RememberNode(node);
    return node;
}

void CTreeView::RememberNode(int node)
{
    const int folder = m_nodeBlock[node].folder;
    if (folder < 0)
        return;
    // Folder 1000 grows the table to 1601 entries, which leaves room for the next 600 folders; new
    // entries are -1, for no known node.
    if (static_cast<size_t>(folder) >= m_nodeOfFolder.size())
        m_nodeOfFolder.resize(static_cast<size_t>(folder) + 1 + kTreeNodeStep, -1);
    m_nodeOfFolder[folder] = node;
}

int CTreeView::AddChildNode(int node, int folder, int& child)
{
    // Returns 2 when the folder already has a node here, 1 when one was added and 0 when the block
    // could not grow. The walk also finds the last sibling, behind which a new node is linked.
    int last = -1;
    for (int c = m_nodeBlock[node].firstChild; c != -1; c = m_nodeBlock[c].next) {
        if (m_nodeBlock[c].folder == folder) {
            child = c;
            return 2;
        }
        last = c;
    }
    child = NewTreeNode(node, last, folder);
    return child != -1 ? 1 : 0;
}

int CTreeView::BuildChildren(int node)
{
    const int folder = m_nodeBlock[node].folder;
    // Children that are already there are kept, so this can also complete a list that holds only
    // some of them. New ones follow the catalogue's order until the list is sorted.
    for (int f = m_pFolders[folder].firstChild; f != -1; f = m_pFolders[f].next) {
        if ((m_pFolders[f].flags & m_wHideMask) != 0)
            continue;
        int child = -1;
        // A block that cannot grow ends the branch with what was built.
        if (AddChildNode(node, f, child) == 0)
            return 1;
    }
    return 0;
}

void CTreeView::FreeChildren(int node)
{
    // The marks are cleared while the nodes still exist. Focus and anchor then move up to the node
    // itself, since an index into the freed branch could later name an unrelated folder.
    ClearBranchMarks(node);
    if (m_nFocusKey != -1 && m_nFocusKey != node && IsInBranch(m_nodeBlock, m_nFocusKey, node))
        m_nFocusKey = node;
    if (m_nAnchorKey != -1 && m_nAnchorKey != node && IsInBranch(m_nodeBlock, m_nAnchorKey, node))
        m_nAnchorKey = node;
    FreeTreeChildren(m_nodeBlock, node);
}

void CTreeView::ExpandFromCatalogue(int node, int child)
{
    CComputerDoc* doc = GetCatalogue();
    if (doc == nullptr)
        return;
    g_nOperation = operationExpand;
    // Remembered so that the node can be recognised after messages have been processed; its slot
    // may be freed or reused by then.
    const int folder = m_nodeBlock[node].folder;
    int built = -1;
    if (child == -1)
        BuildChildren(node);
    else
        AddChildNode(node, child, built);
    // The other lists are sorted already: only the new one is.
    SortChildren(node);
    Layout();
    InvalidateRowsFrom(node);
    EnsureChildrenVisible(node);
    // While this is set, OnUpdate marks a changed folder's row for repainting but does not force
    // the paint at once.
    m_bExpanding = true;
    // Each child is listed so that its box shows whether it has subfolders.
    // The folders to list are taken first: a waiting message may change the
    // tree while it is processed.
    std::vector<int> pending;
    if (child != -1) {
        pending.push_back(child);
    } else {
        for (int c = m_nodeBlock[node].firstChild; c != -1; c = m_nodeBlock[c].next)
            pending.push_back(m_nodeBlock[c].folder);
    }
    for (int f : pending) {
        // Hidden folders have no box to bring up to date, and listed ones need no second listing.
        if ((m_pFolders[f].flags & m_wHideMask) != 0 || doc->IsFolderListed(f, 0))
            continue;
        if (doc->PumpAndListFolder(f) != 0) {
            // A stopped listing marks the branch incomplete, so the next collapse frees its
            // children and the expansion after that builds and lists them afresh.
            if (m_nodeBlock[node].folder == folder)
                m_nodeBlock[node].flags |= TN_INCOMPLETE;
            break;
        }
        // The catalogue may have moved its blocks while listing.
        RebindCatalogue();
        // The node is searched for again, because the messages processed during the listing may
        // have removed or replaced it.
        if (int n = FindTreeNode(node, f); n != -1)
            InvalidateNodeRow(n);
    }
    m_bExpanding = false;
    g_nOperation = operationNone;
}

void CTreeView::ToggleExpand(int node, BOOL force, int child)
{
    if (node == -1)
        return;
    TreeNode& n = m_nodeBlock[node];
    // A folder without the subfolder flag has nothing to open or close.
    if ((FolderFlags(n.folder) & FN_HAS_SUBFOLDERS) == 0)
        return;
    if ((n.flags & TN_EXPANDED) != 0) {
        // Determined before the branch is freed: FreeChildren already moves the focus up to node,
        // after which this test would fail and the frame would not be told.
        const bool focusInside = m_nFocusKey != -1 && m_nFocusKey != node && IsInBranch(m_nodeBlock, m_nFocusKey, node);
        ClearBranchMarks(node);
        // An incomplete branch is freed even without force. Keeping its nodes would make the next
        // expansion take the partial list for a whole one.
        if (force || (n.flags & TN_INCOMPLETE) != 0) {
            FreeChildren(node);
            m_nodeBlock[node].flags &= ~TN_INCOMPLETE;
        }
        m_nodeBlock[node].flags &= ~TN_EXPANDED;
        if (focusInside) {
            m_nFocusKey = node;
            NotifyFrameOfFocus();
        }
        Layout();
        InvalidateRowsFrom(node);
        return;
    }
    n.flags |= TN_EXPANDED;
    if (child != -1)
        n.flags |= TN_INCOMPLETE;
    // Children kept from an earlier expansion are shown again without asking the catalogue. A
    // request for a single child goes through the catalogue even when some children exist.
    if (n.firstChild != -1 && child == -1) {
        Layout();
        InvalidateRowsFrom(node);
        EnsureChildrenVisible(node);
    } else {
        // The reference n must not be used after this call, since adding nodes may move the block.
        ExpandFromCatalogue(node, child);
    }
}

BOOL CTreeView::ExpandChain(int folder)
{
    if (m_nRoot == -1 || folder == -1 || m_pFolders == nullptr)
        return FALSE;
    std::vector<int> chain;   // the folder's ancestors, from the top down
    for (int f = m_pFolders[folder].parent; f != -1; f = m_pFolders[f].parent)
        chain.push_back(f);
    std::reverse(chain.begin(), chain.end());
    chain.push_back(folder);
    // A chain that does not start at the folder this tree shows as its root cannot be opened here.
    if (chain.front() != m_nodeBlock[m_nRoot].folder)
        return FALSE;
    BOOL changed = FALSE;
    int node = m_nRoot;
    CComputerDoc* doc = GetCatalogue();
    // The last folder of the chain gets a node but is not itself expanded: for a chain of root,
    // drive, A and B, the first three are opened and B is only added.
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        // A folder of the chain is listed before its children are built, so
        // that its box and its list are right; its children wait for their
        // own expansion.
        if (doc != nullptr && !doc->IsFolderListed(chain[i], 0)) {
            doc->ScanFolder(chain[i], "*.*", FN_LISTED);
            RebindCatalogue();
        }
        if (m_nodeBlock[node].firstChild == -1) {
            // A partly built list is good enough to go on with, because the chain's own child is
            // looked up or added below.
            if (BuildChildren(node) != 0 && m_nodeBlock[node].firstChild == -1)
                return changed;
            changed = TRUE;
        }
        if ((m_nodeBlock[node].flags & TN_EXPANDED) == 0) {
            m_nodeBlock[node].flags |= TN_EXPANDED;
            changed = TRUE;
        }
        int child = -1;
        // Usually finds the child just built. It adds one when the list lacks it, for instance
        // because BuildChildren left it out as hidden.
        const int added = AddChildNode(node, chain[i + 1], child);
        if (added == 0)
            return changed;
        if (added == 1) {
            // Only the chain's folder was added to a list that was built.
            m_nodeBlock[node].flags |= TN_INCOMPLETE;
            changed = TRUE;
        }
        node = child;
    }
    return changed;
}

void CTreeView::SortTree()
{
    if (m_pFolders == nullptr || m_pNames == nullptr)
        return;
    SortTreeBranches(m_nodeBlock, m_nRoot, [this](int a, int b) {
        // The names are reached through the members at each comparison, so they must be bound to
        // the catalogue's present blocks before sorting.
        return CompareNames(m_pNames + m_pFolders[a].nameOffset, m_pNames + m_pFolders[b].nameOffset) < 0;
    });
}

void CTreeView::SortChildren(int node)
{
    // The root's children keep the catalogue's order, as they do in SortTree.
    if (m_pFolders == nullptr || m_pNames == nullptr || node == m_nRoot)
        return;
    SortChildList(m_nodeBlock, node, [this](int a, int b) {
        return CompareNames(m_pNames + m_pFolders[a].nameOffset, m_pNames + m_pFolders[b].nameOffset) < 0;
    });
}

void CTreeView::OpenPathLevels(const char* path)
{
    CComputerDoc* doc = GetCatalogue();
    if (doc == nullptr || path == nullptr || *path == '\0')
        return;
    // Each round walks the path one level deeper than the last and stops when the walk fails or
    // when count comes back as -1.
    for (int level = 1; level <= kMaxRestoreLevels; ++level) {
        int folder = -1;
        int count = level;
        if (doc->WalkPath(path, folder, count) != 0 || folder == -1)
            break;
        RebindCatalogue();
        const int parentFolder = m_pFolders[folder].parent;
        const int parent = parentFolder != -1 ? NodeOfFolder(parentFolder) : -1;
        if (parent != -1 && (m_nodeBlock[parent].flags & TN_EXPANDED) == 0) {
            // The parent is opened with just the one child on the path. Marked incomplete, it will
            // be built in full after it has been collapsed and expanded again.
            m_nodeBlock[parent].flags |= TN_EXPANDED | TN_INCOMPLETE;
            ExpandFromCatalogue(parent, folder);
        }
        // The focus follows each level reached, so a path that no longer exists in full leaves it
        // on the deepest folder found.
        if (const int node = NodeOfFolder(folder); node != -1)
            m_nFocusKey = node;
        if (count == -1)
            break;
    }
    SortTree();
    Layout();
    if (m_nFocusKey != -1)
        EnsureNodeVisible(m_nFocusKey);
}

// The framework's.

void CTreeView::RebindCatalogue()
{
    // The view keeps plain pointers into the document's blocks, which go stale when a block moves.
    // Without a document they are null, and the methods that test them then do nothing.
    CComputerDoc* doc = GetCatalogue();
    m_pFiles = doc != nullptr ? doc->m_pFiles : nullptr;
    m_pFolders = doc != nullptr ? doc->m_pFolders : nullptr;
    m_pNames = doc != nullptr ? doc->m_pNames : nullptr;
}

void CTreeView::OnInitialUpdate()
{
    CComputerDoc* doc = GetCatalogue();
    RebindCatalogue();
    MeasureFont();
    // The tree is built just once: a later call finds m_nRoot set and skips this, until
    // HINT_EMPTYING resets it to -1.
    if (doc != nullptr && doc->m_nRoot != -1 && m_nRoot == -1) {
        m_nRoot = NewTreeNode(-1, -1, doc->m_nRoot);
        m_nFirstItemKey = m_nFocusKey = m_nAnchorKey = m_nRoot;
        if (m_nRoot != -1) {
            m_nodeBlock[m_nRoot].flags |= TN_EXPANDED;
            ExpandFromCatalogue(m_nRoot, -1);
        }
        SortTree();
        Layout();
        if (g_bRestoringEnvironment != 0) {
            char path[MAX_PATH] = {};
            lstrcpynA(path, g_FrameState.path.data(), MAX_PATH);
            OpenPathLevels(path);
        } else if (const int folder = FileViewServices().InitialNode(); folder != -1) {
            // Posted rather than sent, so the folder is opened after this initial update has
            // finished.
            PostMessage(WM_OPENITEM, 0, folder);
        }
    }
    CCommonView::OnInitialUpdate();
}

void CTreeView::AddFolderNode(int parentFolder, int folder)
{
    const int parent = NodeOfFolder(parentFolder);
    // A parent whose children are not built needs no node now, because a later expansion reads the
    // new folder from the catalogue.
    if (parent == -1 || m_nodeBlock[parent].firstChild == -1 || (FolderFlags(folder) & m_wHideMask) != 0)
        return;
    int child = -1;
    const int added = AddChildNode(parent, folder, child);
    if (added == 1 && (m_nodeBlock[parent].flags & TN_EXPANDED) != 0) {
        // With no sender named, the hint reaches this view as well, and its OnUpdate sorts, lays
        // out and repaints the tree. Without a document the view calls OnUpdate directly.
        if (CDocument* doc = GetDocument())
            doc->UpdateAllViews(nullptr, HINT_FOLDER_CREATED, nullptr);
        else
            OnUpdate(nullptr, HINT_FOLDER_CREATED, nullptr);
    } else if (added == 2) {
        InvalidateNodeRow(child);
    }
}

void CTreeView::RemoveFolderNode(int folder)
{
    const int node = NodeOfFolder(folder);
    if (node == -1 || node == m_nRoot)
        return;
    if (m_nFocusKey != -1 && IsInBranch(m_nodeBlock, m_nFocusKey, node)) {
        // The focus is first lifted to the node that goes, so that FocusParentFolder lands on that
        // node's parent and not on one inside the branch.
        m_nFocusKey = node;
        FocusParentFolder();
    }
    // Done after the focus was moved, which by now lies outside the branch.
    if (m_nAnchorKey != -1 && IsInBranch(m_nodeBlock, m_nAnchorKey, node))
        m_nAnchorKey = m_nFocusKey;
    ClearBranchMarks(node);
    // The node's own mark is taken off the counts while its folder can still be read from the
    // node.
    if ((m_nodeBlock[node].flags & TN_SELECTED) != 0)
        CountMark(node, -1);
    m_nodeBlock[node].flags &= ~TN_SELECTED;
    // A drag armed on the selection has nothing left to drag.
    if (m_stats.selected == 0 && (ViewDragState == viewDragLeftArmed || ViewDragState == viewDragRightArmed))
        ViewDragState = viewDragIdle;
    // Read before the removal, which sets the row to 0. With row 12, scroll position 10 and lines
    // of 16 pixels, repainting starts at 32; a row above the window starts it at 0.
    const int row = m_nodeBlock[node].row;
    RemoveTreeNode(m_nodeBlock, node);
    Layout();
    if (m_hWnd != nullptr) {
        CRect client;
        GetClientRect(&client);
        client.top = std::max(0, (row - m_nVertPos) * m_nLineHeight);
        InvalidateRect(&client, TRUE);
    }
}

void CTreeView::OnUpdate(CView*, LPARAM hint, CObject* hintObject)
{
    switch (hint) {
    case HINT_FOLDER_CREATED:
        SortTree();
        Layout();
        Invalidate(TRUE);
        return;
    case HINT_BLOCKS_MOVED:
        CCommonView::OnUpdate(nullptr, hint, hintObject);
        return;
    case HINT_FONT_CHANGED:
        MeasureFont();
        Layout();
        Invalidate(TRUE);
        return;
    case HINT_ITEM_ADDED:
        if (auto* add = static_cast<CItemAddHint*>(hintObject); add != nullptr && add->m_nKind == IK_FOLDER) {
            // Adding an item may have moved the catalogue's blocks, and AddFolderNode reads the
            // folder's record.
            RebindCatalogue();
            AddFolderNode(add->m_nParent, add->m_nItem);
        }
        return;
    case HINT_ITEM_REMOVING:
        if (auto* removed = static_cast<CItemRemoveHint*>(hintObject); removed != nullptr && removed->m_nKind == IK_FOLDER)
            RemoveFolderNode(removed->m_nItem);
        return;
    case HINT_FOLDER_CHANGED:
        // A file's change names a file record, not a folder.
        if (auto* changed = static_cast<CFolderChangeHint*>(hintObject);
            changed != nullptr && changed->m_nKind == IK_FOLDER) {
            if (const int node = NodeOfFolder(changed->m_nFolder); node != -1) {
                InvalidateNodeRow(node);
                // An expansion lists folder after folder and paints as it
                // processes messages; a press holds a display node.
                if (m_hWnd != nullptr && !m_bInPress && !m_bExpanding)
                    UpdateWindow();
            }
        }
        return;
    case HINT_EMPTYING:
        // Every node names a folder that is going.
        ResetTreeNodes(m_nodeBlock);
        m_nodeOfFolder.clear();
        m_nRoot = m_nFirstItemKey = m_nFocusKey = m_nAnchorKey = -1;
        m_stats = SelectionStats{};
        m_nSelectedRoots = m_nSelectedFavorites = 0;
        FreeNodes();
        Layout();
        Invalidate(TRUE);
        return;
    case HINT_LIST_MARKED:
    case HINT_LIST_UNMARKED:
        return;
    default:
        UpdateScrollRanges();
        return;
    }
}

// Messages.

LRESULT CTreeView::OnOpenItem(WPARAM, LPARAM lParam)
{
    CComputerDoc* doc = GetCatalogue();
    const int folder = static_cast<int>(lParam);
    // The index may come from a posted message, and its folder may have gone before the message
    // arrives.
    if (doc == nullptr || !IsLiveFolder(*doc, folder))
        return 0;
    RebindCatalogue();
    ClearSelection();
    // Sorting and a full repaint are needed only when the chain added or opened something;
    // otherwise the two focus rows suffice.
    if (ExpandChain(folder)) {
        SortTree();
        Layout();
        Invalidate(TRUE);
    }
    const int node = NodeOfFolder(folder);
    if (node != -1) {
        InvalidateNodeRow(m_nFocusKey);
        m_nFocusKey = m_nAnchorKey = node;
        InvalidateNodeRow(node);
        EnsureNodeVisible(node);
    }
    if ((doc->m_pFolders[folder].flags & FN_LISTED) == 0) {
        CWaitCursor wait;
        // Reports 1 only when the scan failed and the folder is still unlisted. The flags are read
        // through the document again because the scan may have moved the block.
        if (doc->ScanFolder(folder, "*.*", FN_LISTED) == -1 && (doc->m_pFolders[folder].flags & FN_LISTED) == 0)
            return 1;
    }
    return 0;
}

LRESULT CTreeView::OnFocusFolder(WPARAM, LPARAM lParam)
{
    CComputerDoc* doc = GetCatalogue();
    const int folder = static_cast<int>(lParam);
    if (doc == nullptr || !IsLiveFolder(*doc, folder))
        return 0;
    RebindCatalogue();
    const int parent = m_pFolders[folder].parent;
    // ExpandChain is tried only below a parent known to have subfolders; the root, which has no
    // parent, needs no opening.
    if (parent != -1 && (m_pFolders[parent].flags & FN_HAS_SUBFOLDERS) != 0 && ExpandChain(folder)) {
        SortTree();
        Layout();
        Invalidate(TRUE);
    }
    SetFocusKey(folder);
    return 0;
}

void CTreeView::OnClearSelection()
{
    ClearSelection();
}

void CTreeView::OnUpdateClearSelection(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_stats.selected != 0);
}

void CTreeView::OnUpdateReloadImage(CCmdUI* cmdUI)
{
    const std::uint16_t flags = FolderFlags(GetFocusFolder());
    // The test for -1 is needed because FolderFlags gives 0 for no folder, which would pass the
    // flag test.
    cmdUI->Enable(GetFocusFolder() != -1 && (flags & (FN_ROOT | FN_FAVORITES)) == 0);
}

void CTreeView::OnUpdateDeleteFolder(CCmdUI* cmdUI)
{
    const std::vector<int> selected = SelectedNodes();
    // The first selected node in depth-first order decides for the whole selection, and the empty
    // test must come before front.
    cmdUI->Enable(!selected.empty() && CanDeleteTreeFolder(FolderFlags(m_nodeBlock[selected.front()].folder)));
}

void CTreeView::OnUpdateCreateFolder(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetFocusFolder() != -1 && CanCreateTreeFolder(FolderFlags(GetFocusFolder())));
}

void CTreeView::OnUpdateRename(CCmdUI* cmdUI)
{
    // Renaming follows the same rule as deleting, but asks it of the focus folder instead of the
    // selection.
    cmdUI->Enable(GetFocusFolder() != -1 && CanDeleteTreeFolder(FolderFlags(GetFocusFolder())));
}

std::vector<int> CTreeView::SelectedNodes() const
{
    // The result includes selected nodes inside collapsed branches, and is empty while there is no
    // root.
    return SelectedTreeNodes(m_nodeBlock, m_nRoot);
}
