/*
 * Runs a frame whose tree and files panes share its width, and passes commands and view messages
 * to the pane, bar or hook that handles them. CreateSplitClient sets the two pane pointers once
 * the panes exist; until then they are null, and the handlers test for that. Folder requests meet
 * in ShowFolder, which swaps the files view if its class differs and then sends it WM_LISTFOLDER.
 * Mode commands and resizes meet in SetTreeColumnWidth, which works out the column from
 * m_nViewMode and m_fSplitRatio.
 */
#include "app/controls/SplitterFrame.h"

#include "app/base/AppServices.h"
#include "app/base/FrameStateRecord.h"
#include "app/base/ProgramMessages.h"
#include "app/controls/SplitFrameCommands.h"
#include "app/controls/SplitFrameHooks.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "framework/CmdUI.h"
#include "framework/CreateContext.h"
#include "framework/FrameworkMessages.h"
#include "framework/View.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CSplitterFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CSplitterFrame, CMDIChildWnd)
ON_WM_CREATE()
ON_WM_WINDOWPOSCHANGING()
ON_MESSAGE(WM_OPENITEM, OnOpenItem)
ON_MESSAGE(WM_HEADERSCROLL, OnHeaderScroll)
ON_MESSAGE(WM_HEADERRESET, OnHeaderReset)
ON_MESSAGE(WM_ACTIVATEVIEWFRAME, OnActivateViewFrame)
ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
ON_COMMAND(ID_HOW_TO, OnHelpContents)
ON_COMMAND(ID_OVERVIEW, OnHelpContents)
ON_UPDATE_COMMAND_UI(ID_HOW_TO, OnUpdateEnabled)
ON_UPDATE_COMMAND_UI(ID_OVERVIEW, OnUpdateEnabled)
ON_COMMAND(ID_TREE_PANE, OnTreePane)
ON_COMMAND(ID_FILES_PANE, OnFilesPane)
ON_COMMAND(ID_SPLIT_PANE, OnSplitPane)
ON_UPDATE_COMMAND_UI(ID_TREE_PANE, OnUpdateTreePane)
ON_UPDATE_COMMAND_UI(ID_FILES_PANE, OnUpdateFilesPane)
ON_UPDATE_COMMAND_UI(ID_SPLIT_PANE, OnUpdateSplitPane)
ON_COMMAND(ID_GOTO_PARENT, OnGotoParent)
ON_UPDATE_COMMAND_UI(ID_GOTO_PARENT, OnUpdateGotoParent)
ON_COMMAND(ID_CREATE_FOLDER, OnCreateFolder)
ON_UPDATE_COMMAND_UI(ID_CREATE_FOLDER, OnUpdateCreateFolder)
// Type, Name, Date, Time and Size lie together; Folder stands apart.
ON_COMMAND_RANGE(ID_SORT_BY_TYPE, ID_SORT_BY_SIZE, OnSortBy)
ON_COMMAND(ID_SORT_BY_FOLDER, OnSortByFolder)
ON_COMMAND(ID_CLOSE_FRAME, OnCloseFrame)
ON_UPDATE_COMMAND_UI(ID_CLOSE_FRAME, OnUpdateEnabled)
ON_COMMAND(ID_TOOLBAR_ITEM, OnToolbar)
ON_COMMAND(ID_MENU_VIEW, OnViewZipList)
ON_COMMAND(ID_MENU_CANCEL, OnCancelMenu)
END_MESSAGE_MAP()

CSplitterFrame::CSplitterFrame() = default;

CSplitterFrame::FilesViewChoice CSplitterFrame::ChooseFilesView(int)
{
    // Answering with the present view's own class makes the comparison in ShowFolder equal, so
    // nothing is replaced. With no view the class stays null, which skips the replacement too.
    FilesViewChoice keep;
    if (m_pFilesView != nullptr) {
        keep.viewClass = m_pFilesView->GetRuntimeClass();
        keep.document = m_pFilesView->GetDocument();
    }
    return keep;
}

