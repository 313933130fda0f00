// CZipView: the members of one archive (a CZipDoc) in the self-drawn list
// of the common view base: a row per member with its Keenpack status icon,
// its file icon, the encryption mark, the name and seven detail columns.
// Members can be filtered by Keenpack status, opened, restored, extracted,
// deleted and dragged out; files dropped on the view are zipped into the
// archive.
//
// ZipView.cpp          construction, hints, filling, layout, selection
// ZipViewPaint.cpp     rows, the background tiles and the empty text
// ZipViewCommands.cpp  commands, the context menu, drag and drop, opening
//
// The rows' rules live apart as plain logic: MemberListFormat.h,
// MemberFilters.h, ListSortOrder.h, ListRowSorts.h, ListRows.h,
// ListLayout.h, RowHitAreas.h, ListDragRules.h, ListMenus.h,
// FileViewRules.h and ZipViewHooks.h (what the view asks of the program).
#pragma once

#include "views/CommonView.h"
#include "views/DisplayRecordBlock.h"
#include "views/MemberFilters.h"
#include "views/MemberListFormat.h"

#include "engine/catalogue/SortKey.h"
#include "framework/ToolTipCtrl.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CZipDoc;
struct ArchiveMember;

class CZipView : public CCommonView
{
    DECLARE_DYNCREATE(CZipView)
public:
    CZipView();
    ~CZipView() override;

    CZipDoc* GetDocument() const;

    // Its own operations.
    void SetArchiveDropTarget();
    uint8_t GetMemberFlags(int member) const;

    // The list.
    void FillList();
    void Resort();
    void LayoutList();
    int FixColumnWidths();
    void PublishColumnWidths();
    void MeasureColumns();
    void RemoveItem(int member);
    void AddItem(int member);
    // The filters to or from six consecutive integers of a window record.
    void SaveViewState(int32_t state[MF_COUNT]) const;
    void RestoreViewState(const int32_t state[MF_COUNT]);
    // A filter command (33000 to 33006) as the menu gives it.
    void ApplyFilter(unsigned command);

    // Row drawing.
    static constexpr int GetIconWidth() { return 64; }
    COLORREF GetItemTextColor(int member) const;
    const char* GetEmptyText() const;
    // The tool tip over a client point: the member's source file, or empty.
    std::string ToolTipAt(CPoint point) const;

    // The protocol.
    int GetSelectedCount() override;
    void MarkSelectionForDelete() override;
    DisplayNode* HitTestNode(CPoint point) override;
    void SetAsDragSource() override;
    int SetAsDropTarget(DisplayNode* node, int x, int y) override;
    void EvaluateDropAt(DisplayNode* node, int x, int y) override;
    void ResetDropEffect() override;
    DisplayNode* HitDragLabel(int x, int y) override;
    DisplayNode* HitLabel(int x, int y) override;
    DisplayNode* HitSelectArea(int x, int y) override;
    DisplayNode* HitToggleArea(int x, int y) override;
    void GetHighlightRect(RECT* out, const RECT& nodeRect) override;
    HGLOBAL RenderTransferData(int kind) override;
    BOOL OnLeftPressItem(DisplayNode* node, int x, int y, UINT& flags) override;
    int GetPressMode() override;
    void SetFocusKey(int key) override;
    int SelectFocusItem() override;
    int CollectSelection(int stage) override;
    BOOL CanSendToRecycleBin() override;
    void ShowContextMenu(int screenX, int screenY, int reserved) override;
    void OpenSelection(int key) override;
    void OpenAtPoint(int x, int y) override;
    void OpenItem(int key) override;
    void GetItemName(char* buffer, int key) override;
    int StepItem(int how, int startKey, int repeat) override;
    void SetActionArchive() override;
    int NextSelectedArchive(int& cursor) override;
    void SelectMembersForAction() override;
    BOOL OnDropTargetEnter(CPoint point) override;
    BOOL OnDropTargetMove(CPoint point, BOOL draw) override;
    BOOL OnDropTargetLeave() override;
    void MarkRange(int fromKey, int toKey, int mark) override;
    int IndexOfKey(int key) override;
    int KeyAtIndex(int index, int nearKey) override;
    BOOL IsKeySelected(int key) override;
    void ClearMarks(int firstKey, int flag) override;

    // The framework's.
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnDraw(CDC* dc) override;

    // The rows, the document's tables as last read, and the view's columns,
    // filters and sort keys.
    CDisplayRecordBlock m_rows;
    ArchiveMember* m_pMembers = nullptr;
    char* m_pMemberNames = nullptr;
    MemberColumns m_columns;
    int m_nRowWidth = 0;
    MemberFilters m_filters = kAllMembersShown;
    SortKeyList m_sortKeys;
    // The record of each laid-out row, and of each member (-1 none).
    std::vector<int> m_rowRecords;
    std::vector<int> m_memberRecords;
    // The red frame of a drag over the view is drawn.
    bool m_bDragFrame = false;
    // Members the last MarkSelectionForDelete marked.
    int m_nMarkedForDelete = 0;
    // The archive action the last command ran (an open's copies by it).
    int m_nLastAction = -1;

protected:
    DECLARE_MESSAGE_MAP()

    BOOL OnEraseBkgnd(CDC* dc);
    void OnMouseMoveTip(UINT flags, CPoint point);
    int OnCreate(LPCREATESTRUCTA cs);

    // Commands.
    void OnOpenMember();
    void OnOpenCopy();
    void OnRestore();
    void OnRestoreCopy();
    void OnDeleteFromZip();
    void OnDeleteKey();
    void OnAddCreate();
    void OnExtractGuideStep();
    void OnKeenpackGuide();
    void OnNewArchive();
    void OnHelp();
    void OnFilter(UINT command);
    void OnNothing();

private:
    // The document's tables into the view.
    void BindTables();
    // The display nodes of the rows on screen, as a paint places them.
    void PlaceNodes();
    void UpdateScrollRanges();
    // The member sort with the archive's order among equal rows.
    void SortRows();
    // The row's rectangle: icons and name.
    RECT RowRect(int record, int top) const;
    int RecordOfKey(int key) const;
    // A row: the status icon, the file icon and the encryption mark (each
    // advancing x), the name, then the detail columns from x.
    void DrawRow(CDC& dc, int record, int top);
    void DrawItemIcon(CDC& dc, int member, int& x, int y);
    void DrawItemMark(CDC& dc, int member, int& x, int y);
    void DrawDetailColumns(CDC& dc, int member, int x, int top);
    void DrawDragFrame(bool red);
    // Runs an archive action through the services; then the restored folders.
    void RunAction(int action);
    void ShowRestoredFolders();
    // The copies of a drag: planned in a new folder (the marked members'
    // paths), then extracted there once the button is up.
    std::vector<std::string> PlanDragCopies();
    void ExtractDragCopies();
    HGLOBAL BuildTransferBlock(int kind, const std::vector<std::string>& paths);
    bool HasKeenpackData() const;

    CToolTipCtrl m_toolTip;
    std::string m_tipText;
    // The copies of the current drag, extracted once after the button was let go.
    std::vector<std::string> m_dragCopies;
    std::vector<int> m_dragMembers;
};
