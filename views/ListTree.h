// CListTree: the common base of the Finder's and the Vaz Evedudavi's
// folder trees. It shows the global catalogue's folders with a check box
// in front of each; a folder that is in the window's list (its CListDoc)
// shows the open-folder icon. Releasing the mouse on a check box starts a
// search of that folder (the derived trees run the "Scanning...." dialog);
// the list views beside the tree show the matching files of the listed
// folders. Never created on its own.
//
// Clearing the selection (a plain click, Escape, the arrow and page keys)
// clears the tree's marks only: the list keeps its folders until the frame
// empties it ("Clear List", new criteria) through ClearList, so that
// favourites and search results survive navigation.
#pragma once

#include "views/TreeView.h"

#include <functional>

class CListDoc;

class CListTree : public CTreeView
{
    DECLARE_DYNCREATE(CListTree)
public:
    CListTree();
    ~CListTree() override;

    // The tree's protocol.
    void DrawItemMark(HDC memory, int folder, int x, int y) override;
    BOOL IsOpenFolder(int node) override;
    BOOL HasFilesToShow(int node) override;
    void OnNodeMarked(int folder, BOOL selected) override;
    void OnMarkRelease() override;

    // The common view's.
    void ClearMarks(int firstKey, int flag) override;
    void SetAsDragSource() override;
    BOOL OnLeftPressItem(DisplayNode* node, int x, int y, UINT& flags) override;
    BOOL OnRightPressItem(DisplayNode* node, int x, int y, UINT& flags) override;
    ListMenu ContextMenuItems(int sourceType) override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    void SetNodeMarkBits(int folder, int mask);
    void ClearNodeMarkBits(int folder, int mask);

    // The search the "Scanning...." dialog runs: marks folder (or unmarks
    // it, mark 0) when it holds a file matching the list's filter; with
    // subfolders its branch too, level by level, listing folders from disk
    // where needed. 1 when a stop request ended it, else 0.
    int MarkMatchingFolders(int folder, BOOL subfolders, int mark);

    // Empties the list document: "Clear List", new criteria.
    void ClearList();

    CListDoc* GetListDoc();

    // Runs the "Scanning...." dialog (a layer above this one) with the
    // animation bitmap over the search of folder; frame is the window
    // handed to the dialog (the favourites scan), or nullptr. Without a
    // hook the search runs at once, without a dialog.
    using ScanHook = std::function<void(CListTree* tree, int folder, UINT animation, CWnd* frame)>;
    static ScanHook SetScanHook(ScanHook hook);
    // What the tree's search does through the hook, or at once without one.
    void RunScan(int folder, UINT animation, CWnd* frame);

    // Fields, in their order. The pressed check box is held by its tree
    // node, not its display node: a repaint while the press runs rebuilds
    // the display nodes.
    int m_nPressNode = -1;
    int m_nPressListNode = -1;
    BOOL m_bPressHot = FALSE;
    // Marks being cleared that must stay in the list.
    bool m_bKeepList = false;

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnOpenItem(WPARAM, LPARAM folder);
    void OnCancelMode();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnReservedCommand(UINT id);
    void OnUpdateReservedCommand(CCmdUI* cmdUI);

    // A check press: the box of node is pressed, the mouse captured.
    BOOL BeginCheckPress(DisplayNode* node);
    // The press elsewhere on a node; flipCtrl also for a press on the label.
    BOOL PressOnNode(DisplayNode* node, int x, UINT& flags, bool flipCtrl);
    void EndCheckPress();
    void ChangeNodeMarks(int folder, int mask, bool set);
    // Re-reads the catalogue's block addresses after a listing.
    void RebindBlocks(CComputerDoc& doc);
    // The check press ends without a search (cancel, the other button).
    void CancelCheckPress();
    void SetPressHot(BOOL hot);
    void InvalidateCheckBox();
    // The check box's area of the pressed node on screen now, empty when
    // its row is not shown.
    RECT PressedBoxArea();
};
