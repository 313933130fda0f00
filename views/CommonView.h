// CCommonView: the base of every self-drawn list and tree view. The derived
// views draw their items and keep, for the items on screen, a list of
// display nodes; the base does what all of them share over those nodes:
// hit tests, selection by mouse and keyboard with an anchor and a focus
// item, the sweep with its auto-scroll, scrolling, arming a drag, drop
// feedback while an OLE drag hovers, opening items, the selection
// statistics text, and the commands Open, Extract here/to subfolder/Guide,
// Zip here/Guide and Delete. What an item is, how it looks and what the
// menus hold, the derived views supply through the virtual protocol below.
//
// CommonView.cpp        construction, protocol defaults, helpers, commands
// CommonViewInput.cpp   press, release, sweep, scrolling, keys, navigation
// CommonViewDrop.cpp    drop feedback and opening
//
// The pure logic lives apart: DisplayNode.h (node list and hit tests),
// ViewSelection.h (range extension, navigation), ViewScroll.h (scroll
// deltas, auto-scroll), SelectionStats.h (the statistics text).
#pragma once

#include "framework/View.h"
#include "views/DisplayNode.h"
#include "views/SelectionStats.h"
#include "views/ViewSelection.h"

#include <ole2.h>

class CComputerDoc;
class CCmdUI;
struct FileRecord;
struct FolderNode;

class CCommonView : public CView
{
    DECLARE_DYNCREATE(CCommonView)
public:
    CCommonView();
    ~CCommonView() override;

    // The protocol, in slot order.
    virtual void OnHorzScrolled(int pixels);
    virtual int GetSelectedCount();
    virtual void MarkSelectionForDelete();
    virtual DisplayNode* HitTestNode(CPoint point);
    virtual void SetAsDragSource();
    virtual int SetAsDropTarget(DisplayNode* node, int x, int y);
    virtual void EvaluateDropAt(DisplayNode* node, int x, int y);
    virtual void ResetDropEffect();
    virtual DisplayNode* HitDragLabel(int x, int y);
    virtual DisplayNode* HitLabel(int x, int y);
    virtual DisplayNode* HitSelectArea(int x, int y);
    virtual DisplayNode* HitToggleArea(int x, int y);
    virtual void GetHighlightRect(RECT* out, const RECT& nodeRect);
    virtual HGLOBAL RenderTransferData(int kind);
    virtual CWnd* GetFocusWindow();
    virtual void ReleaseKeyTarget();
    virtual void OnItemPress(UINT flags, int x, int y, int button);
    virtual BOOL OnLeftRelease(UINT flags, int x, int y);
    virtual BOOL OnLeftPressItem(DisplayNode* node, int x, int y, UINT& flags);
    virtual BOOL OnRightRelease(UINT flags, int x, int y);
    virtual BOOL OnRightPressItem(DisplayNode* node, int x, int y, UINT& flags);
    virtual int GetPressMode();
    virtual void SetFocusKey(int key);
    virtual void SetFocusNode(DisplayNode* node);
    virtual void InvalidateRow(DisplayNode* node, BOOL erase);
    virtual void OnTabKey();
    virtual int SelectFocusItem();
    virtual CComputerDoc* GetCatalogue();
    virtual int CollectSelection(int stage);
    virtual BOOL CanSendToRecycleBin();
    virtual void ShowContextMenu(int screenX, int screenY, int reserved);
    virtual void RepaintSelection();
    virtual void OpenSelection(int key);
    virtual void OpenAtPoint(int x, int y);
    virtual void OpenItem(int key);
    virtual void GetItemName(char* buffer, int key);
    virtual int StepItem(int how, int startKey, int repeat);
    virtual void SetActionArchive();
    virtual int NextSelectedArchive(int& cursor);
    virtual void SelectMembersForAction();
    virtual BOOL OnDropTargetEnter(CPoint point);
    virtual BOOL OnDropTargetMove(CPoint point, BOOL draw);
    virtual BOOL OnDropTargetLeave();
    virtual void MarkRange(int fromKey, int toKey, int mark);
    virtual int IndexOfKey(int key);
    virtual int KeyAtIndex(int index, int nearKey);
    virtual BOOL IsKeySelected(int key);
    virtual BOOL ArmDrag(int x, int y, int button);
    virtual void ClearMarks(int firstKey, int flag);