int CSplitterFrame::OnCreate(LPCREATESTRUCTA cs)
{
    if (CMDIChildWnd::OnCreate(cs) == -1)
        return -1;
    if (g_bRestoringEnvironment == 1) {
        const FrameStateRecord::Placement& saved = g_FrameState.placement;
        WINDOWPLACEMENT placement{};
        // SetWindowPlacement fails unless length holds the structure's size.
        placement.length = sizeof placement;
        placement.flags = static_cast<UINT>(saved.flags);
        // Shown later, by whoever re-creates the window.
        placement.showCmd = SW_HIDE;
        placement.ptMinPosition = POINT{saved.minX, saved.minY};
        placement.ptMaxPosition = POINT{saved.maxX, saved.maxY};
        placement.rcNormalPosition = RECT{saved.normal.left, saved.normal.top, saved.normal.right, saved.normal.bottom};
        ::SetWindowPlacement(m_hWnd, &placement);
    }
    return 0;
}

BOOL CSplitterFrame::CreateSplitClient(CCreateContext* context, const CRuntimeClass* filesViewClass,
                                       CDocument* filesDoc, int treeWidth, int height)
{
    if (context == nullptr || context->m_pNewViewClass == nullptr || filesViewClass == nullptr)
        return FALSE;
    // The order matters: the outer splitter is the parent of both the tree and the inner splitter,
    // so it comes first. The inner one takes the id of pane (0, 1), which makes it the outer
    // splitter's right column.
    if (!m_wndSplitter.CreateStatic(this, 1, 2) ||
        !m_wndSplitter.CreateView(0, 0, context->m_pNewViewClass, CSize(treeWidth, height), context) ||
        !m_wndSplitTool.CreateStatic(&m_wndSplitter, 2, 1, WS_CHILD | WS_VISIBLE | WS_BORDER,
                                     static_cast<UINT>(m_wndSplitter.IdFromRowCol(0, 1))))
        return FALSE;
    // Working on a copy gives the files view its own class and document while the caller's context
    // keeps those of the tree.
    CCreateContext filesContext = *context;
    filesContext.m_pNewViewClass = filesViewClass;
    filesContext.m_pCurrentDoc = filesDoc;
    // The 1 matches the gap CSplitTool sets between its panes, so a height of 300 gives this row
    // 276 pixels.
    if (!m_wndSplitTool.CreateView(0, 0, filesViewClass, CSize(0, FilesRowHeight(height, 1)), &filesContext) ||
        !m_wndSplitTool.CreateBarPane(1, 0, &m_wndHeaderBar))
        return FALSE;
    m_wndSplitter.SetColumnInfo(0, treeWidth, 0);
    m_pTreeView = dynamic_cast<CView*>(m_wndSplitter.GetPane(0, 0));
    m_pFilesView = dynamic_cast<CView*>(m_wndSplitTool.GetPane(0, 0));
    return TRUE;
}

int CSplitterFrame::ClientWidth() const
{
    CRect client;
    GetClientRect(&client);
    return client.Width();
}

void CSplitterFrame::SetTreeColumnWidth(int frameWidth)
{
    // Size messages can arrive before the client is made. Mode and ratio are kept, so a later call
    // still applies them.
    if (m_wndSplitter.m_hWnd == nullptr)
        return;
    // The last 0 is the minimum width, which lets files-only mode close the column completely.
    m_wndSplitter.SetColumnInfo(0, TreeColumnWidth(m_nViewMode, frameWidth, m_fSplitRatio), 0);
    m_wndSplitter.RecalcLayout();
}

void CSplitterFrame::TakeRestoredLayout(const FrameStateRecord& record)
{
    // Only stores the values; the column moves at the next SetTreeColumnWidth. Bits 0x3F000000
    // read as 0.5 and are kept, a stored 1.5 becomes 0.4, and a mode of 7 becomes files only.
    m_fSplitRatio = RestoredSplitRatio(SplitRatioFromBits(record.splitterState));
    m_nViewMode = RestoredViewMode(record.layoutState);
}

void CSplitterFrame::OnWindowPosChanging(WINDOWPOS* pos)
{
    CMDIChildWnd::OnWindowPosChanging(pos);
    // With SWP_NOSIZE Windows ignores cx, so it need not hold a usable width.
    if (pos->flags & SWP_NOSIZE)
        return;
    // The width the client will have: the new window width less the frame's edges.
    CRect window;
    GetWindowRect(&window);
    // Window and client both still have their old size here, so the difference is the edges alone.
    // An old window of 808 with a client of 800 gives 8; a new cx of 1008 then means a client of
    // 1000, and a ratio of 0.4 a column of 400.
    const int edges = window.Width() - ClientWidth();
    SetTreeColumnWidth(pos->cx - edges);
}

