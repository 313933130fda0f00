/*
 * Runs a list frame as a child of the docking frame and not of an MDI client. PreCreateWindow
 * forces the child style, OnCreate lets the base class create its part, then places the window
 * inside its parent and publishes it in g_pZipListFrame. The same rectangle is worked out again
 * whenever the parent lays out its children. The title bar reports its pane widths by message and
 * they are kept in g_zipListTitlePanes, while the commands scan the tree, empty the document, or
 * show the tool bar and the list menu.
 */
#include "views/ZipListFrame.h"

#include "app/base/AppServices.h"
#include "app/base/ProgramMessages.h"
#include "framework/BarLayout.h"
#include "framework/BarStyles.h"
#include "app/controls/SplitFrameCommands.h"
#include "app/controls/SplitLayout.h"
#include "engine/catalogue/ComputerDoc.h"
#include "framework/CmdUI.h"
#include "framework/CreateContext.h"
#include "framework/FrameworkMessages.h"
#include "framework/Menu.h"
#include "framework/View.h"
#include "framework/WinApp.h"
#include "views/ListFrameRules.h"
#include "views/TreeView.h"
#include "views/ZipListTree.h"
#include "views/ZipListView.h"

#include <algorithm>

// Set as the last step of a successful OnCreate and cleared by OnDestroy or the destructor. It
// does not own the frame.
CZipListFrame* g_pZipListFrame = nullptr;

namespace
{
constexpr UINT kTitleBarId = 0xE804;
constexpr UINT kToolBarId = 0xE800;
constexpr UINT kFrameworkHelp = 57670;
// CreateBars passes the count 2 along with this array, so the two must change together.
constexpr UINT kToolButtons[] = {ID_BUILD_ZIP_FAVORITES, ID_CLEAR_ZIP_FAVORITES};
}

IMPLEMENT_DYNCREATE(CZipListFrame, CListFrame)

BEGIN_MESSAGE_MAP(CZipListFrame, CListFrame)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(WM_TITLEWIDTHS, OnTitleWidths)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_COMMAND(ID_ZIPLIST_TOOL, OnZipListTool)
// The views' "Toolbar": this frame has no tree tool bar, so its own bar.
ON_COMMAND(ID_TOOLBAR_ITEM, OnZipListTool)
// Not an MDI child: there is nothing to activate it among.
ON_MESSAGE(WM_ACTIVATEVIEWFRAME, OnActivateNothing)
ON_UPDATE_COMMAND_UI(ID_ZIPLIST_TOOL, OnUpdateZipListTool)
ON_COMMAND(ID_BUILD_ZIP_FAVORITES, OnBuildZipFavorites)
ON_UPDATE_COMMAND_UI(ID_BUILD_ZIP_FAVORITES, OnUpdateAlwaysEnabled)
ON_COMMAND(ID_CLEAR_ZIP_FAVORITES, OnClearZipFavorites)
ON_UPDATE_COMMAND_UI(ID_CLEAR_ZIP_FAVORITES, OnUpdateClearZipFavorites)
ON_COMMAND(ID_ZIPLIST_MENU, OnListMenu)
ON_UPDATE_COMMAND_UI(ID_ZIPLIST_MENU, OnUpdateAlwaysEnabled)
ON_COMMAND(ID_HIDE_ZIPLIST, OnViewZipList)
ON_UPDATE_COMMAND_UI(ID_HIDE_ZIPLIST, OnUpdateAlwaysEnabled)
ON_COMMAND(kFrameworkHelp, OnZipListHelp)
END_MESSAGE_MAP()

CZipListFrame::CZipListFrame() = default;

// The comparison keeps a frame that ends from clearing the pointer of another one that has since
// taken its place. After a normal OnDestroy there is nothing left to clear here.
CZipListFrame::~CZipListFrame()
{
    if (g_pZipListFrame == this)
        g_pZipListFrame = nullptr;
}

// CreateTreePane asks for the class through this virtual, so a derived frame can change the tree
// without replacing the pane's creation.
const CRuntimeClass* CZipListFrame::GetTreeViewClass()
{
    return RUNTIME_CLASS(CZipListTree);
}

// The zip-file list and the tree both sit at row 0, column 0, but of different splitters: the list
// in m_wndSplitTool, the tree in m_wndSplitter.
BOOL CZipListFrame::CreateFilesPane(CCreateContext* context)
{
    return m_wndSplitTool.CreateView(0, 0, RUNTIME_CLASS(CZipListView), CSize(0, 0), context);
}

