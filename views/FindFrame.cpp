/*
 * Joins the criteria edit, the folder tree and the result list of one list document. Text typed in
 * the edit reaches OnCriteriaUpdate through the tool bar and drops the current filter; a commit
 * empties the list and, when no filter is set, makes the text the new one. Two flags guard this
 * cycle: m_bEditGuard while the frame itself writes to the edit, and m_bClosing once the window is
 * being destroyed. Requests from the result list arrive through a subclass on the inner splitter.
 */
#include "views/FindFrame.h"

#include "app/base/ProgramMessages.h"
#include "engine/archive/ArchiveMessages.h"
#include "app/controls/SplitFrameCommands.h"
#include "app/controls/SplitLayout.h"
#include "engine/catalogue/ListDoc.h"
#include "framework/BarStyles.h"
#include "framework/CmdUI.h"
#include "framework/CreateContext.h"
#include "framework/View.h"
#include "framework/WinApp.h"
#include "views/FindRules.h"
#include "views/FindTree.h"
#include "views/FindView.h"
#include "views/TreeView.h"

#include <commctrl.h>

#include <vector>

namespace
{
constexpr UINT kToolBarId = 0xE800;
// The edit's place (item 0) and a gap, then the search and pane buttons;
// the separator before Close keeps it at the right end.
constexpr UINT kToolItems[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEARCH_COMPUTER, ID_LIST_CLEAR, ID_SEPARATOR,
                               ID_FILES_PANE, ID_SPLIT_PANE, ID_TREE_PANE, ID_SEPARATOR, ID_CLOSE_FRAME};
constexpr int kEditWidth = 100;
constexpr int kGapWidth = 12;
constexpr int kEditTop = 4;
constexpr int kEditBottom = 29;
constexpr UINT_PTR kListRequestsSubclass = 1;

// The result list sends its requests to its parent, the inner splitter,
// which has no use for them: a zip file's open request and the caption go
// on to the frame.
LRESULT CALLBACK ForwardListRequests(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR data)
{
    // Just the zip form of the open request, wParam 1, is passed up; other open requests stay with
    // the splitter.
    if ((message == WM_OPENITEM && wParam == 1) || message == WM_CAPTIONTEXT)
        return reinterpret_cast<CFindFrame*>(data)->SendMessage(message, wParam, lParam);
    // The subclass takes itself off with the window's last message, which still goes down the
    // chain below.
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(wnd, ForwardListRequests, id);
    return ::DefSubclassProc(wnd, message, wParam, lParam);
}
}

IMPLEMENT_DYNCREATE(CFindFrame, CListFrame)

BEGIN_MESSAGE_MAP(CFindFrame, CListFrame)
ON_MESSAGE(WM_COMMITCRITERIA, OnCommitCriteria)
ON_MESSAGE(WM_FILTERCHANGED, OnFilterChanged)
ON_MESSAGE(WM_NEWFINDER, OnNewFinder)
ON_MESSAGE(WM_FOCUSCRITERIA, OnFocusCriteria)
ON_MESSAGE(WM_OPENITEM, OnFinderOpenItem)
ON_MESSAGE(WM_CAPTIONTEXT, OnListCaption)
ON_EN_UPDATE(IDC_CRITERIA_EDIT, OnCriteriaUpdate)
ON_COMMAND(ID_SEARCH_COMPUTER, OnSearchComputer)
ON_COMMAND(ID_TOOLBAR_ITEM, OnFindToolbar)
ON_COMMAND(ID_CLOSE_FRAME, OnCloseFinder)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CFindFrame::CFindFrame()
{
    m_nViewMode = splitBoth;
}

CFindFrame::~CFindFrame() = default;

// The pane must be created first, as the subclass needs its window handle. The frame pointer
// travels as the reference data, so the frame has to outlive the splitter window.
BOOL CFindFrame::CreateFilesPane(CCreateContext* context)
{
    if (!m_wndSplitTool.CreateView(0, 0, RUNTIME_CLASS(CFindView), CSize(0, 0), context))
        return FALSE;
    ::SetWindowSubclass(m_wndSplitTool.m_hWnd, ForwardListRequests, kListRequestsSubclass,
                        reinterpret_cast<DWORD_PTR>(this));
    return TRUE;
}

