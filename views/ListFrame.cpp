/*
 * Builds and runs a frame with a tree on the left and, on the right, a files pane above a header
 * bar. OnCreateClient drives the construction and calls the virtual operations that a subclass
 * supplies, then records the two views that the later lookups and commands rely on. Column widths
 * arrive by message and go into an array shared by the list frames, from which the header bar is
 * sized. Commands and their enabling go through the list document found from those views.
 */
#include "views/ListFrame.h"

#include "app/base/FrameStateRecord.h"
#include "app/base/ProgramMessages.h"
#include "app/controls/SplitFrameCommands.h"
#include "app/controls/SplitLayout.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ListDoc.h"
#include "framework/CmdUI.h"
#include "framework/CreateContext.h"
#include "framework/FrameworkMessages.h"
#include "framework/View.h"
#include "views/FilePane.h"
#include "views/ListView.h"
#include "views/ListFrameRules.h"
#include "views/TreeView.h"
#include "views/ZLFloatView.h"

IMPLEMENT_DYNAMIC(CListFrame, CSplitterFrame)

BEGIN_MESSAGE_MAP(CListFrame, CSplitterFrame)
ON_MESSAGE(WM_COLUMNWIDTHS, OnColumnWidths)
ON_COMMAND(ID_SEARCH_SUBFOLDERS, OnSearchSubfolders)
ON_COMMAND(ID_LIST_CLEAR, OnClearList)
ON_UPDATE_COMMAND_UI(ID_SEARCH_SUBFOLDERS, OnUpdateListCommand)
ON_UPDATE_COMMAND_UI(ID_LIST_CLEAR, OnUpdateListCommand)
ON_UPDATE_COMMAND_UI(ID_TREE_PANE, OnUpdateListTreePane)
ON_UPDATE_COMMAND_UI(ID_FILES_PANE, OnUpdateListFilesPane)
ON_UPDATE_COMMAND_UI(ID_SPLIT_PANE, OnUpdateListSplitPane)
END_MESSAGE_MAP()

CListFrame::CListFrame()
{
    // Set before the window exists, because OnCreateClient computes the tree's width from this
    // mode when no layout is being restored.
    m_nViewMode = splitFilesOnly;
}

BOOL CListFrame::CreateFilesPane(CCreateContext*)
{
    // FALSE makes OnCreateClient fail, so a frame that is to open must override this,
    // CreateTreePane and CreateBars.
    return FALSE;
}

BOOL CListFrame::CreateTreePane(CCreateContext*, int, int)
{
    return FALSE;
}

BOOL CListFrame::CreateBars()
{
    return FALSE;
}

void CListFrame::ActivateDefaultView() {}

UINT CListFrame::GetHeaderBitmapId()
{
    return 0;
}

// Each step needs the one before: the outer splitter holds the tree and the inner splitter, which
// in turn holds the files pane and the header bar. The first failure returns FALSE and skips the
// rest.
BOOL CListFrame::OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context)
{
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    SIZE tree{};
    if (g_bRestoringEnvironment == 1) {
        TakeRestoredLayout(g_FrameState);
        tree = RestoredTreePane(g_FrameState);
    } else {
        CRect client;
        GetClientRect(&client);
        // WM_CREATE comes before the first WM_SIZE: the client may still be empty.
        if (client.IsRectEmpty() && cs != nullptr)
            client = CRect(0, 0, cs->cx, cs->cy);
        tree = SIZE{TreeColumnWidth(m_nViewMode, client.Width(), m_fSplitRatio), client.Height()};
    }
    if (!CreateTreePane(context, tree.cx, tree.cy))
        return FALSE;
    // The inner splitter takes the child id of the outer one's right cell, which makes it that
    // cell's pane.
    if (!m_wndSplitTool.CreateStatic(&m_wndSplitter, 2, 1, WS_CHILD | WS_VISIBLE | WS_BORDER,
                                     static_cast<UINT>(m_wndSplitter.IdFromRowCol(0, 1))))
        return FALSE;
    if (!CreateFilesPane(context) || !CreateHeaderBar())
        return FALSE;
    m_wndSplitter.SetColumnInfo(0, tree.cx, 0);
    // Both pointers are set before CreateBars and ActivateDefaultView, so overrides can use them.
    // A pane that is not a CView leaves its pointer null.
    m_pTreeView = dynamic_cast<CView*>(m_wndSplitter.GetPane(0, 0));
    m_pFilesView = dynamic_cast<CView*>(m_wndSplitTool.GetPane(0, 0));
    if (!CreateBars())
        return FALSE;
    ActivateDefaultView();
    return TRUE;
}

