// CTreeView: hit tests, presses, the selection and its counters, the tree
// as a drag source and a drop target, and the zip job's selection.
#include "views/TreeView.h"

#include "app/base/ProgramMessages.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ZipObject.h"
#include "framework/FrameWnd.h"
#include "framework/WaitCursor.h"
#include "operations/Dragger.h"
#include "views/TreeLayout.h"
#include "views/TreeViewRules.h"
#include "views/ViewDragState.h"
#include "views/ViewServices.h"

namespace
{
// GetKeyState answers for the message now being handled. Its high bit means the key is down, its
// low bit only the toggle state, hence the mask.
bool CtrlDown()
{
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}
}

// Hit tests: rows, whatever x.

DisplayNode* CTreeView::HitTestNode(CPoint point)
{
    return NodeAtPoint(point);
}

// Only a row that is already selected can start a drag; a press on another row gives nullptr here.
DisplayNode* CTreeView::HitDragLabel(int x, int y)
{
    DisplayNode* node = NodeAtPoint(CPoint(x, y));
    return node != nullptr && IsKeySelected(node->key) ? node : nullptr;
}

DisplayNode* CTreeView::HitLabel(int x, int y)
{
    return NodeAtPoint(CPoint(x, y));
}

// Ctrl changes which part of the row answers: TRA_RIGHT without it, TRA_ICON with it.
// HitToggleArea claims TRA_RIGHT while Ctrl is down, so for one key state the two tests never take
// the same point.
DisplayNode* CTreeView::HitSelectArea(int x, int y)
{
    DisplayNode* node = NodeAtPoint(CPoint(x, y));
    if (node == nullptr)
        return nullptr;
    const TreeRowArea area = HitTreeRow(node->rect, m_nLabelOffset, x);
    return area == (CtrlDown() ? TRA_ICON : TRA_RIGHT) ? node : nullptr;
}

DisplayNode* CTreeView::HitToggleArea(int x, int y)
{
    DisplayNode* node = NodeAtPoint(CPoint(x, y));
    if (node == nullptr || !CtrlDown())
        return nullptr;
    return HitTreeRow(node->rect, m_nLabelOffset, x) == TRA_RIGHT ? node : nullptr;
}

// Presses.

void CTreeView::NotifyFrameOfFocus()
{
    if (m_nFocusKey == -1)
        return;
    // Posted: the frame may answer by showing the folder in this tree, which
    // scrolls and repaints, while the press still holds a display node.
    if (CFrameWnd* frame = GetParentFrame())
        frame->PostMessage(WM_OPENITEM, 0, m_nodeBlock[m_nFocusKey].folder);
}

BOOL CTreeView::OnLeftPressItem(DisplayNode* node, int x, int, UINT&)
{
    // The key, rectangle and folder are copied out first, and nothing after the scan reads the
    // display node again.
    const int key = node->key;
    const RECT label = node->rect;
    const int folder = m_nodeBlock[key].folder;
    // A folder not listed yet is scanned whichever part of its row was pressed, and before the
    // toggle test, so that ToggleExpand works on scanned contents.
    if (CComputerDoc* doc = GetCatalogue(); doc != nullptr && (FolderFlags(folder) & FN_LISTED) == 0) {
        CWaitCursor wait;
        // No repaint while the press holds a display node of this paint.
        m_bInPress = true;
        doc->ScanFolder(folder, "*.*", FN_LISTED);
        m_bInPress = false;
        // The key is used again below, so node keys have to survive the rebinding.
        RebindCatalogue();
        InvalidateNodeRow(key);
    }
    // A press on the toggle ends here with TRUE and leaves the focus where it was. Other presses
    // return FALSE, whether or not the focus moved.
    if (HitTreeRow(label, m_nLabelOffset, x) == TRA_TOGGLE) {
        ToggleExpand(key, FALSE, -1);
        return TRUE;
    }
    // The frame is told only when the focus really changes; pressing the focus row again posts
    // nothing.
    if (m_nFocusKey != key) {
        InvalidateNodeRow(m_nFocusKey);
        m_nFocusKey = key;
        InvalidateNodeRow(key);
        NotifyFrameOfFocus();
    }
    return FALSE;
}

BOOL CTreeView::OnRightPressItem(DisplayNode* node, int x, int y, UINT& flags)
{
    return OnLeftPressItem(node, x, y, flags);
}