    // The framework's.
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnDraw(CDC* dc) override;

    // Helpers for the derived views.
    DisplayNode* NodeAtPoint(CPoint point);
    DisplayNode* NodeAtPointStrict(CPoint point);
    DisplayNode* FindNode(int key);
    DisplayNode* FindNodeByValue(int valueB);
    DisplayNode* AppendNode();
    void FreeNodes();
    // The scroll pages, maxima and positions for rows of the line height
    // and a row width in pixels, set on the window's scroll bars.
    void ApplyScrollRanges(int rows, int totalWidth);
    void TruncateNodes(DisplayNode* node);
    void FillNode(DisplayNode* node, int key, int valueA, int valueB, std::uint32_t flags, const RECT& rect);
    void FillTextNode(DisplayNode* node, int key, int value, std::uint32_t flags, int x, int y, SIZE extent);
    void ExtendSelection(int oldFocusKey, int anchorKey, DisplayNode* node, int newFocusKey, int direction);
    void InvalidateIndexRange(int from, int to, int mark);
    void InvalidateSelection();
    void ClearSelection();
    void FormatSelectionStats(unsigned files, std::uint64_t bytes, unsigned folders);
    // Scrolls by a scroll-bar code (thumb in rows or columns, 32-bit).
    void ScrollVertically(UINT code, int thumb);
    void ScrollHorizontally(UINT code, int thumb);
    // Navigation keys; TRUE when the key was handled.
    BOOL Navigate(UINT vk, BOOL shift, int repeat);

    // The frame of the drop feedback: one red brush for the program, made
    // on first use and kept.
    static HBRUSH FeedbackBrush();

    // Members, in their order.
    IDropTarget* m_pDropTarget = nullptr;
    bool m_bDropTargetRegistered = false;
    FileRecord* m_pFiles = nullptr;       // the catalogue's blocks, re-read on hint 2
    FolderNode* m_pFolders = nullptr;
    char* m_pNames = nullptr;
    int m_nScrollTimer = 0;               // 0 none, 1 up, 2 down
    SelectionStats m_stats;
    int m_bKeyExtending = 0;              // a Shift+arrow extension is under way
    int m_nAnchorKey = -1;
    int m_nFocusKey = -1;
    int m_nMarkDirection = 1;             // 1 the range selects, -1 it deselects
    int m_nItemCount = 0;
    int m_bLeftDown = 0;
    int m_bRightDown = 0;
    int m_bBothButtons = 0;
    int m_nHorzPos = 0;
    int m_nVertPos = 0;
    int m_nHorzMax = 0;
    int m_nVertMax = 0;
    int m_nHorzPage = 0;
    int m_nVertPage = 0;
    CRect m_rcPressClient;
    int m_nFirstItemKey = -1;
    DisplayNodeList m_nodes;
    int m_nHorzUnit = 8;
    int m_nLineHeight = 16;
    CRect m_rcDropHighlight;
    int m_bPressWithModifier = 0;
    int m_nTransferState = 0;

protected:
    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCTA cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(UINT code, UINT pos, CWnd* bar);
    void OnVScroll(UINT code, UINT pos, CWnd* bar);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDblClk(UINT flags, CPoint point);
    void OnSetFocus(CWnd* old);
    void OnKillFocus(CWnd* next);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnCancelMode();
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    LRESULT OnListTreeMessage(WPARAM, LPARAM);
    void OnOpen();
    void OnExtractHere();
    void OnExtractToSubfolder();
    void OnExtractGuide();
    void OnZipHere();
    void OnZipGuide();
    void OnDelete();
    void OnUpdateDelete(CCmdUI* cmdUI);


private:
    void OnButtonPress(UINT flags, CPoint point, int button);
    // Ends any press or drag state, as WM_CANCELMODE does.
    void CancelPressState();
    void AutoScrollCheck(int x, int y);
    void KillScrollTimer();
    void PostToTopFrame(UINT command);
    void SendToTopFrame(UINT command);
    void CacheCatalogueBlocks();
    void DrawFeedbackFrame(const RECT& rect);
    void EraseFeedback();
    BOOL ConfirmOpen();
    void FollowScrollWithSelection(UINT code, int delta);
};
