// CTreeView: the self-drawn folder tree of the Explorer and Navigator
// windows and the base of the list trees. It shows the global catalogue
// below its root "My Computer" (the drives, their folders and "Vaz
// Evedudavi") through nodes of its own (TreeNodeBlock.h), built lazily: a
// branch gets its nodes when it is first expanded, and a folder is listed
// from disk when it is expanded or clicked. The base's item keys are node
// indices; the first item key is the root node, the focus key the node of
// the window's current folder.
//
// TreeView.cpp          construction, building and expanding, hints, messages
// TreeViewPaint.cpp     measuring, layout, scroll ranges, painting
// TreeViewSelect.cpp    hit tests, presses, selection, drag and drop, the zip job
// TreeViewCommands.cpp  the context menu, opening, rename, new folder, new zip
//
// The plain logic lives apart: TreeNodeBlock.h (the node block),
// TreeLayout.h (layout, walks, geometry), TreeViewRules.h (command states,
// drop decisions, the menu as data).
#pragma once

#include "views/CommonView.h"
#include "views/ListMenus.h"
#include "views/TreeNodeBlock.h"

#include <cstdint>
#include <vector>

class CTreeView : public CCommonView
{
    DECLARE_DYNCREATE(CTreeView)
public:
    CTreeView();
    ~CTreeView() override;

    // The protocol this view adds, in slot order.
    virtual void ReservedOperation1();
    virtual void ReservedOperation2();
    virtual int GetRootIconOffset();
    virtual void GetRootLabel(char* buffer);
    virtual void GetFolderName(CString& name, int folder);
    virtual void DrawItemMark(HDC memory, int folder, int x, int y);
    virtual void SelectMarkBitmap(HDC memory);
    virtual int GetFocusFolder();
    virtual BOOL IsOpenFolder(int node);
    virtual int FindSelectionBase(int folder, int node);
    virtual BOOL HasFilesToShow(int node);
    virtual void ReservedOperation3();
    virtual void FocusParentFolder();
    virtual void OnMarkRelease();
    virtual void ScanFromRoot();
    virtual void MarkRows(int node, int lastKey, int mark, int firstRow, int lastRow);
    virtual void OnNodeMarked(int folder, BOOL selected);

    // The common view's protocol.
    void OnHorzScrolled(int pixels) override;
    int GetSelectedCount() override;
    DisplayNode* HitTestNode(CPoint point) override;
    void SetAsDragSource() override;
    int SetAsDropTarget(DisplayNode* node, int x, int y) override;
    void EvaluateDropAt(DisplayNode* node, int x, int y) override;
    void ResetDropEffect() override;
    DisplayNode* HitDragLabel(int x, int y) override;
    DisplayNode* HitLabel(int x, int y) override;
    DisplayNode* HitSelectArea(int x, int y) override;
    DisplayNode* HitToggleArea(int x, int y) override;
    HGLOBAL RenderTransferData(int kind) override;
    BOOL OnLeftRelease(UINT flags, int x, int y) override;
    BOOL OnLeftPressItem(DisplayNode* node, int x, int y, UINT& flags) override;
    BOOL OnRightPressItem(DisplayNode* node, int x, int y, UINT& flags) override;
    int GetPressMode() override;
    void SetFocusKey(int folder) override;
    void SetFocusNode(DisplayNode* node) override;
    int SelectFocusItem() override;
    int CollectSelection(int stage) override;
    BOOL CanSendToRecycleBin() override;
    void ShowContextMenu(int screenX, int screenY, int reserved) override;
    // The context menu's items for the drag source type at the point.
    virtual ListMenu ContextMenuItems(int sourceType);
    void OpenSelection(int key) override;
    void OpenAtPoint(int x, int y) override;
    void OpenItem(int key) override;
    void MarkRange(int fromKey, int toKey, int mark) override;
    int IndexOfKey(int key) override;
    int KeyAtIndex(int index, int nearKey) override;
    BOOL IsKeySelected(int key) override;
    void ClearMarks(int firstKey, int flag) override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnDraw(CDC* dc) override;

    // Building the tree (TreeView.cpp).
    int NewTreeNode(int parent, int prev, int folder);
    // 2 the child exists already, 1 a new one was appended, 0 none can be made.
    int AddChildNode(int node, int folder, int& child);
    // 1 when a node could not be made.
    int BuildChildren(int node);
    void ExpandFromCatalogue(int node, int child);
    void ToggleExpand(int node, BOOL force, int child);
    BOOL ExpandChain(int folder);
    int FindTreeNode(int first, int folder);
    void FreeChildren(int node);
    void SortTree();
    // Sorts one list of children by name.
    void SortChildren(int node);
    // Opens the path one level at a time, as a restored window does.
    void OpenPathLevels(const char* path);
    // The node of a catalogue folder, -1 when none is built.
    int NodeOfFolder(int folder);

    // Layout and painting (TreeViewPaint.cpp).
    void MeasureFont();
    void Layout();
    void UpdateScrollRanges();
    void EnsureNodeVisible(int node);
    void EnsureChildrenVisible(int node);
    void InvalidateNodeRow(int node);
    // Invalidates the node's row and every row below it.
    void InvalidateRowsFrom(int node);

    // Fields, in their order.
    TreeNodeBlock m_nodeBlock;      // m_pNodes, m_hNodes and the free list
    int m_nRoot = -1;
    int m_nRows = 0;
    int m_nMaxDepth = 0;
    int m_nScrollUnits = 15;
    int m_nWidestLabel = 0;
    int m_nIconOffset = 0;
    CDC* m_pDrawDC = nullptr;
    int m_nLeftMargin = 8;
    int m_nLabelOffset = 0;
    std::uint16_t m_wHideMask = 0;
    int m_nSelectedRoots = 0;
    int m_nSelectedFavorites = 0;
    // A press holds a display node of the last paint: no repaint until it ends.
    bool m_bInPress = false;
    // An expansion is listing the children of a node.
    bool m_bExpanding = false;
    // The node last seen for each catalogue folder, checked before use.
    std::vector<int> m_nodeOfFolder;

protected:
    DECLARE_MESSAGE_MAP()

    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    LRESULT OnOpenItem(WPARAM, LPARAM folder);
    LRESULT OnFocusFolder(WPARAM, LPARAM folder);
    void OnClearSelection();
    void OnUpdateClearSelection(CCmdUI* cmdUI);
    void OnUpdateReloadImage(CCmdUI* cmdUI);
    void OnUpdateDeleteFolder(CCmdUI* cmdUI);
    void OnCreateFolder();
    void OnUpdateCreateFolder(CCmdUI* cmdUI);
    void OnRename();
    void OnUpdateRename(CCmdUI* cmdUI);
    void OnNewTreeZip();

private:
    // Re-reads the catalogue's block addresses.
    void RebindCatalogue();
    void RememberNode(int node);
    // The selection counters for one node turning selected (+1) or not (-1).
    void CountMark(int node, int delta);
    // Clears the marks of node's branch below it.
    void ClearBranchMarks(int node);
    void RemoveFolderNode(int folder);
    void AddFolderNode(int parent, int folder);
    void NotifyFrameOfFocus();
    std::uint16_t FolderFlags(int folder) const;
    std::vector<int> SelectedNodes() const;
    // The tree's own selection, as folders, while it is the drag source.
    std::vector<int> DraggedFolders() const;
};
