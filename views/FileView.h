// CFileView: the self-drawn list of the subfolders and files of one folder
// of the catalogue. It fills in the common view base's protocol for
// catalogue items and adds its own (below, in slot order), on which the
// file pane, the zip-file lists and the archive member list build. The rows
// are display records in a block of the view's own, addressed by index; the
// base's keys are those record indices.
//
// FileView.cpp          construction, the record list, hints, selection, drag and drop
// FileViewPaint.cpp     measuring, scroll ranges, placing rows, painting
// FileViewCommands.cpp  the context menu, opening, rename, new folder, Keenpack
#pragma once

#include "engine/catalogue/SortKey.h"
#include "views/CommonView.h"
#include "views/DisplayRecordBlock.h"
#include "views/FileSelection.h"

class CZipDoc;

class CFileView : public CCommonView
{
    DECLARE_DYNCREATE(CFileView)
public:
    CFileView();
    ~CFileView() override;

    // The protocol this view adds, in slot order.
    virtual void FreeList();
    virtual int GetLeadColumnWidth();
    virtual std::uint64_t GetItemSize(int record);
    virtual void SaveViewState();
    virtual void RestoreViewState();
    virtual int GetIconWidth();
    virtual void DrawItemMark(int record);
    virtual void DrawItemIcon(int record);
    virtual COLORREF GetItemTextColor(int record);
    virtual void AppendOpenItem(CMenu& menu, int sourceType);
    virtual void AppendEditItems(CMenu& menu, int sourceType);
    virtual void GetItemShortPath(CString& path, int record);
    virtual void GetItemPath(CString& path, int record);
    virtual const char* GetEmptyText();
    virtual BOOL IsListEmpty();
    virtual int GetIconOffset(int record);
    virtual const char* GetItemNamePtr(int record);
    virtual const char* GetItemExtensionPtr(int record);
    virtual int GetMarkOffset(int record);
    virtual std::uint8_t GetItemAttributes(int record);
    virtual void DrawDetailColumns(int record);
    virtual void ShowFolderCaption();
    virtual void LayoutList();
    virtual void FixColumnWidths();
    virtual void PublishColumnWidths();
    virtual void Resort();
    virtual void SortBy(int key);
    virtual void FillList(int folder);
    virtual void RemoveItem(int key, int kind);
    virtual void AddItem(int folder, int key, int kind);
    virtual void ShowFolder(int folder);

    // The common view's protocol.
    int GetSelectedCount() override;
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
    BOOL OnLeftRelease(UINT flags, int x, int y) override;
    BOOL OnLeftPressItem(DisplayNode* node, int x, int y, UINT& flags) override;
    int GetPressMode() override;
    void OnTabKey() override;
    int SelectFocusItem() override;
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
    void MarkRange(int fromKey, int toKey, int mark) override;
    int IndexOfKey(int key) override;
    int KeyAtIndex(int index, int nearKey) override;
    BOOL IsKeySelected(int key) override;
    void ClearMarks(int firstKey, int flag) override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnDraw(CDC* dc) override;

    // The first three sort keys, to or from three consecutive integers.
    void GetSortOrder(int32_t order[3]) const;
    void SetSortOrder(const int32_t order[3]);

    // The window that gets the open and caption requests: the owner set by
    // SetOwner, else the window's owner, else the parent; nullptr when there
    // is none.
    CWnd* RequestWindow();

    // Record list.
    int AddListRecord(int key, int behind, int kind);
    int RemoveListRecord(int record);
    void ResetList();

    // Measuring and scroll ranges.
    void MeasureColumns();
    void UpdateScrollRanges();
    void PlaceRows();

    CDisplayRecordBlock m_records;
    int m_nCurrentFolder = -1;
    SortKeyList m_sortKeys{};
    int m_nLeadWidth = 0;
    int m_nNameWidth = 0;
    int m_nSizeWidth = 0;
    int m_nDateWidth = 0;
    int m_nTimeWidth = 0;
    int m_nTotalWidth = 0;
    int m_nIconOffset = 0;
    int m_nRowCount = 0;
    int m_nStepPosition = -1;   // StepItem's walk
    // While painting: the drawing position and the device context.
    int m_nDrawX = 0;
    int m_nDrawY = 0;
    CDC* m_pDrawDC = nullptr;
    bool m_bActiveView = false;
    // The lists of zip files offer no "New" popup in their menu.
    bool m_bListView = false;

protected:
    DECLARE_MESSAGE_MAP()

    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    LRESULT OnListFolder(WPARAM, LPARAM folder);
    void OnOpenCommand();
    void OnRename();
    void OnNewFolder();
    void OnNewSubFolder();
    void OnNewZip();
    void OnKeenpackUpdate();
    void OnKeenpackRefresh();
    void OnKeenpackRebuild();
    void OnKeenpackProperties();
    void OnUpdateRefreshImage(CCmdUI* cmdUI);
    void OnUpdateRename(CCmdUI* cmdUI);
    void OnUpdateNewFolder(CCmdUI* cmdUI);

private:
    void BindCatalogue();
    void CountChange(const DisplayRecord& record, int delta);
    void PublishSelectionText();
    void OpenRecords(const std::vector<int>& records);
    void RunKeenpackZips(int jobKind);
    // A record's catalogue folder, file record and kind.
    const FolderNode* RecordFolder(int record) const;
    const FileRecord* RecordFile(int record) const;
    FileSelectionStats m_selection;
};