// The bar is the lower pane of the inner splitter, which must already exist. Its starting widths
// come from the shared array, so a new frame opens with the widths last reported to a list frame.
BOOL CListFrame::CreateHeaderBar()
{
    if (!m_wndSplitTool.CreateBarPane(1, 0, &m_wndHeaderBar) || !m_wndHeaderBar.LoadBitmap(GetHeaderBitmapId()) ||
        !m_wndHeaderBar.SetButtons(kListHeaderButtons.data(), kHeaderPaneCount) ||
        !m_wndHeaderBar.SetPaneSizes(kHeaderPaneCount, g_listHeaderPanes.data()))
        return FALSE;
    m_wndHeaderBar.SetSizes(SIZE{40, 20}, SIZE{27, 10});
    m_wndHeaderBar.SetOwner(this);
    return TRUE;
}

// The tree's document is tried first, then the files view's, and last the active document. The
// result can be null, which FilterEmpty and OnClearList check for.
CComputerDoc* CListFrame::GetListDoc()
{
    // The tree always shows the list; the files view may show the catalogue
    // when a plain folder is listed.
    for (CView* view : {m_pTreeView, m_pFilesView})
        if (view != nullptr)
            if (auto* doc = dynamic_cast<CListDoc*>(view->GetDocument()))
                return doc;
    return dynamic_cast<CComputerDoc*>(GetActiveDocument());
}

CSplitterFrame::FilesViewChoice CListFrame::ChooseFilesView(int folder)
{
    // Must precede the flags test below, which uses the folder as an index into the catalogue's
    // array.
    if (!IsCatalogueFolder(g_pComputerDoc, folder))
        return CSplitterFrame::ChooseFilesView(folder);
    if (g_pComputerDoc->m_pFolders[folder].flags & FN_FAVORITES)
        return {RUNTIME_CLASS(CZLFloatView), GetListDoc()};
    return {RUNTIME_CLASS(CFilePane), g_pComputerDoc};
}

int CListFrame::ReportedWidthCount()
{
    // A file pane has no folder column; its five widths leave the sixth pane as it was.
    if (m_pFilesView == nullptr || m_pFilesView->IsKindOf(RUNTIME_CLASS(CListView)))
        return kHeaderPaneCount;
    return m_pFilesView->IsKindOf(RUNTIME_CLASS(CFilePane)) ? 5 : kHeaderPaneCount;
}

// A missing document counts as an empty filter.
bool CListFrame::FilterEmpty()
{
    CComputerDoc* doc = GetListDoc();
    return doc == nullptr || doc->IsFilterTextEmpty();
}

// A count of 5 is used as it stands; 0, 6 or more falls back to ReportedWidthCount, which gives 5
// for a file pane and otherwise 6. lParam is the address of that many ints.
LRESULT CListFrame::OnColumnWidths(WPARAM count, LPARAM lParam)
{
    // A sender that gives its count is believed up to six; one that does
    // not gets what its kind of view sends.
    const int given = count != 0 && count < kHeaderPaneCount ? static_cast<int>(count) : ReportedWidthCount();
    TakeReportedWidths(g_listHeaderPanes, reinterpret_cast<const int*>(lParam), given, kHeaderPaneHeight);
    // Widths reported before the bar has a window are still kept in the array, and CreateHeaderBar
    // applies them.
    if (m_wndHeaderBar.m_hWnd != nullptr)
        m_wndHeaderBar.SetPaneSizes(kHeaderPaneCount, g_listHeaderPanes.data());
    return 1;
}

void CListFrame::OnSearchSubfolders()
{
    if (auto* tree = dynamic_cast<CTreeView*>(m_pTreeView))
        tree->OnMarkRelease();
}

// The two steps are independent: without a header window the list is still cleared, and without a
// document the bar still scrolls back.
void CListFrame::OnClearList()
{
    if (m_wndHeaderBar.m_hWnd != nullptr)
        m_wndHeaderBar.ResetScroll();
    if (CComputerDoc* doc = GetListDoc())
        doc->ResetArrays();
}

void CListFrame::OnUpdateListCommand(CCmdUI* ui)
{
    ui->Enable(ListCommandEnabled(FilterEmpty()));
}

// This and the next two handlers differ only in the mode passed last, the one their own command
// stands for; the rule compares it with the frame's current mode.
void CListFrame::OnUpdateListTreePane(CCmdUI* ui)
{
    ui->Enable(ListPaneCommandEnabled(FilterEmpty(), m_nViewMode, splitTreeOnly));
}

void CListFrame::OnUpdateListFilesPane(CCmdUI* ui)
{
    ui->Enable(ListPaneCommandEnabled(FilterEmpty(), m_nViewMode, splitFilesOnly));
}

void CListFrame::OnUpdateListSplitPane(CCmdUI* ui)
{
    ui->Enable(ListPaneCommandEnabled(FilterEmpty(), m_nViewMode, splitBoth));
}