BOOL CZipListFrame::CreateTreePane(CCreateContext* context, int width, int height)
{
    return m_wndSplitter.CreateView(0, 0, GetTreeViewClass(), CSize(width, height), context);
}

BOOL CZipListFrame::CreateBars()
{
    // Each chain stops at its first failure and reports FALSE. The title panes start with the
    // widths in g_zipListTitlePanes, the ones OnTitleWidths keeps up to date.
    if (!m_wndTitleBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM, kTitleBarId) ||
        !m_wndTitleBar.LoadBitmap(IDB_ZIPLIST_TITLE) ||
        !m_wndTitleBar.SetButtons(kZipListTitleButtons.data(), kTitlePaneCount) ||
        !m_wndTitleBar.SetPaneSizes(kTitlePaneCount, g_zipListTitlePanes.data()))
        return FALSE;
    m_wndTitleBar.SetSizes(SIZE{31, 22}, SIZE{25, 16});
    // WS_VISIBLE is left out here, unlike for the title bar, so this bar stays hidden until
    // OnZipListTool shows it.
    if (!m_wndZipListTool.Create(this, WS_CHILD | CBRS_TOP | CBRS_BORDER_BOTTOM, kToolBarId) ||
        !m_wndZipListTool.LoadBitmap(IDB_ZIPLIST_TOOL) || !m_wndZipListTool.SetButtons(kToolButtons, 2))
        return FALSE;
    m_wndZipListTool.SetSizes(SIZE{35, 29}, SIZE{27, 21});
    return TRUE;
}

void CZipListFrame::ActivateDefaultView()
{
    if (m_pFilesView == nullptr)
        return;
    // Its captions and its requests to open a zip file go to the main frame.
    if (CWnd* main = AfxGetMainWnd())
        m_pFilesView->SetOwner(main);
    SetActiveView(m_pFilesView);
}

UINT CZipListFrame::GetHeaderBitmapId()
{
    return IDB_ZIPLIST_HEADER;
}

BOOL CZipListFrame::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    // The MDI child's creation step takes its context from here.
    m_pCreateContext = context;
    return CFrameWnd::LoadFrame(resourceId, style, parent, context);
}

// This and the next three overrides call CFrameWnd directly and pass over the MDI child's
// versions, which work with an MDI client that this frame's parent is not. DefWindowProc shows it
// best: an MDI child would end in DefMDIChildProc.
BOOL CZipListFrame::DestroyWindow()
{
    return CFrameWnd::DestroyWindow();
}

void CZipListFrame::ActivateFrame(int showCommand)
{
    CFrameWnd::ActivateFrame(showCommand);
}

BOOL CZipListFrame::PreTranslateMessage(MSG* msg)
{
    return CFrameWnd::PreTranslateMessage(msg);
}

LRESULT CZipListFrame::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CFrameWnd::DefWindowProc(message, wParam, lParam);
}

BOOL CZipListFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    // This assignment replaces the style the caller asked for, so the style argument of LoadFrame
    // does not survive it.
    cs.style = WS_CHILD | WS_BORDER;
    return CListFrame::PreCreateWindow(cs);
}

int CZipListFrame::OnCreate(LPCREATESTRUCTA cs)
{
    if (CListFrame::OnCreate(cs) == -1)
        return -1;
    // A child window cannot be the active window, so activation goes to the main window.
    if (CWnd* main = AfxGetMainWnd(); main != nullptr && main->m_hWnd != nullptr)
        ::SetActiveWindow(main->m_hWnd);
    RECT inset{};
    if (InsetInParentFrame(inset)) {
        // Above the docking frame's own client, which would cover it.
        ::SetWindowPos(m_hWnd, HWND_TOP, inset.left, inset.top, inset.right - inset.left, inset.bottom - inset.top,
                       0);
    }
    // Published last: a failure in the base class returns earlier and leaves the pointer as it
    // was.
    g_pZipListFrame = this;
    return 0;
}