BOOL CFindFrame::CreateTreePane(CCreateContext* context, int width, int height)
{
    return m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CFindTree), CSize(width, height), context);
}

BOOL CFindFrame::CreateBars()
{
    if (!m_wndFindTool.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM, kToolBarId) ||
        !m_wndFindTool.LoadBitmap(IDB_FIND_TOOL) ||
        !m_wndFindTool.SetButtons(kToolItems, static_cast<int>(std::size(kToolItems))))
        return FALSE;
    m_wndFindTool.SetSizes(SIZE{35, 29}, SIZE{27, 21});
    // Item 0 is a separator widened to 100 to reserve room for the edit. Its rectangle is read
    // only after the sizes and widths are set, or the edit would land in the wrong place.
    m_wndFindTool.SetButtonInfo(0, IDC_CRITERIA_EDIT, TBBS_SEPARATOR, kEditWidth);
    m_wndFindTool.SetButtonInfo(1, ID_SEPARATOR, TBBS_SEPARATOR, kGapWidth);
    RECT place{};
    m_wndFindTool.GetItemRect(0, &place);
    place.top = kEditTop;
    place.bottom = kEditBottom;
    CCriteriaEdit& edit = m_wndFindTool.m_wndEdit;
    if (!edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_LOWERCASE, place,
                     &m_wndFindTool, IDC_CRITERIA_EDIT))
        return FALSE;
    // The edit is a child of the bar, but its owner is the frame.
    edit.SetOwner(this);
    if (m_wndFindTool.m_font.CreateStockObject(SYSTEM_FONT))
        edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_wndFindTool.m_font)), FALSE);
    m_wndFindTool.SetBarStyle(m_wndFindTool.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    return TRUE;
}

void CFindFrame::ActivateDefaultView()
{
    if (m_pTreeView != nullptr)
        SetActiveView(m_pTreeView);
}

UINT CFindFrame::GetHeaderBitmapId()
{
    return IDB_FIND_HEADER;
}

std::string CFindFrame::CriteriaText() const
{
    const CCriteriaEdit& edit = m_wndFindTool.m_wndEdit;
    if (edit.m_hWnd == nullptr)
        return {};
    // One byte more than the length leaves room for the terminator, so an empty edit still gives a
    // valid buffer.
    std::vector<char> text(static_cast<size_t>(::GetWindowTextLengthA(edit.m_hWnd)) + 1);
    ::GetWindowTextA(edit.m_hWnd, text.data(), static_cast<int>(text.size()));
    return text.data();
}

void CFindFrame::ShowCriteria(const char* text, bool selectAll)
{
    CCriteriaEdit& edit = m_wndFindTool.m_wndEdit;
    if (edit.m_hWnd == nullptr)
        return;
    // Setting the text makes the edit send EN_UPDATE during the call. Without the guard,
    // OnCriteriaUpdate would take that for typing and clear the filter being shown.
    m_bEditGuard = 1;
    edit.SetWindowText(text);
    if (selectAll)
        edit.SetSel(0, -1);
    m_bEditGuard = 0;
}

void CFindFrame::CommitCriteria()
{
    if (m_bClosing)
        return;
    // The list is emptied in either case, even when the filter then stays as it is.
    OnClearList();
    auto* list = dynamic_cast<CListDoc*>(GetListDoc());
    if (list == nullptr)
        return;
    std::string text = CriteriaText();
    // With no filter, "*.ZIP" goes on and becomes "*.zip"; with a filter already set, or an empty
    // edit, the work ends here.
    if (CommitAction(list->IsFilterTextEmpty() != FALSE, text) != CriteriaCommit::setFilter)
        return;
    list->SetFilterText(CString(NormaliseFindMask(text).c_str()));
    // The edit shows the filter as it was taken, whoever else reports it.
    ShowCriteria(list->GetFilterText(), false);
    if (m_pTreeView != nullptr) {
        SetActiveView(m_pTreeView);
        m_pTreeView->Invalidate(FALSE);
        // Focus moves after the filter is set. The edit's focus loss then finds a filter in place
        // and does not commit again, which would empty the list.
        m_pTreeView->SetFocus();
    }
}