void CSplitterFrame::OnUpdateFrameTitle(BOOL)
{
    // The caption stays the one the frame was created with.
}

int CSplitterFrame::GetFilesViewFolder()
{
    if (m_pFilesView == nullptr)
        return -1;
    const SplitFrameHooks& hooks = GetSplitFrameHooks();
    // Without the hook the answer is the last folder ShowFolder sent to the view, or -1 before the
    // first.
    return hooks.filesViewFolder ? hooks.filesViewFolder(m_pFilesView) : m_nShownFolder;
}

BOOL CSplitterFrame::ReplaceFilesView(const FilesViewChoice& choice)
{
    // The size has to be taken before the old view is deleted, as the new one is created with it.
    CRect old;
    if (m_pFilesView != nullptr)
        m_pFilesView->GetClientRect(&old);
    // Without the null test, having neither an active view nor a files view would count as a
    // match.
    const bool wasActive = GetActiveView() == m_pFilesView && m_pFilesView != nullptr;
    m_wndSplitTool.DeleteView(0, 0);
    // Cleared at once, so that a failed CreateView below leaves null here and not a pointer to the
    // deleted view.
    m_pFilesView = nullptr;
    CCreateContext context;
    context.m_pNewViewClass = choice.viewClass;
    context.m_pCurrentDoc = choice.document;
    context.m_pCurrentFrame = this;
    if (!m_wndSplitTool.CreateView(0, 0, choice.viewClass, old.Size(), &context))
        return FALSE;
    m_pFilesView = dynamic_cast<CView*>(m_wndSplitTool.GetPane(0, 0));
    // The view gets its initial update before it is made active or asked to list a folder.
    m_pFilesView->SendMessage(WM_INITIALUPDATE);
    // Commands kept reaching the files view before; so they do now.
    if (wasActive)
        SetActiveView(m_pFilesView);
    m_wndSplitTool.RecalcLayout();
    return TRUE;
}

void CSplitterFrame::ShowFolder(int folder)
{
    if (!IsCatalogueFolder(g_pComputerDoc, folder))
        return;
    const FilesViewChoice wanted = ChooseFilesView(folder);
    if (wanted.viewClass != nullptr &&
        (m_pFilesView == nullptr || m_pFilesView->GetRuntimeClass() != wanted.viewClass))
        if (!ReplaceFilesView(wanted))
            return;
    // There is still no view when ChooseFilesView named no class, as its default does if none
    // exists.
    if (m_pFilesView == nullptr)
        return;
    // Recorded only once a view is there to list the folder; after a failed replacement the
    // previous value stays.
    m_nShownFolder = folder;
    m_pFilesView->SendMessage(WM_LISTFOLDER, 0, folder);
}

LRESULT CSplitterFrame::OnOpenItem(WPARAM wParam, LPARAM lParam)
{
    // wParam 1 carries a file record, which is no folder to show.
    if (wParam == 0)
        ShowFolder(static_cast<int>(lParam));
    return 0;
}

LRESULT CSplitterFrame::OnHeaderScroll(WPARAM, LPARAM lParam)
{
    // CreateSplitClient makes the files view before the bar, so a view that reports scrolling
    // while it is being created finds no bar window yet.
    if (m_wndHeaderBar.m_hWnd != nullptr)
        m_wndHeaderBar.ScrollBy(static_cast<int>(lParam));
    return 0;
}

LRESULT CSplitterFrame::OnHeaderReset(WPARAM, LPARAM)
{
    if (m_wndHeaderBar.m_hWnd != nullptr)
        m_wndHeaderBar.ResetScroll();
    return 0;
}

LRESULT CSplitterFrame::OnActivateViewFrame(WPARAM, LPARAM)
{
    MDIActivate();
    return 0;
}

LRESULT CSplitterFrame::OnCommandHelp(WPARAM, LPARAM)
{
    OnHelpContents();
    // A nonzero result marks the help request as handled, so the framework looks no further.
    return TRUE;
}

void CSplitterFrame::OnHelpContents()
{
    AppServices::ShowHelp("Contents");
}

void CSplitterFrame::OnUpdateEnabled(CCmdUI* ui)
{
    ui->Enable(TRUE);
}