bool CZipListFrame::InsetInParentFrame(RECT& rect) const
{
    HWND parent = ::GetParent(m_hWnd);
    // The permanent map yields only objects the program itself attached. A parent without one, or
    // one that is no CFrameWnd, gives false with rect untouched, and callers then leave the frame
    // where it is.
    CWnd* frame = parent != nullptr ? CWnd::FromHandlePermanent(parent) : nullptr;
    if (frame == nullptr || !frame->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return false;
    ::GetWindowRect(parent, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    // The rectangle is now in the parent's client coordinates, so its left and top can be
    // negative. For a parent of 800 by 600 whose client area starts 4 right and 42 down, it is
    // (-4, -42, 796, 558) and becomes (1, -37, 791, 558).
    rect.left += kZipListInset;
    rect.top += kZipListInset;
    // A parent narrower than twice the inset gives a width of 0, not a negative one.
    rect.right = std::max(rect.left, rect.right - kZipListInset);
    rect.bottom = std::max(rect.top, rect.bottom);
    return true;
}

LRESULT CZipListFrame::OnSizeParent(WPARAM, LPARAM lParam)
{
    // The docking frame lays out its children whenever it changes size: the
    // frame keeps its place in it, and takes nothing from the others.
    RECT inset{};
    if (lParam != 0 && InsetInParentFrame(inset))
        RepositionWindow(*reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam), m_hWnd, inset);
    return 0;
}

void CZipListFrame::OnDestroy()
{
    // Cleared before the base class goes on, so code that runs during the teardown finds no frame.
    if (g_pZipListFrame == this)
        g_pZipListFrame = nullptr;
    // Not the MDI child's step: the docking frame's menu is no business of this frame.
    CFrameWnd::OnDestroy();
}

LRESULT CZipListFrame::OnTitleWidths(WPARAM, LPARAM lParam)
{
    // The pointer leads to a local array in CZipListTitleBar::OnSize and is good only until this
    // handler returns. Widths that arrive while the bar has no window stay in the shared panes,
    // which CreateBars applies.
    TakeReportedWidths(g_zipListTitlePanes, reinterpret_cast<const int*>(lParam), kTitlePaneCount, kTitlePaneHeight);
    if (m_wndTitleBar.m_hWnd != nullptr)
        m_wndTitleBar.SetPaneSizes(kTitlePaneCount, g_zipListTitlePanes.data());
    return 1;
}

LRESULT CZipListFrame::OnActivateNothing(WPARAM, LPARAM)
{
    return 0;
}

void CZipListFrame::OnZipListTool()
{
    if (m_wndZipListTool.m_hWnd == nullptr)
        return;
    ShowControlBar(&m_wndZipListTool, !m_wndZipListTool.IsWindowVisible(), FALSE);
    RecalcLayout();
}

void CZipListFrame::OnUpdateZipListTool(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(m_wndZipListTool.m_hWnd != nullptr && m_wndZipListTool.IsWindowVisible() ? 1 : 0);
}

void CZipListFrame::OnBuildZipFavorites()
{
    // The switch to both panes comes before m_pTreeView is read. The virtual ScanFromRoot then
    // runs the version of CZipListTree, which starts at the tree's root folder.
    if (m_nViewMode != splitBoth)
        OnFilesPane();
    if (auto* tree = dynamic_cast<CTreeView*>(m_pTreeView))
        tree->ScanFromRoot();
}

void CZipListFrame::OnClearZipFavorites()
{
    // The tree's document comes first; the list's is the fallback when there is no tree or its
    // document is of another class.
    CComputerDoc* doc = m_pTreeView != nullptr ? dynamic_cast<CComputerDoc*>(m_pTreeView->GetDocument()) : nullptr;
    if (doc == nullptr)
        doc = GetListDoc();
    if (doc != nullptr)
        doc->ResetArrays();
}

void CZipListFrame::OnUpdateClearZipFavorites(CCmdUI* ui)
{
    CComputerDoc* doc = GetListDoc();
    ui->Enable(doc != nullptr && !doc->IsFilterTextEmpty());
}

void CZipListFrame::OnListMenu()
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_ZIPLIST_MENU))
        return;
    // The popup belongs to menu, which must therefore live until TrackPopupMenu returns, that is
    // until the menu is closed.
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr || m_wndTitleBar.m_hWnd == nullptr)
        return;
    // Screen coordinates, as TrackPopupMenu expects them: the menu opens at the lower left corner
    // of the title bar.
    RECT bar{};
    m_wndTitleBar.GetWindowRect(&bar);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, bar.left, bar.bottom, this);
}

void CZipListFrame::OnZipListHelp()
{
    AppServices::ShowHelp("Vaz Evedudavi");
}

void CZipListFrame::OnUpdateAlwaysEnabled(CCmdUI* ui)
{
    ui->Enable(TRUE);
}