BOOL CTreeView::OnLeftRelease(UINT, int, int)
{
    return FALSE;
}

int CTreeView::GetPressMode()
{
    return viewDragTreePress;
}

void CTreeView::OnHorzScrolled(int) {}

int CTreeView::GetSelectedCount()
{
    // The tree's commands act on the focus folder, whatever is selected.
    return 2;
}

// Takes a folder index of the catalogue, not a node key. A folder without a node in the tree
// leaves the focus alone. Unlike a press, this does not call NotifyFrameOfFocus, so a focus set
// from outside is not echoed to the frame.
void CTreeView::SetFocusKey(int folder)
{
    const int node = NodeOfFolder(folder);
    if (node == -1)
        return;
    InvalidateNodeRow(m_nFocusKey);
    m_nFocusKey = node;
    InvalidateNodeRow(node);
    EnsureNodeVisible(node);
}

void CTreeView::SetFocusNode(DisplayNode* node)
{
    if (node == nullptr)
        return;
    // The same call stands on both sides of the base call: the first repaints the old focus row,
    // the second the row that has the focus afterwards.
    InvalidateNodeRow(m_nFocusKey);
    CCommonView::SetFocusNode(node);
    InvalidateNodeRow(m_nFocusKey);
}

// Toggles the focus row and makes it the anchor for a later range extension. The result is the
// selection count after the toggle.
int CTreeView::SelectFocusItem()
{
    if (m_nFocusKey != -1) {
        MarkRange(m_nFocusKey, m_nFocusKey, IsKeySelected(m_nFocusKey) ? -1 : 1);
        m_nAnchorKey = m_nFocusKey;
    }
    return m_stats.selected;
}

// The selection.

void CTreeView::CountMark(int node, int delta)
{
    // Has to run exactly once for each change of TN_SELECTED, with delta 1 or -1, or the counters
    // drift from the flags. Each node goes into one group, the root test first: selecting the root
    // and two plain folders gives selected 3, m_nSelectedRoots 1 and folders 2.
    const std::uint16_t flags = FolderFlags(m_nodeBlock[node].folder);
    m_stats.selected += delta;
    if ((flags & FN_ROOT) != 0)
        m_nSelectedRoots += delta;
    else if ((flags & FN_FAVORITES) != 0)
        m_nSelectedFavorites += delta;
    else
        m_stats.folders += delta;
    m_stats.listFolders = m_nSelectedFavorites;
}

// Visits one level of siblings in row order and recurses into expanded branches. Only real changes
// of the flag are counted and reported, so marking a selected row again has no effect. A mark of 1
// selects, any other value unselects.
void CTreeView::MarkRows(int node, int lastKey, int mark, int firstRow, int lastRow)
{
    for (int n = node; n != -1; n = m_nodeBlock[n].next) {
        // This reference is read again after OnNodeMarked, so nothing called from there may move
        // the node block.
        TreeNode& t = m_nodeBlock[n];
        // Rows grow along the walk, so the first row past the range ends this level, and the
        // callers' levels end in the same way at their next sibling.
        if (t.row > lastRow)
            return;
        if (t.row >= firstRow) {
            const bool selected = (t.flags & TN_SELECTED) != 0;
            if (mark == 1 && !selected) {
                t.flags |= TN_SELECTED;
                CountMark(n, 1);
                OnNodeMarked(t.folder, TRUE);
            } else if (mark != 1 && selected) {
                t.flags &= ~TN_SELECTED;
                CountMark(n, -1);
                OnNodeMarked(t.folder, FALSE);
            }
        }
        if (n == lastKey)
            return;
        // A branch whose rows all lie above the range is passed over.
        const int next = t.next;
        // For rows 5 to 7, a branch at row 2 whose next sibling is at row 5 is skipped, because it
        // covers rows 2 to 4. With that sibling at row 6 the branch holds row 5 and is entered.
        if ((t.flags & TN_EXPANDED) != 0 && t.firstChild != -1 && (next == -1 || m_nodeBlock[next].row > firstRow))
            MarkRows(t.firstChild, lastKey, mark, firstRow, lastRow);
    }
}