// Leaving the edit passes a stricter test than a key press, but the key is checked for both. The
// answer is 1 on every path, committed or not.
LRESULT CFindFrame::OnCommitCriteria(WPARAM key, LPARAM reason)
{
    if (!IsCommitKey(static_cast<unsigned>(key)))
        return 1;
    if (reason == kCommitOnFocusLoss) {
        CComputerDoc* doc = GetListDoc();
        if (doc == nullptr || !CommitsOnFocusLoss(doc->IsFilterTextEmpty() != FALSE, CriteriaText()))
            return 1;
    }
    CommitCriteria();
    return 1;
}

LRESULT CFindFrame::OnFilterChanged(WPARAM, LPARAM)
{
    if (CComputerDoc* doc = GetListDoc())
        ShowCriteria(doc->GetFilterText(), false);
    return 0;
}

LRESULT CFindFrame::OnNewFinder(WPARAM, LPARAM)
{
    CComputerDoc* doc = GetListDoc();
    // "*.*" is only a proposal: it is selected so that typing replaces it, and it becomes the
    // filter when committed.
    if (doc != nullptr && doc->IsFilterTextEmpty())
        ShowCriteria("*.*", true);
    return 0;
}

LRESULT CFindFrame::OnFocusCriteria(WPARAM, LPARAM)
{
    if (m_wndFindTool.m_wndEdit.m_hWnd != nullptr)
        m_wndFindTool.m_wndEdit.SetFocus();
    return 0;
}

LRESULT CFindFrame::OnFinderOpenItem(WPARAM wParam, LPARAM lParam)
{
    // The main frame opens a zip file in a Navigator, as for the Vaz Evedudavi.
    if (wParam == 1) {
        CWnd* main = AfxGetMainWnd();
        // The comparison with this keeps the frame from sending the request to itself without end.
        return main != nullptr && main != this ? main->SendMessage(WM_OPENITEM, wParam, lParam) : 0;
    }
    return OnOpenItem(wParam, lParam);
}

LRESULT CFindFrame::OnListCaption(WPARAM, LPARAM)
{
    CComputerDoc* doc = GetListDoc();
    if (doc == nullptr || doc->GetTitle().IsEmpty())
        return 0;
    CString current;
    GetWindowText(current);
    // The caption is set only when it differs, which spares a needless redraw.
    if (current != doc->GetTitle())
        SetWindowText(doc->GetTitle());
    return 1;
}

// Dropping the filter at the first edit is what lets the next commit take the new text, since
// CommitAction sets a filter only where there is none.
void CFindFrame::OnCriteriaUpdate()
{
    if (m_bEditGuard)
        return;
    CComputerDoc* doc = GetListDoc();
    if (doc != nullptr && !doc->IsFilterTextEmpty())
        doc->ClearFilterText();
}

void CFindFrame::OnSearchComputer()
{
    if (auto* tree = dynamic_cast<CTreeView*>(m_pTreeView))
        tree->ScanFromRoot();
}

void CFindFrame::OnFindToolbar()
{
    CComputerDoc* doc = GetListDoc();
    // The bar can be toggled only while a filter is set; without one it stays as it is, and so
    // does the edit on it.
    if (doc != nullptr && !doc->IsFilterTextEmpty() && m_wndFindTool.m_hWnd != nullptr)
        ShowControlBar(&m_wndFindTool, !m_wndFindTool.IsWindowVisible(), FALSE);
    RecalcLayout();
}

void CFindFrame::OnCloseFinder()
{
    // Committing needs the document and the panes, so it comes before the window is destroyed.
    CommitCriteria();
    DestroyWindow();
}

void CFindFrame::OnDestroy()
{
    // Set before the base class runs, so that a commit arriving during its teardown returns at
    // once.
    m_bClosing = 1;
    CListFrame::OnDestroy();
}