void CSplitterFrame::OnTreePane()
{
    m_nViewMode = splitTreeOnly;
    // The tree now takes the full width, so it also becomes the active view; otherwise commands
    // would still be routed to a files view that is out of sight.
    SetTreeColumnWidth(ClientWidth());
    if (m_pTreeView != nullptr)
        SetActiveView(m_pTreeView);
}

void CSplitterFrame::OnFilesPane()
{
    m_nViewMode = splitFilesOnly;
    SetTreeColumnWidth(ClientWidth());
    if (m_pFilesView != nullptr)
        SetActiveView(m_pFilesView);
}

void CSplitterFrame::OnSplitPane()
{
    if (m_nViewMode == splitBoth)
        return;
    // Both panes share the width in this mode, so the active view stays as it is.
    m_nViewMode = splitBoth;
    SetTreeColumnWidth(ClientWidth());
}

void CSplitterFrame::OnUpdateTreePane(CCmdUI* ui)
{
    ui->Enable(m_nViewMode != splitTreeOnly);
}

void CSplitterFrame::OnUpdateFilesPane(CCmdUI* ui)
{
    ui->Enable(m_nViewMode != splitFilesOnly);
}

void CSplitterFrame::OnUpdateSplitPane(CCmdUI* ui)
{
    ui->Enable(m_nViewMode != splitBoth);
}

void CSplitterFrame::OnGotoParent()
{
    // A folder of -1 fails the catalogue test in ParentFolderToShow and comes back as -1, so it
    // needs no check of its own here.
    const int parent = ParentFolderToShow(g_pComputerDoc, GetFilesViewFolder());
    if (parent != -1)
        ShowFolder(parent);
}

void CSplitterFrame::OnUpdateGotoParent(CCmdUI* ui)
{
    ui->Enable(m_pFilesView != nullptr && ParentFolderToShow(g_pComputerDoc, GetFilesViewFolder()) != -1);
}

void CSplitterFrame::OnCreateFolder()
{
    const int folder = GetFilesViewFolder();
    const SplitFrameHooks& hooks = GetSplitFrameHooks();
    // IsCatalogueFolder also turns away a null document, and without the dialog hook there is no
    // way to get a name.
    if (!IsCatalogueFolder(g_pComputerDoc, folder) || !hooks.askFolderName)
        return;
    CString name;
    if (!hooks.askFolderName(this, g_pComputerDoc, folder, name))
        return;
    int created = folder;
    // A nonzero result leaves the view as it was, and nothing is reported here.
    if (g_pComputerDoc->CreateSubfolder(name, created) == 0 && hooks.resort && m_pFilesView != nullptr)
        hooks.resort(m_pFilesView);
}

void CSplitterFrame::OnUpdateCreateFolder(CCmdUI* ui)
{
    const int folder = GetFilesViewFolder();
    // The order of the tests matters: the flags are read only after the index is known to name a
    // live folder. A folder with either flag disables the command.
    ui->Enable(m_pFilesView != nullptr && IsCatalogueFolder(g_pComputerDoc, folder) &&
               (g_pComputerDoc->m_pFolders[folder].flags & (FN_ROOT | FN_FAVORITES)) == 0);
}

void CSplitterFrame::OnSortBy(UINT id)
{
    // The message map sends a whole range of ids here; one without a row in the sort table gives
    // key 0 and is ignored.
    const int key = SortKeyForCommand(id);
    const SplitFrameHooks& hooks = GetSplitFrameHooks();
    if (key != 0 && m_pFilesView != nullptr && hooks.sortBy)
        hooks.sortBy(m_pFilesView, key);
}

void CSplitterFrame::OnSortByFolder()
{
    OnSortBy(ID_SORT_BY_FOLDER);
}

void CSplitterFrame::OnCloseFrame()
{
    // Destroys the window directly: no WM_CLOSE is sent, so no close handler gets a say.
    DestroyWindow();
}

void CSplitterFrame::OnToolbar()
{
    if (m_wndTreeTool.m_hWnd == nullptr)
        return;
    ShowControlBar(&m_wndTreeTool, !m_wndTreeTool.IsWindowVisible(), FALSE);
    RecalcLayout();
}

void CSplitterFrame::OnViewZipList()
{
    // Sent rather than posted, so the main window has dealt with the command by the time this
    // returns.
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, ID_VIEW_ZIP_LIST);
}