void CTreeView::MarkRange(int fromKey, int toKey, int mark)
{
    if (fromKey < 0 || toKey < 0 || m_nRoot == -1)
        return;
    // Key order says nothing about display order, so the range is built from rows. Either end may
    // be the upper one: keys at rows 9 and 4 mark rows 4 to 9.
    int first = m_nodeBlock[fromKey].row;
    int last = m_nodeBlock[toKey].row;
    if (first > last)
        std::swap(first, last);
    MarkRows(m_nRoot, -1, mark, first, last);
    CCommonView::MarkRange(fromKey, toKey, mark);
}

// A negative key clears the whole tree from its root; any other key clears that node and its
// branch, and its siblings keep their marks.
void CTreeView::ClearMarks(int firstKey, int)
{
    if (firstKey < 0)
        firstKey = m_nRoot;
    if (firstKey < 0)
        return;
    if ((m_nodeBlock[firstKey].flags & TN_SELECTED) != 0) {
        m_nodeBlock[firstKey].flags &= ~TN_SELECTED;
        CountMark(firstKey, -1);
    }
    ClearBranchMarks(firstKey);
}

void CTreeView::ClearBranchMarks(int node)
{
    if (m_nodeBlock[node].firstChild == -1)
        return;
    // The node itself is left to the caller; only nodes below it are cleared. Testing the flag
    // first keeps CountMark to one call for each mark removed.
    for (int n = m_nodeBlock[node].firstChild; n != -1; n = NextBuiltNode(m_nodeBlock, n, node))
        if ((m_nodeBlock[n].flags & TN_SELECTED) != 0) {
            m_nodeBlock[n].flags &= ~TN_SELECTED;
            CountMark(n, -1);
            OnNodeMarked(m_nodeBlock[n].folder, FALSE);
        }
}

// Keys are slots in m_nodeBlock, indices are display rows. This and KeyAtIndex convert between the
// two.
int CTreeView::IndexOfKey(int key)
{
    return key >= 0 ? m_nodeBlock[key].row : -1;
}

int CTreeView::KeyAtIndex(int index, int)
{
    return TreeNodeAtRow(m_nodeBlock, m_nRoot, index);
}

BOOL CTreeView::IsKeySelected(int key)
{
    return key >= 0 && (m_nodeBlock[key].flags & TN_SELECTED) != 0;
}

// Drag and drop.

std::vector<int> CTreeView::DraggedFolders() const
{
    // Catalogue folder indices, not node keys, because EvaluateTreeDrop compares them with its
    // target folder.
    std::vector<int> folders;
    for (int n : SelectedNodes())
        folders.push_back(m_nodeBlock[n].folder);
    return folders;
}

// Describes the drag twice, in g_Dragger and through the view services, and both must agree. The
// first selected node supplies folder, drive and path for the whole selection.
void CTreeView::SetAsDragSource()
{
    ViewServices().SetSourceView(this);
    g_Dragger.m_pSourceView = this;
    const DragSourceType type = TreeDragSourceType(m_stats.selected, m_nSelectedRoots, m_nSelectedFavorites);
    g_Dragger.DragSourceType = static_cast<BYTE>(type);
    ViewServices().SetDragSourceType(type);
    const std::vector<int> selected = SelectedNodes();
    const int folder = selected.empty() ? -1 : m_nodeBlock[selected.front()].folder;
    const int drive = FolderDriveOf(m_pFolders, folder);
    g_Dragger.m_nSourceFolder = folder;
    g_Dragger.m_nSourceFile = -1;
    // The dragger's drive field is a WORD, so the -1 of a folder without a drive is stored as
    // 0xFFFF.
    g_Dragger.m_nSourceDrive = drive == -1 ? 0xFFFF : static_cast<WORD>(drive);
    // Emptied first, so that a selection without a drive leaves no path from an earlier drag.
    g_Dragger.m_szSourcePath[0] = '\0';
    if (CComputerDoc* doc = GetCatalogue(); doc != nullptr && folder != -1 && drive != -1)
        doc->BuildNodePath(folder, g_Dragger.m_szSourcePath, nullptr, -1, FALSE, FALSE);
}

int CTreeView::SetAsDropTarget(DisplayNode* node, int x, int y)
{
    EvaluateDropAt(node, x, y);
    // Tested before the comparison below, because a source without a drive is also 0xFFFF and
    // would otherwise match. With source drive 3, a target on drive 3 returns the effect, such as
    // 2 for a move, and a target on drive 4 returns 4.
    if (g_Dragger.m_nTargetDrive == 0xFFFF)
        return 0xFFFF;
    // On the source's drive the answer is the chosen effect.
    if (g_Dragger.m_nTargetDrive == g_Dragger.m_nSourceDrive)
        return g_Dragger.m_nDropEffect;
    return g_Dragger.m_nTargetDrive;
}

void CTreeView::EvaluateDropAt(DisplayNode* node, int, int)
{
    // The base runs first; the tree then overwrites the target fields with its own answer.
    CCommonView::EvaluateDropAt(node, 0, 0);
    g_Dragger.m_nTargetFile = -1;
    g_Dragger.m_szTargetFile[0] = '\0';
    g_Dragger.m_szTargetPath[0] = '\0';
    // Off the rows every target field is reset, so that nothing of the last folder passed over can
    // still receive the drop.
    if (node == nullptr || node->key < 0) {
        ViewServices().ClearDropTarget();
        g_Dragger.DropTargetType = DTT_NONE;
        g_Dragger.m_nTargetFolder = -1;
        g_Dragger.m_nTargetDrive = 0xFFFF;
        g_Dragger.DropActionCode = DAC_NONE;
        g_Dragger.m_nDropEffect = DROPEFFECT_NONE;
        ViewServices().SetDropEffect(DROPEFFECT_NONE);
        return;
    }
    TreeDropQuery query;
    query.targetFolder = m_nodeBlock[node->key].folder;
    query.targetDrive = FolderDriveOf(m_pFolders, query.targetFolder);
    query.sourceType = g_Dragger.DragSourceType;
    // The rules use -1 for no drive, the dragger 0xFFFF; this turns one into the other, and the
    // result is turned back below.
    query.sourceDrive = g_Dragger.m_nSourceDrive == 0xFFFF ? -1 : g_Dragger.m_nSourceDrive;
    query.oleDrag = g_Dragger.m_bDragRunning != 0;
    query.keyState = static_cast<DWORD>(g_Dragger.m_nKeyState);
    // Only a drag that began in this tree can drop a folder onto itself or below itself. For other
    // sources the list stays empty and that rule does not apply.
    if (g_Dragger.m_pSourceView == this)
        query.draggedFolders = DraggedFolders();
    const DropDecision d = EvaluateTreeDrop(m_pFolders, query);
    g_Dragger.DropTargetType = static_cast<BYTE>(d.targetType);
    g_Dragger.m_nTargetFolder = d.targetFolder;
    g_Dragger.m_nTargetDrive = d.targetDrive == -1 ? 0xFFFF : static_cast<WORD>(d.targetDrive);
    g_Dragger.DropActionCode = static_cast<BYTE>(d.action);
    g_Dragger.m_nDropEffect = static_cast<int>(d.effect);
    // The root and "Vaz Evedudavi" have no path.
    if (CComputerDoc* doc = GetCatalogue(); doc != nullptr && d.targetDrive != -1)
        doc->BuildNodePath(d.targetFolder, g_Dragger.m_szTargetPath, nullptr, -1, FALSE, FALSE);
    ViewServices().SetDropTargetType(d.targetType);
    ViewServices().SetDropEffect(d.effect);
}

void CTreeView::ResetDropEffect()
{
    g_Dragger.m_nDropEffect = DROPEFFECT_MOVE;
    ViewServices().SetDropEffect(DROPEFFECT_MOVE);
}

BOOL CTreeView::CanSendToRecycleBin()
{
    // Needs a selection of plain folders only: one root or favorites node among them gives another
    // type and the answer FALSE.
    return TreeDragSourceType(m_stats.selected, m_nSelectedRoots, m_nSelectedFavorites) == DST_FOLDER ? TRUE : FALSE;
}

HGLOBAL CTreeView::RenderTransferData(int kind)
{
    CComputerDoc* doc = GetCatalogue();
    if (doc == nullptr || (kind != 0 && kind != 1))
        return nullptr;
    // Every selected folder with a path, but none inside another one: the
    // outer folder carries it already.
    std::vector<std::string> paths;
    // The paths are collected before any block is made, because NewIdList wants their number up
    // front.
    for (int n : OutermostSelected(m_nodeBlock, SelectedNodes())) {
        const int folder = m_nodeBlock[n].folder;
        char path[MAX_PATH];
        if (FolderDriveOf(m_pFolders, folder) != -1 && doc->BuildNodePath(folder, path, nullptr, -1, FALSE, FALSE) != 0)
            paths.emplace_back(path);
    }
    if (paths.empty())
        return nullptr;
    HGLOBAL block = kind == 1 ? g_Dragger.NewDropFiles() : g_Dragger.NewIdList(static_cast<UINT>(paths.size()), "");
    for (const std::string& path : paths) {
        if (block == nullptr)
            break;
        // Each call returns the block to go on with, so the handle is replaced every time. A null
        // ends the loop and becomes the result.
        block = kind == 1 ? g_Dragger.AddDropFile(path.c_str()) : g_Dragger.AddIdListItem("", path.c_str());
    }
    return block;
}

// The zip job.

int CTreeView::FindSelectionBase(int, int node)
{
    if (!g_ZipObject.m_keepTree || node == -1)
        return -1;
    std::vector<int> zipped;
    for (int n = node; n != -1; n = NextShownNode(m_nodeBlock, n))
        if ((m_nodeBlock[n].flags & TN_SELECTED) != 0 &&
            (FolderFlags(m_nodeBlock[n].folder) & (FN_ROOT | FN_FAVORITES)) == 0)
            zipped.push_back(n);
    // The root and favorites were left out above, so they cannot influence which node becomes the
    // common base.
    const int base = SelectionBaseNode(m_nodeBlock, zipped);
    if (base == -1)
        return -1;
    const int folder = m_nodeBlock[base].folder;
    // A root, favorites, desktop or drive node does not serve as base; -1 then stands for no base.
    return (FolderFlags(folder) & (FN_ROOT | FN_FAVORITES | FN_DESKTOP | FN_DRIVE)) != 0 ? -1 : folder;
}

// Runs in two stages. Stage 0 resets the zip job, sets its defaults and fills the name summary;
// any other stage adds the folders. Stage 0 has to come first, since the later stage reads
// m_subfoldersZip and, through FindSelectionBase, m_keepTree.
int CTreeView::CollectSelection(int stage)
{
    CComputerDoc* doc = GetCatalogue();
    if (doc == nullptr || m_nRoot == -1)
        return 0;
    std::vector<int> folders;
    std::vector<bool> expanded;
    for (int n = m_nRoot; n != -1; n = NextShownNode(m_nodeBlock, n)) {
        const int folder = m_nodeBlock[n].folder;
        if ((m_nodeBlock[n].flags & TN_SELECTED) != 0 && (FolderFlags(folder) & (FN_ROOT | FN_FAVORITES)) == 0) {
            folders.push_back(folder);
            expanded.push_back((m_nodeBlock[n].flags & TN_EXPANDED) != 0 && m_nodeBlock[n].firstChild != -1);
        }
    }
    if (stage == 0) {
        g_ZipObject.m_nameSummary.Empty();
        g_ZipObject.m_summaryLength = 0;
        g_ZipObject.m_summaryEntries = 0;
        g_ZipObject.m_jobFiles = 0;
        g_ZipObject.m_jobBytes = 0;
        g_ZipObject.m_subfoldersZip = TRUE;
        g_ZipObject.m_keepTree = TRUE;
        g_ZipObject.m_pathMode = 1;
        g_ZipObject.m_pJobSource = this;
        g_ZipObject.m_jobSourceKind = 0;
        for (int folder : folders)
            g_ZipObject.AddFolderToSummary(*doc, folder);
        return 0;
    }
    const int base = FindSelectionBase(-1, m_nRoot);
    // If an expanded folder has subfolders B and C and only B is selected with it, the folder goes
    // in without subfolders, B follows as its own entry and C stays out. A collapsed folder
    // follows m_subfoldersZip. A result of 1 from AddFolderToZip stops the job.
    for (size_t i = 0; i < folders.size(); ++i) {
        // An expanded folder's selected subfolders come by themselves.
        const BOOL subfolders = expanded[i] ? FALSE : g_ZipObject.m_subfoldersZip;
        if (doc->AddFolderToZip(folders[i], subfolders, base, nullptr, 0) == 1)
            return 1;
    }
    return 0;
}
