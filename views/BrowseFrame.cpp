#include "views/BrowseFrame.h"

#include "app/base/AppDialog.h"
#include "app/base/AppServices.h"
#include "app/base/ProgramGlobals.h"
#include "app/base/ProgramMessages.h"
#include "app/controls/CustomSplitter.h"
#include "app/controls/FolderCombo.h"
#include "app/controls/ToolBarCommands.h"
#include "engine/archive/ArchiveMessages.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/BlockAlloc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/FolderNode.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/ListDoc.h"
#include "engine/catalogue/StringHelpers.h"
#include "engine/catalogue/UpdateHint.h"
#include "engine/job/ZipObject.h"
#include "framework/CmdUI.h"
#include "framework/CreateContext.h"
#include "framework/MDIChildWnd.h"
#include "framework/Menu.h"
#include "framework/WinApp.h"
#include "operations/UnZipRunner.h"
#include "views/BrowseWindowHooks.h"
#include "views/DIBview.h"
#include "views/ExplorerSubFrame.h"
#include "views/FilePane.h"
#include "views/ItemStatistics.h"
#include "views/ListSortOrder.h"
#include "views/LocationKinds.h"
#include "views/LocationMarkup.h"
#include "views/NULLview.h"
#include "views/PrevFrame.h"
#include "views/Preview.h"
#include "views/PreviewKind.h"
#include "views/PreviewPanes.h"
#include "views/TreeView.h"
#include "views/ZLFloatView.h"
#include "views/ZipView.h"
#include "win32/ScopedHandle.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr UINT kPaneFirst = AFX_IDW_PANE_FIRST;         // 0xE900
constexpr UINT kPaneSecond = AFX_IDW_PANE_FIRST + 1;    // 0xE901
constexpr UINT kPaneThird = AFX_IDW_PANE_FIRST + 2;     // 0xE902
constexpr UINT kBarId = 0xE800;
constexpr DWORD kBarStyle = 0x40002800;                 // a child on the top edge
// An owner-drawn drop-down list with strings; a child of its bar.
constexpr DWORD kComboStyle = 0x10210213 | WS_CHILD;
constexpr int kComboWidth = 180;
constexpr int kComboDrop = 210;
constexpr int kTreeWidth = 200;
constexpr int kCloseSeparatorWidth = 8;
constexpr char kHelpTopic[] = "Zuv Oderovav";
constexpr char kExplorerTitle[] = "Vexlo Explorer";
constexpr char kFavoritesPath[] = "My Computer\\Vaz Evedudavi";

// The Explorer's File menu and its View menu's Preview submenu, by position.
constexpr int kFileMenu = 0;
constexpr int kViewMenu = 1;
constexpr int kPreviewSubmenu = 0;

CComputerDoc* Catalogue()
{
    return g_pComputerDoc;
}

void Reparent(CWnd* child, CWnd* parent)
{
    if (child != nullptr && child->m_hWnd != nullptr && parent != nullptr && ::GetParent(child->m_hWnd) != parent->m_hWnd)
        child->SetParent(parent);
}

void Arrange(CWnd* window, bool shown, UINT id)
{
    if (window == nullptr || window->m_hWnd == nullptr)
        return;
    window->SetDlgCtrlID(static_cast<int>(id));
    window->EnableWindow(shown ? TRUE : FALSE);
    window->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void Recalc(CWnd* window)
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(window); frame != nullptr && frame->m_hWnd != nullptr)
        frame->RecalcLayout();
    else if (auto* splitter = dynamic_cast<CSplitterWnd*>(window); splitter != nullptr && splitter->m_hWnd != nullptr)
        splitter->RecalcLayout();
}

// A view made in a parent over a document, with its id.
template <typename View>
View* MakeView(CWnd* parent, UINT id, CDocument* doc)
{
    auto* view = new View;
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    CRect none(0, 0, 0, 0);
    // A view that fails to create deletes itself.
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, none, parent, id, &context))
        return nullptr;
    return view;
}

// A stored disk path must still be there; the catalogue's own names ("My
// Computer", the Vaz Evedudavi) always are.
bool StillThere(const std::string& path)
{
    const bool onDisk = (path.size() >= 2 && path[1] == ':') || path.rfind("\\\\", 0) == 0;
    return !onDisk || ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsStoredStyle(int style, std::initializer_list<int> styles)
{
    return std::find(styles.begin(), styles.end(), style) != styles.end();
}

// Reads up to size bytes of a file into buffer; the count read, or -1 when
// the file cannot be opened or read.
long long ReadFileInto(const char* path, void* buffer, size_t size)
{
    ScopedHandle file(::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsValid())
        return -1;
    size_t total = 0;
    while (total < size) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<size_t>(size - total, 1u << 20));
        if (!::ReadFile(file.Get(), static_cast<char*>(buffer) + total, want, &got, nullptr))
            return -1;
        if (got == 0)
            break;
        total += got;
    }
    return static_cast<long long>(total);
}

// The slide commands run one at a time: one that arrives while another
// runs (a password prompt pumps messages) does nothing.
class BusyGuard
{
public:
    explicit BusyGuard(bool& busy) : m_busy(busy), m_bOwner(!busy) { m_busy = true; }
    ~BusyGuard()
    {
        if (m_bOwner)
            m_busy = false;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    bool Owner() const { return m_bOwner; }

private:
    bool& m_busy;
    bool m_bOwner;
};
}

template <class Base>
CBrowseFrame<Base>::CBrowseFrame(BrowseKind kind)
    : m_nActionStyle(kind == BrowseKind::explorer ? AB_NONE : AB_HIDDEN),
      m_nNavigationStyle(kind == BrowseKind::explorer ? NB_NONE : NB_SHORT),
      m_nPreferredPlacement(kind == BrowseKind::explorer ? PP_BESIDE : PP_BELOW),
      m_bTreeAtCreation(kind == BrowseKind::explorer ? FALSE : TRUE),
      m_kind(kind)
{
}

template <class Base>
CBrowseFrame<Base>::~CBrowseFrame()
{
    for (void*& buffer : m_pPreviewBuffers)
        if (buffer != nullptr)
            FreeBlock(&buffer);
    for (CFolderCombo*& combo : m_pFolderCombos) {
        delete combo;
        combo = nullptr;
    }
}

// The message map, written out as BEGIN_MESSAGE_MAP does for a class that
// is not a template.
template <class Base>
const MessageMap* CBrowseFrame<Base>::GetMessageMap() const
{
    return GetThisMessageMap();
}

template <class Base>
const MessageMap* CBrowseFrame<Base>::GetThisMessageMap()
{
    using ThisClass = CBrowseFrame<Base>;
    using TheBaseClass = Base;
    static const MessageMapEntry entries[] = {
        ON_MESSAGE(WM_CREATE, OnCreateMessage)
        ON_MESSAGE(WM_CLOSE, OnCloseMessage)
        ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChangingMessage)
        ON_MESSAGE(WM_QUERYOPEN, OnQueryOpenMessage)
        ON_MESSAGE(WM_QUERYNEWPALETTE, OnQueryNewPalette)
        ON_MESSAGE(WM_PALETTECHANGED, OnPaletteChanged)
        ON_MESSAGE(WM_HELP, OnHelpMessage)
        ON_MESSAGE(WM_OPENITEM, OnOpenItem)
        ON_MESSAGE(WM_CAPTIONTEXT, OnCaptionText)
        ON_MESSAGE(WM_BACKMENU, OnBackMenu)
        ON_MESSAGE(WM_FORWARDMENU, OnForwardMenu)
        ON_MESSAGE(WM_PREVIEWMENU, OnPreviewMenu)
        ON_COMMAND(ID_BROWSE_OPEN, OnOpen)
        ON_COMMAND(ID_BROWSE_NEW_NAVIGATOR, OnNewNavigator)
        ON_COMMAND(ID_BROWSE_CLOSE, OnCloseCommand)
        ON_UPDATE_COMMAND_UI(ID_BROWSE_OPEN, OnUpdateEnabled)
        ON_UPDATE_COMMAND_UI(ID_BROWSE_CLOSE, OnUpdateEnabled)
        ON_COMMAND(ID_REUSE_WINDOWS, OnReuseWindows)
        ON_UPDATE_COMMAND_UI(ID_REUSE_WINDOWS, OnUpdateReuseWindows)
        ON_COMMAND_RANGE(ID_PREVIEW_BESIDE, ID_NO_PREVIEW, OnPreviewPlacement)
        ON_UPDATE_COMMAND_UI_RANGE(ID_PREVIEW_BESIDE, ID_NO_PREVIEW, OnUpdatePreviewPlacement)
        ON_COMMAND(ID_PREVIEW_TOGGLE, OnPreviewButton)
        ON_UPDATE_COMMAND_UI(ID_PREVIEW_TOGGLE, OnUpdatePreviewButton)
        ON_COMMAND(ID_STATISTICS_ONLY, OnStatisticsOnly)
        ON_UPDATE_COMMAND_UI(ID_STATISTICS_ONLY, OnUpdateStatisticsOnly)
        ON_COMMAND(ID_TREE_PANEL, OnTreePanel)
        ON_UPDATE_COMMAND_UI(ID_TREE_PANEL, OnUpdateTreePanel)
        ON_COMMAND_RANGE(ID_ACTION_CAPTIONED, ID_ACTION_SMALL, OnActionStyle)
        ON_COMMAND_RANGE(ID_ACTION_HIDE, ID_ACTION_HIDE, OnActionStyle)
        ON_UPDATE_COMMAND_UI_RANGE(ID_ACTION_CAPTIONED, ID_ACTION_SMALL, OnUpdateActionStyle)
        ON_UPDATE_COMMAND_UI(ID_ACTION_HIDE, OnUpdateActionStyle)
        ON_COMMAND_RANGE(ID_NAVIGATION_LONG, ID_NAVIGATION_HIDE, OnNavigationStyle)
        ON_UPDATE_COMMAND_UI_RANGE(ID_NAVIGATION_LONG, ID_NAVIGATION_HIDE, OnUpdateNavigationStyle)
        ON_COMMAND_RANGE(ID_ARRANGE_TYPE, ID_ARRANGE_SIZE, OnArrange)
        ON_COMMAND_RANGE(ID_ARRANGE_KEENPACK, ID_ARRANGE_KEENPACK, OnArrange)
        ON_COMMAND(ID_BROWSE_PARENT, OnGotoParent)
        ON_UPDATE_COMMAND_UI(ID_BROWSE_PARENT, OnUpdateGotoParent)
        ON_COMMAND_RANGE(ID_HISTORY_FORWARD, ID_HISTORY_BACK, OnHistory)
        ON_UPDATE_COMMAND_UI_RANGE(ID_HISTORY_FORWARD, ID_HISTORY_BACK, OnUpdateHistory)
        ON_COMMAND_RANGE(ID_HISTORY_BACK_FIRST, ID_HISTORY_FORWARD_FIRST + CNavigationHistory::kMenuEntries - 1,
                         OnHistory)
        ON_CBN_SELENDOK(ID_FOLDER_COMBO, OnFolderCombo)
        ON_COMMAND_RANGE(ID_PREVIEW_INITIATE, ID_PREVIEW_INITIATE, OnPreviewCommand)
        ON_COMMAND_RANGE(ID_PREVIEW_NEXT, ID_PREVIEW_PREVIOUS, OnPreviewCommand)
        ON_COMMAND_RANGE(ID_PREVIEW_UPDATE, ID_PREVIEW_UPDATE, OnPreviewCommand)
        ON_COMMAND_RANGE(ID_PREVIEW_CLEAR, ID_PREVIEW_CLEAR, OnPreviewCommand)
        ON_COMMAND_RANGE(ID_SHOW_APP_BAR, ID_SHOW_APP_BAR, OnShowWindowKind)
        ON_COMMAND_RANGE(ID_SHOW_CONTROL_PANEL, ID_SHOW_CONTROL_PANEL, OnShowWindowKind)
        ON_COMMAND(ID_FAVORITES, OnFavorites)
        ON_COMMAND(ID_VIRUS_SCAN, OnVirusScan)
        ON_COMMAND(ID_CREATE_DESKTOP_SHORTCUT, OnCreateDesktopShortcut)
        ON_UPDATE_COMMAND_UI(ID_BROWSE_DELETE, OnUpdateDelete)
    END_MESSAGE_MAP()

// Creation.

template <class Base>
LRESULT CBrowseFrame<Base>::OnCreateMessage(WPARAM, LPARAM lParam)
{
    return OnCreate(reinterpret_cast<LPCREATESTRUCTA>(lParam));
}

template <class Base>
int CBrowseFrame<Base>::OnCreate(LPCREATESTRUCTA cs)
{
    if (Base::OnCreate(cs) == -1)
        return -1;
    const bool explorer = m_kind == BrowseKind::explorer;
    if (explorer) {
        // "Tree Panel" moves to the Preview button's hold menu.
        if (CMenu* menu = this->GetMenu()) {
            if (CMenu* file = menu->GetSubMenu(kFileMenu))
                file->DeleteMenu(0, MF_BYPOSITION);
            CMenu* view = menu->GetSubMenu(kViewMenu);
            CMenu* preview = view != nullptr ? view->GetSubMenu(kPreviewSubmenu) : nullptr;
            for (int i = 0; preview != nullptr && i < 2; ++i) {
                const int count = static_cast<int>(preview->GetMenuItemCount());
                if (count > 0)
                    preview->DeleteMenu(static_cast<UINT>(count - 1), MF_BYPOSITION);
            }
        }
        for (size_t i = 0; i < m_wndActionBars.size(); ++i)
            if (!CreateBar(m_wndActionBars[i], kActionBarIds[i]))
                return -1;
    }
    if (!CreateBar(m_wndShortBar, kShortNavigationBar) || !CreateBar(m_wndLongBar, kLongNavigationBar))
        return -1;
    UINT closeId = 0;
    UINT closeStyle = 0;
    const int close = m_wndShortBar.CommandToIndex(ID_BROWSE_CLOSE);
    if (close >= 0)
        m_wndShortBar.GetButtonInfo(close, closeId, closeStyle, m_nCloseImage);
    for (CNavigationBar* bar : {&m_wndShortBar, &m_wndLongBar}) {
        const int check = bar->CommandToIndex(ID_PREVIEW_TOGGLE);
        if (check >= 0)
            bar->SetButtonStyle(check, TBBS_CHECKBOX | TBBS_CHECKED);
        if (!explorer)
            bar->m_bTiled = 0;
    }
    ApplyActionStyle(m_nActionStyle);
    // A combo that cannot be made ends the steps without failing the window.
    if (!CreateFolderCombo(m_wndShortBar, 0) || !CreateFolderCombo(m_wndLongBar, 1))
        return 0;
    ApplyNavigationStyle(m_nNavigationStyle);
    SetPreviewPlacement(m_nPreferredPlacement);
    if (m_bTreeAtCreation)
        ShowTreePanel(TRUE);
    return 0;
}

template <class Base>
BOOL CBrowseFrame<Base>::CreateBar(CCorvTool& bar, UINT id)
{
    if (!bar.Create(this, kBarStyle, kBarId) || !bar.LoadToolBar(id))
        return FALSE;
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    bar.ShowWindow(SW_HIDE);
    return TRUE;
}

template <class Base>
BOOL CBrowseFrame<Base>::CreateFolderCombo(CNavigationBar& bar, int index)
{
    const int slot = bar.CommandToIndex(ID_FOLDER_COMBO_SLOT);
    if (slot < 0)
        return FALSE;
    bar.SetButtonInfo(slot, ID_FOLDER_COMBO, TBBS_SEPARATOR, kComboWidth);
    CRect rect;
    bar.GetItemRect(slot, &rect);
    rect.bottom = rect.top + kComboDrop;
    auto* combo = new CFolderCombo;
    m_pFolderCombos[static_cast<size_t>(index)] = combo;
    combo->m_pDoc = Catalogue();
    if (!combo->Create(kComboStyle, rect, &bar, ID_FOLDER_COMBO))
        return FALSE;
    combo->SetFolder(-1, -1);
    if (g_hViewFont != nullptr)
        combo->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(g_hViewFont), FALSE);
    bar.m_pFolderCombo = combo;
    return TRUE;
}

template <class Base>
CExplorerSubFrame* CBrowseFrame<Base>::CreateSubFrame(CWnd* parent, UINT id)
{
    auto* frame = new CExplorerSubFrame;
    // A failed creation deletes the frame.
    if (!frame->LoadFrame(id, WS_CHILD | WS_VISIBLE, parent, nullptr))
        return nullptr;
    return frame;
}

template <class Base>
BOOL CBrowseFrame<Base>::OnCreateClient(LPCREATESTRUCTA, CCreateContext* context)
{
    if (context == nullptr || context->m_pNewViewClass == nullptr)
        return FALSE;
    m_pZipView = dynamic_cast<CZipView*>(this->CreateView(context, kPaneFirst));
    if (m_pZipView == nullptr)
        return FALSE;
    CComputerDoc* catalogue = Catalogue();

    m_pFilesFrame = CreateSubFrame(this, kHiddenPaneId);
    if (m_pFilesFrame == nullptr)
        return FALSE;
    // Like every arrangement, hidden until a placement shows it.
    m_pFilesFrame->ShowWindow(SW_HIDE);
    m_pZipView->SetParent(m_pFilesFrame);
    m_pZipView->SetOwner(this);
    m_pFilePane = MakeView<CFilePane>(m_pFilesFrame, kPaneSecond, catalogue);
    m_pFavorites = MakeView<CZLFloatView>(m_pFilesFrame, kPaneThird, g_pListDoc);
    if (m_pFilePane == nullptr || m_pFavorites == nullptr)
        return FALSE;
    m_pFavorites->m_bSingleClickOpen = FALSE;
    for (CView* view : {static_cast<CView*>(m_pFilePane), static_cast<CView*>(m_pFavorites)}) {
        view->SetOwner(this);
        view->ShowWindow(SW_HIDE);
        view->SendMessage(WM_INITIALUPDATE);
    }
    m_pFavorites->SendMessage(WM_LISTFOLDER);
    m_pFilesView = m_pZipView;
    this->SetActiveView(m_pZipView, FALSE);

    m_pTreeSplitter = new CSplitterWnd;
    if (!m_pTreeSplitter->CreateStatic(this, 1, 2, WS_CHILD, kHiddenPaneId))
        return FALSE;
    CCreateContext treeContext;
    treeContext.m_pNewViewClass = RUNTIME_CLASS(CTreeView);
    treeContext.m_pCurrentDoc = catalogue;
    if (!m_pTreeSplitter->CreateView(0, 0, RUNTIME_CLASS(CTreeView), CSize(kTreeWidth, kTreeWidth), &treeContext))
        return FALSE;
    m_pTreeView = dynamic_cast<CTreeView*>(m_pTreeSplitter->GetPane(0, 0));
    if (m_pTreeView == nullptr)
        return FALSE;
    m_pTreeView->SetOwner(this);
    m_pTreeView->SendMessage(WM_INITIALUPDATE);
    m_pTreeView->SendMessage(WM_FOCUSFOLDER);

    struct Split
    {
        CCustomSplitter*& splitter;
        CExplorerSubFrame*& container;
        CFrameWnd*& preview;
        int rows;
        int cols;
    };
    Split splits[2] = {{m_pBesideSplitter, m_pBesideContainer, m_pBesidePreview, 1, 2},
                       {m_pBelowSplitter, m_pBelowContainer, m_pBelowPreview, 2, 1}};
    for (Split& split : splits) {
        split.splitter = new CCustomSplitter;
        if (!split.splitter->CreateStatic(this, split.rows, split.cols, WS_CHILD, kHiddenPaneId))
            return FALSE;
        split.container = CreateSubFrame(split.splitter, static_cast<UINT>(split.splitter->IdFromRowCol(0, 0)));
        if (split.container == nullptr)
            return FALSE;
        const int row = split.rows - 1;
        const int col = split.cols - 1;
        CCreateContext previewContext;
        if (!split.splitter->CreateView(row, col, PreviewPanes::FrameClass(), CSize(0, 0), &previewContext))
            return FALSE;
        split.preview = dynamic_cast<CFrameWnd*>(split.splitter->GetPane(row, col));
        if (split.preview == nullptr)
            return FALSE;
        // The text view asks its frame's owner to show the item again; the
        // splitter between them passes no commands on.
        split.preview->SetOwner(this);
    }
    // The views by kind: statistics, text, picture. Made in the beside frame
    // with their own ids; the statistics view is shown and takes the pane id.
    static constexpr UINT kPreviewIds[3] = {kPaneThird, kPaneFirst, kPaneSecond};
    for (int kind = 0; kind < 3; ++kind) {
        CView* view = PreviewPanes::CreateView(kind, m_pBesidePreview, kPreviewIds[kind]);
        if (view == nullptr)
            return FALSE;
        m_pPreviewViews[static_cast<size_t>(kind)] = view;
        view->ShowWindow(SW_HIDE);
    }
    m_pPreviewView = m_pPreviewViews[PreviewPanes::text];
    m_nPreviewView = PreviewPanes::text;
    for (CFrameWnd* preview : {m_pBesidePreview, m_pBelowPreview}) {
        preview->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        PreviewPanes::SetViews(preview, m_pPreviewViews.data());
    }
    m_pPreviewFrame = m_pBesidePreview;
    m_pPreviewView->ShowWindow(SW_SHOW);
    ShowStatistics();
    m_pPreviewFrame = nullptr;
    return TRUE;
}

// Arrangements.

template <class Base>
UINT CBrowseFrame<Base>::ArrangementPaneId() const
{
    return m_bTreeShown ? static_cast<UINT>(m_pTreeSplitter->IdFromRowCol(0, 1)) : kPaneFirst;
}

template <class Base>
CWnd* CBrowseFrame<Base>::Arrangement(int placement) const
{
    switch (placement) {
    case PP_BELOW: return m_pBelowSplitter;
    case PP_BESIDE: return m_pBesideSplitter;
    case PP_NONE: return m_pFilesFrame;
    default: return nullptr;
    }
}

template <class Base>
void CBrowseFrame<Base>::ShowTreePanel(BOOL show)
{
    if (m_pTreeSplitter == nullptr || m_pTreeView == nullptr)
        return;
    m_bTreeShown = show ? TRUE : FALSE;
    CWnd* home = m_bTreeShown ? static_cast<CWnd*>(m_pTreeSplitter) : static_cast<CWnd*>(this);
    for (CWnd* arrangement : {static_cast<CWnd*>(m_pFilesFrame), static_cast<CWnd*>(m_pBesideSplitter),
                              static_cast<CWnd*>(m_pBelowSplitter)})
        Reparent(arrangement, home);
    m_pTreeSplitter->SetDlgCtrlID(static_cast<int>(m_bTreeShown ? kPaneFirst : kHiddenPaneId));
    if (m_bTreeShown && m_location.m_nFolder != -1) {
        m_pTreeView->SendMessage(WM_OPENITEM, 0, m_location.m_nFolder);
        m_pTreeView->SendMessage(WM_FOCUSFOLDER, 0, m_location.m_nFolder);
    }
    SetPreviewPlacement(m_nPlacement == PP_UNSET ? m_nPreferredPlacement : m_nPlacement);
    m_pTreeSplitter->EnableWindow(m_bTreeShown);
    m_pTreeSplitter->ShowWindow(m_bTreeShown ? SW_SHOW : SW_HIDE);
    this->RecalcLayout();
    if (m_bTreeShown)
        m_pTreeSplitter->RecalcLayout();
}

template <class Base>
void CBrowseFrame<Base>::MoveFilesViews(CWnd* container)
{
    for (CView* view : {static_cast<CView*>(m_pZipView), static_cast<CView*>(m_pFilePane),
                        static_cast<CView*>(m_pFavorites)})
        Reparent(view, container);
}

template <class Base>
void CBrowseFrame<Base>::SetPreviewPlacement(int placement)
{
    if (placement < PP_BELOW || placement > PP_NONE || m_pFilesFrame == nullptr)
        return;
    Arrange(Arrangement(m_nPlacement), false, kHiddenPaneId);
    Arrange(Arrangement(placement), true, ArrangementPaneId());
    if (placement == PP_NONE) {
        m_pContainer = m_pFilesFrame;
        m_pPreviewFrame = nullptr;
    } else {
        m_pContainer = placement == PP_BESIDE ? m_pBesideContainer : m_pBelowContainer;
        m_pPreviewFrame = placement == PP_BESIDE ? m_pBesidePreview : m_pBelowPreview;
        for (CView* view : m_pPreviewViews)
            Reparent(view, m_pPreviewFrame);
    }
    MoveFilesViews(m_pContainer);
    m_nPlacement = placement;
    if (m_pPreviewFrame != nullptr) {
        SelectPreviewView(m_nPreviewView);
        if (m_bClearPending)
            ClearPreview();
    }
    this->RecalcLayout();
    Recalc(Arrangement(placement));
    Recalc(m_pContainer);
    Recalc(m_pPreviewFrame);
    this->UpdateWindow();
    if (m_pPreviewFrame != nullptr)
        m_pPreviewFrame->UpdateWindow();
    if (m_bTreeShown)
        m_pTreeSplitter->RecalcLayout();
}

template <class Base>
void CBrowseFrame<Base>::SwapShown(CView* shown, CView* next, CWnd* container)
{
    if (next == shown) {
        next->Invalidate();
        return;
    }
    const int nextId = next->GetDlgCtrlID();
    next->SetDlgCtrlID(shown->GetDlgCtrlID());
    shown->SetDlgCtrlID(nextId);
    shown->ShowWindow(SW_HIDE);
    next->ShowWindow(SW_SHOW);
    Recalc(container);
    next->Invalidate();
}

template <class Base>
void CBrowseFrame<Base>::SelectFilesView()
{
    CComputerDoc* doc = Catalogue();
    const int folder = m_location.m_nFolder;
    if (m_location.m_nFile != -1)
        m_nFilesMode = 0;
    else if (doc != nullptr && folder >= 0 && folder < doc->m_nFolderCapacity &&
             (doc->m_pFolders[folder].flags & FN_FAVORITES) != 0)
        m_nFilesMode = 2;
    else
        m_nFilesMode = 1;
    if (m_nFilesMode == 1 && m_pFilePane != nullptr)
        m_pFilePane->SendMessage(WM_LISTFOLDER, 0, folder);
    if (m_bTreeShown && m_pTreeView != nullptr) {
        m_pTreeView->SendMessage(WM_OPENITEM, 0, folder);
        m_pTreeView->SendMessage(WM_FOCUSFOLDER, 0, folder);
    }
    CView* views[3] = {m_pZipView, m_pFilePane, m_pFavorites};
    CView* next = views[m_nFilesMode];
    if (next == nullptr || m_pFilesView == nullptr)
        return;
    SwapShown(m_pFilesView, next, m_pContainer);
    m_pFilesView = next;
    this->SetActiveView(next, FALSE);
    // The archive's caption came to the view before it joined this window.
    if (m_nFilesMode == 0 && m_pZipView->GetDocument() != nullptr)
        SetCaption(m_pZipView->GetDocument()->GetTitle());
}

template <class Base>
void CBrowseFrame<Base>::SelectPreviewView(int kind)
{
    if (m_pPreviewFrame == nullptr || kind < 0 || kind > 2)
        return;
    PreviewPanes::SetKind(m_pPreviewFrame, kind);
    CView* next = m_pPreviewViews[static_cast<size_t>(kind)];
    SwapShown(m_pPreviewView, next, m_pPreviewFrame);
    m_pPreviewView = next;
    m_nPreviewView = kind;
}

// Bars.

template <class Base>
void CBrowseFrame<Base>::SetCloseButton(CNavigationBar& bar)
{
    const int index = bar.CommandToIndex(ID_BROWSE_CLOSE);
    if (index < 0)
        return;
    // The separator keeps the command, so that the button can come back.
    const bool separator = CloseButtonIsSeparator(m_nActionStyle);
    if (((bar.GetButtonStyle(index) & TBBS_SEPARATOR) != 0) == separator)
        return;
    bar.SetButtonInfo(index, ID_BROWSE_CLOSE, separator ? TBBS_SEPARATOR : TBBS_BUTTON,
                      separator ? kCloseSeparatorWidth : m_nCloseImage);
}

template <class Base>
void CBrowseFrame<Base>::ApplyActionStyle(int style)
{
    if (m_pActionBar != nullptr)
        this->ShowControlBar(m_pActionBar, FALSE, FALSE);
    const int shown = ::ShownActionBar(m_kind, style);
    m_pActionBar = shown >= 0 ? &m_wndActionBars[static_cast<size_t>(shown)] : nullptr;
    if (m_pActionBar != nullptr && m_pActionBar->m_hWnd != nullptr)
        this->ShowControlBar(m_pActionBar, TRUE, FALSE);
    else
        m_pActionBar = nullptr;
    m_nActionStyle = style;
    if (m_pNavigationBar != nullptr)
        SetCloseButton(*m_pNavigationBar);
    this->RecalcLayout();
}

template <class Base>
void CBrowseFrame<Base>::ApplyNavigationStyle(int style)
{
    if (m_pNavigationBar != nullptr)
        this->ShowControlBar(m_pNavigationBar, FALSE, FALSE);
    const UINT shown = ::ShownNavigationBar(style);
    m_pNavigationBar = shown == kLongNavigationBar    ? &m_wndLongBar
                       : shown == kShortNavigationBar ? &m_wndShortBar
                                                      : nullptr;
    if (m_pNavigationBar != nullptr && m_pNavigationBar->m_hWnd != nullptr) {
        SetCloseButton(*m_pNavigationBar);
        this->ShowControlBar(m_pNavigationBar, TRUE, FALSE);
        if (m_pNavigationBar->m_pFolderCombo != nullptr)
            m_pNavigationBar->m_pFolderCombo->SetFolder(m_location.m_nFolder, m_location.m_nFile);
    } else {
        m_pNavigationBar = nullptr;
    }
    m_nNavigationStyle = style;
    this->RecalcLayout();
}

// The stored styles, placements and tree switch, in their order; a style
// that names no command leaves the bars as they are.
template <class Base>
void CBrowseFrame<Base>::ApplyStoredLayout(const WindowStateBlock& block)
{
    if (IsStoredStyle(block.actionStyle, {AB_CAPTIONED, AB_LARGE, AB_SMALL, AB_HIDDEN}))
        ApplyActionStyle(block.actionStyle);
    if (IsStoredStyle(block.navigationStyle, {NB_LONG, NB_SHORT, NB_HIDDEN}))
        ApplyNavigationStyle(block.navigationStyle);
    m_nReserved = block.reserved;
    if (IsStoredStyle(block.preferredPlacement, {PP_BELOW, PP_BESIDE, PP_NONE}))
        m_nPreferredPlacement = block.preferredPlacement;
    ShowTreePanel(block.treeShown != 0);
    SetPreviewPlacement(block.currentPlacement);
}

// Interfaces.

template <class Base>
void CBrowseFrame<Base>::ShowLocation(const char* path, int folder, int file)
{
    ClearPreview();
    CComputerDoc* doc = Catalogue();
    if (doc == nullptr || !m_location.ShowLocation(*doc, path, folder, file, m_bStatisticsOnly))
        return;
    if (m_pNavigationBar != nullptr && m_pNavigationBar->m_pFolderCombo != nullptr)
        m_pNavigationBar->m_pFolderCombo->SetFolder(m_location.m_nFolder, m_location.m_nFile);
    SelectFilesView();
    ShowStatistics();
}

template <class Base>
std::string CBrowseFrame<Base>::LocationPath() const
{
    const CComputerDoc* doc = Catalogue();
    return doc != nullptr ? CLocationState::LocationPath(*doc, m_location.m_nFolder, m_location.m_nFile)
                          : std::string();
}

template <class Base>
void CBrowseFrame<Base>::ShowStatistics()
{
    if (auto* pane = dynamic_cast<CNULLview*>(m_pPreviewViews[PreviewPanes::statistics]);
        pane != nullptr && m_location.m_nPicture != 0)
        pane->SetPicture(static_cast<UINT>(m_location.m_nPicture));
    const std::string markup = m_location.Markup();
    ShowPreview(nullptr, markup.c_str(), markup.size());
}

template <class Base>
void CBrowseFrame<Base>::ClearPreview()
{
    // Without a preview frame the clear waits for the next placement.
    if (m_pPreviewFrame == nullptr) {
        m_bClearPending = true;
        return;
    }
    m_bClearPending = false;
    if (CPrevFrame* frame = PreviewFrame())
        frame->StopSlides();
    FreePreviewBuffers();
    ShowStatistics();
}

template <class Base>
std::string CBrowseFrame<Base>::ShownMarkup() const
{
    return PreviewPanes::ShownMarkup(m_pPreviewViews[PreviewPanes::statistics]);
}

template <class Base>
void CBrowseFrame<Base>::DetachZipView(CZipDoc* doc)
{
    if (doc != nullptr && m_pZipView != nullptr)
        doc->RemoveView(m_pZipView);
}

template <class Base>
void CBrowseFrame<Base>::AttachZipView(CZipDoc* doc)
{
    if (doc != nullptr && m_pZipView != nullptr)
        doc->AddView(m_pZipView);
}

template <class Base>
void CBrowseFrame<Base>::LeaveArchive()
{
    if (m_nFilesMode == 0)
        OnGotoParent();
}

template <class Base>
std::array<int32_t, 3> CBrowseFrame<Base>::SortKeysOfFilesView() const
{
    int32_t order[3] = {};
    if (m_pFilesView == m_pZipView && m_pZipView != nullptr)
        GetSortOrder(m_pZipView->m_sortKeys, order);
    else if (auto* list = dynamic_cast<CFileView*>(m_pFilesView))
        list->GetSortOrder(order);
    return {order[0], order[1], order[2]};
}

template <class Base>
void CBrowseFrame<Base>::ApplySortKeys(const std::array<int32_t, 3>& keys)
{
    if (m_pFilesView == m_pZipView && m_pZipView != nullptr) {
        SetSortOrder(m_pZipView->m_sortKeys, keys.data());
        m_pZipView->Resort();
    } else if (auto* list = dynamic_cast<CFileView*>(m_pFilesView)) {
        list->SetSortOrder(keys.data());
        list->Resort();
    }
}

template <class Base>
void CBrowseFrame<Base>::ApplyWindowOptions(const WindowOptionRecord& record)
{
    WindowStateBlock block;
    if (!ReadWindowState(record, block))
        return;
    ApplyStoredLayout(block);
    if (this->m_hWnd == nullptr)
        return;
    SizeRuleInput input{m_kind, m_nActionStyle, m_nNavigationStyle, 0, 0, 0};
    if (m_pFilePane != nullptr) {
        input.contentWidth = m_pFilePane->m_nTotalWidth;
        input.rowCount = m_pFilePane->m_nRowCount;
        input.rowHeight = m_pFilePane->m_nLineHeight;
    }
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ::GetWindowPlacement(this->m_hWnd, &placement);
    placement.rcNormalPosition = LimitWindowRect(placement.rcNormalPosition, WindowSizeLimit(input));
    const RECT& normal = placement.rcNormalPosition;
    m_pBesideSplitter->SetColumnInfo(0, FirstPaneSize(normal.right - normal.left), 20);
    m_pBelowSplitter->SetRowInfo(0, FirstPaneSize(normal.bottom - normal.top), 20);
    ::SetWindowPlacement(this->m_hWnd, &placement);
    if (m_kind == BrowseKind::explorer)
        SetPreviewPlacement(m_nPreferredPlacement);
}

template <class Base>
WindowStateBlock CBrowseFrame<Base>::CurrentWindowState(const WindowOptionRecord& record) const
{
    WindowStateBlock block;
    // The folder and favourites lists keep no state of their own there.
    WindowStateBlock previous;
    if (ReadWindowState(record, previous))
        block.viewState = previous.viewState;
    block.actionStyle = m_nActionStyle;
    block.navigationStyle = m_nNavigationStyle;
    block.reserved = m_nReserved;
    block.preferredPlacement = m_nPreferredPlacement;
    block.currentPlacement = m_nPlacement;
    block.treeShown = m_bTreeShown ? 1 : 0;
    block.sortKeys = SortKeysOfFilesView();
    block.path = LocationPath();
    block.placement.length = sizeof block.placement;
    if (this->m_hWnd != nullptr)
        ::GetWindowPlacement(this->m_hWnd, &block.placement);
    if (m_pTreeSplitter != nullptr && m_pTreeSplitter->m_hWnd != nullptr)
        m_pTreeSplitter->GetColumnInfo(0, block.tree.current, block.tree.minimum);
    if (m_pBesideSplitter != nullptr && m_pBesideSplitter->m_hWnd != nullptr)
        m_pBesideSplitter->GetColumnInfo(0, block.beside.current, block.beside.minimum);
    if (m_pBelowSplitter != nullptr && m_pBelowSplitter->m_hWnd != nullptr)
        m_pBelowSplitter->GetRowInfo(0, block.below.current, block.below.minimum);
    if (m_pFilesView == m_pZipView && m_pZipView != nullptr)
        m_pZipView->SaveViewState(block.viewState.data());
    return block;
}

template <class Base>
void CBrowseFrame<Base>::SaveWindowState(int direction, WindowOptionRecord& record)
{
    if (direction == 1) {
        WriteWindowState(CurrentWindowState(record), record);
        return;
    }
    WindowStateBlock block;
    if (!ReadWindowState(record, block))
        return;
    ApplyStoredLayout(block);
    ApplySortKeys(block.sortKeys);
    if (m_pFilesView == m_pZipView && m_pZipView != nullptr)
        m_pZipView->RestoreViewState(block.viewState.data());
    if (this->m_hWnd != nullptr && m_pTreeSplitter != nullptr) {
        ::SetWindowPlacement(this->m_hWnd, &block.placement);
        CRect client;
        this->GetClientRect(&client);
        const SplitterSize tree = ClampSplitterSize(block.tree, client.Width());
        const SplitterSize beside = ClampSplitterSize(block.beside, client.Width());
        const SplitterSize below = ClampSplitterSize(block.below, client.Height());
        m_pTreeSplitter->SetColumnInfo(0, tree.current, tree.minimum);
        m_pBesideSplitter->SetColumnInfo(0, beside.current, beside.minimum);
        m_pBelowSplitter->SetRowInfo(0, below.current, below.minimum);
        for (CSplitterWnd* splitter : {m_pTreeSplitter, static_cast<CSplitterWnd*>(m_pBesideSplitter),
                                       static_cast<CSplitterWnd*>(m_pBelowSplitter)})
            splitter->RecalcLayout();
    }
    record.SetPath(LocationPath().c_str());
}

// Routing.

template <class Base>
BOOL CBrowseFrame<Base>::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CView* first = m_pFilesView;
    if (m_kind == BrowseKind::navigator) {
        CView* active = this->GetActiveView();
        if (active != nullptr && active->m_hWnd != nullptr && active->m_hWnd == ::GetFocus())
            first = active;
    }
    if (first != nullptr && first->m_hWnd != nullptr && first->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

template <class Base>
void CBrowseFrame<Base>::OnUpdateFrameTitle(BOOL)
{
    // The title comes from the caption texts alone.
}

// Moves.

template <class Base>
void CBrowseFrame<Base>::OpenPath(const std::string& path, BOOL reuse)
{
    const BrowseWindowHooks& hooks = GetBrowseWindowHooks();
    const char* target = path.empty() ? nullptr : path.c_str();
    if (m_kind == BrowseKind::explorer) {
        if (hooks.openInExplorer)
            hooks.openInExplorer(target, reuse, this);
    } else if (hooks.openInNavigator) {
        hooks.openInNavigator(target, reuse, this);
    }
}

template <class Base>
LRESULT CBrowseFrame<Base>::OnOpenItem(WPARAM wParam, LPARAM lParam)
{
    CComputerDoc* doc = Catalogue();
    if (doc == nullptr)
        return 0;
    const std::string path = CLocationState::OpenItemPath(*doc, wParam, lParam);
    if (!path.empty())
        OpenPath(path, BrowseReuseWindows());
    return 0;
}

template <class Base>
void CBrowseFrame<Base>::OnGotoParent()
{
    CComputerDoc* doc = Catalogue();
    const int target = doc != nullptr ? m_location.GotoParentTarget(*doc) : -1;
    if (target != -1)
        OpenPath(CLocationState::LocationPath(*doc, target, -1), TRUE);
}

template <class Base>
void CBrowseFrame<Base>::OnUpdateGotoParent(CCmdUI* ui)
{
    CComputerDoc* doc = Catalogue();
    ui->Enable(doc != nullptr && m_location.GotoParentTarget(*doc) != -1);
}

template <class Base>
void CBrowseFrame<Base>::OnHistory(UINT id)
{
    CNavigationHistory& history = m_location.m_history;
    const int current = history.Current();
    const std::string path = history.BeginCommand(id);
    if (path.empty())
        return;
    // A place that is gone opens nothing: the history stays with the window.
    if (StillThere(path))
        OpenPath(path, TRUE);
    if (LocationPath() != path)
        history.CancelOpen(current);
    history.EndOpen();
}

template <class Base>
void CBrowseFrame<Base>::OnUpdateHistory(CCmdUI* ui)
{
    ui->Enable(m_location.m_history.IsCommandEnabled(ui->m_nID));
}

template <class Base>
void CBrowseFrame<Base>::OnFolderCombo()
{
    CComputerDoc* doc = Catalogue();
    CFolderCombo* combo = m_pNavigationBar != nullptr ? m_pNavigationBar->m_pFolderCombo : nullptr;
    if (doc == nullptr || combo == nullptr)
        return;
    const int selected = combo->GetCurSel();
    if (selected < 0)
        return;
    const std::string path = CLocationState::FolderComboPath(*doc, static_cast<LRESULT>(combo->GetItemData(selected)));
    if (!path.empty())
        OpenPath(path, TRUE);
}

template <class Base>
LRESULT CBrowseFrame<Base>::FillHistoryMenu(LPARAM lParam, HistoryDirection direction)
{
    CMenu* menu = CMenu::FromHandle(reinterpret_cast<HMENU>(lParam));
    if (menu != nullptr && Catalogue() != nullptr)
        m_location.FillHistoryMenu(*menu, *Catalogue(), direction);
    return 0;
}

template <class Base>
LRESULT CBrowseFrame<Base>::OnBackMenu(WPARAM, LPARAM lParam)
{
    return FillHistoryMenu(lParam, HistoryDirection::back);
}

template <class Base>
LRESULT CBrowseFrame<Base>::OnForwardMenu(WPARAM, LPARAM lParam)
{
    return FillHistoryMenu(lParam, HistoryDirection::forward);
}

template <class Base>
LRESULT CBrowseFrame<Base>::OnPreviewMenu(WPARAM, LPARAM lParam)
{
    if (CMenu* menu = CMenu::FromHandle(reinterpret_cast<HMENU>(lParam))) {
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, ID_TREE_PANEL, "Tree Panel");
    }
    return 0;
}

// Commands.

template <class Base>
void CBrowseFrame<Base>::OnOpen()
{
    ClearPreview();
    const BrowseWindowHooks& hooks = GetBrowseWindowHooks();
    std::string path;
    if (!hooks.openDialog || !hooks.openDialog(this, path) || path.empty())
        return;
    if (m_kind == BrowseKind::explorer) {
        if (hooks.openZipByKind)
            hooks.openZipByKind(path.c_str());
    } else if (hooks.openInNavigator) {
        hooks.openInNavigator(path.c_str(), BrowseReuseWindows(), this);
    }
}

template <class Base>
void CBrowseFrame<Base>::OnNewNavigator()
{
    const BrowseWindowHooks& hooks = GetBrowseWindowHooks();
    if (m_kind == BrowseKind::navigator && hooks.openInNavigator)
        hooks.openInNavigator(nullptr, FALSE, nullptr);
}

template <class Base>
void CBrowseFrame<Base>::OnCloseCommand()
{
    ClearPreview();
    this->PostMessage(WM_CLOSE);
}

template <class Base>
LRESULT CBrowseFrame<Base>::OnCloseMessage(WPARAM, LPARAM)
{
    ClearPreview();
    Closing();
    this->OnClose();
    return 0;
}

template <class Base>
void CBrowseFrame<Base>::OnReuseWindows()
{
    SetBrowseReuseWindows(BrowseReuseWindows() ? FALSE : TRUE);
}

template <class Base>
void CBrowseFrame<Base>::OnUpdateReuseWindows(CCmdUI* ui)
{
    ui->SetCheck(BrowseReuseWindows() ? 1 : 0);
}

namespace
{
int PlacementOfCommand(UINT id)
{
    return id == ID_PREVIEW_BESIDE ? PP_BESIDE : id == ID_PREVIEW_BELOW ? PP_BELOW : PP_NONE;
}
}

template <class Base>
void CBrowseFrame<Base>::OnPreviewPlacement(UINT id)
{
    const int placement = PlacementOfCommand(id);
    if (placement != PP_NONE)
        m_nPreferredPlacement = placement;
    SetPreviewPlacement(placement);
}

template <class Base>
void CBrowseFrame<Base>::OnUpdatePreviewPlacement(CCmdUI* ui)
{
    ui->SetCheck(m_nPlacement == PlacementOfCommand(ui->m_nID) ? 1 : 0);
}

template <class Base>
void CBrowseFrame<Base>::OnPreviewButton()
{
    SetPreviewPlacement(PreviewButtonPlacement(m_nPlacement, m_nPreferredPlacement));
}

template <class Base>
void CBrowseFrame<Base>::OnUpdatePreviewButton(CCmdUI* ui)
{
    ui->SetCheck(m_pPreviewFrame != nullptr ? 1 : 0);
}

template <class Base>
void CBrowseFrame<Base>::OnStatisticsOnly()
{
    m_bStatisticsOnly = !m_bStatisticsOnly;
    // The hint's offer follows the switch.
    m_location.m_strHint = BuildLocationHint(m_location.m_nCode, m_bStatisticsOnly, m_location.m_strHint);
    ShowStatistics();
}

template <class Base>
void CBrowseFrame<Base>::OnUpdateStatisticsOnly(CCmdUI* ui)
{
    ui->SetCheck(m_bStatisticsOnly ? 1 : 0);
}

template <class Base>
void CBrowseFrame<Base>::OnTreePanel()
{
    ShowTreePanel(!m_bTreeShown);
}

template <class Base>
void CBrowseFrame<Base>::OnUpdateTreePanel(CCmdUI* ui)
{
    ui->SetCheck(m_bTreeShown ? 1 : 0);
}

template <class Base>
void CBrowseFrame<Base>::OnActionStyle(UINT id)
{
    const int style = ActionStyleOfCommand(id);
    if (style >= 0)
        ApplyActionStyle(style);
}

template <class Base>
void CBrowseFrame<Base>::OnUpdateActionStyle(CCmdUI* ui)
{
    ui->SetCheck(ActionStyleOfCommand(ui->m_nID) == m_nActionStyle ? 1 : 0);
}

template <class Base>
void CBrowseFrame<Base>::OnNavigationStyle(UINT id)
{
    const int style = NavigationStyleOfCommand(id);
    if (style >= 0)
        ApplyNavigationStyle(style);
}

template <class Base>
void CBrowseFrame<Base>::OnUpdateNavigationStyle(CCmdUI* ui)
{
    ui->SetCheck(NavigationStyleOfCommand(ui->m_nID) == m_nNavigationStyle ? 1 : 0);
}

template <class Base>
void CBrowseFrame<Base>::OnArrange(UINT id)
{
    const int key = ArrangeSortKey(id);
    if (key == SK_NONE)
        return;
    if (m_pFilesView == m_pZipView && m_pZipView != nullptr) {
        SortBy(m_pZipView->m_sortKeys, key);
        m_pZipView->Resort();
    } else if (auto* list = dynamic_cast<CFileView*>(m_pFilesView)) {
        list->SortBy(key);
    }
}

template <class Base>
void CBrowseFrame<Base>::OnPreviewCommand(UINT id)
{
    BusyGuard busy(m_bPreviewBusy);
    if (!busy.Owner())
        return;
    switch (id) {
    case ID_PREVIEW_INITIATE:
        InitiatePreview();
        break;
    case ID_PREVIEW_NEXT:
        StepPreview(2);
        break;
    case ID_PREVIEW_PREVIOUS:
        StepPreview(3);
        break;
    case ID_PREVIEW_UPDATE:
        // Only while a slot holds the item: after a clear there is nothing to show again.
        if (m_nPreviewSlot >= 0 && m_pPreviewBuffers[static_cast<size_t>(m_nPreviewSlot)] != nullptr)
            ShowPreview(m_strPreviewName.c_str(), m_pPreviewBuffers[static_cast<size_t>(m_nPreviewSlot)],
                        m_nPreviewSize);
        break;
    case ID_PREVIEW_CLEAR:
        ClearPreview();
        break;
    default:
        break;
    }
}

template <class Base>
CPrevFrame* CBrowseFrame<Base>::PreviewFrame() const
{
    return dynamic_cast<CPrevFrame*>(m_pPreviewFrame);
}

template <class Base>
void CBrowseFrame<Base>::InitiatePreview()
{
    CPrevFrame* frame = PreviewFrame();
    auto* files = dynamic_cast<CCommonView*>(m_pFilesView);
    if (frame == nullptr || files == nullptr)
        return;
    FreePreviewBuffers();
    frame->SetupSlides(files->GetSelectedCount());
    m_nPreviousItem = -1;
    m_nSlideDirection = 0;
    m_nPreviewItem = FindPreviewable(2, 1, true, -1);
    m_nNextItem = FindPreviewable(2, 0, false, m_nPreviewItem);
}

template <class Base>
void CBrowseFrame<Base>::StepPreview(int direction)
{
    const bool forward = direction == 2;
    int& ahead = forward ? m_nNextItem : m_nPreviousItem;
    int& behind = forward ? m_nPreviousItem : m_nNextItem;
    behind = m_nPreviewItem;
    m_nSlideDirection = direction;
    if (ahead == -1) {
        // Past the end the walk starts again at the other end.
        m_nPreviewItem = FindPreviewable(direction, forward ? 1 : 4, true, -1);
    } else {
        m_nPreviewItem = ahead;
        PreviewItem(m_nPreviewItem);
    }
    ahead = FindPreviewable(direction, 0, false, m_nPreviewItem);
    if (ahead == -1)
        if (CPrevFrame* frame = PreviewFrame())
            frame->EndReached(forward ? 0 : 1);
}

template <class Base>
int CBrowseFrame<Base>::FindPreviewable(int direction, int startMode, bool show, int from)
{
    auto* files = dynamic_cast<CCommonView*>(m_pFilesView);
    if (files == nullptr)
        return -1;
    int item = -1;
    if (startMode != 0)
        item = files->StepItem(startMode, -1, 0);
    else if (from != -1)
        item = files->StepItem(direction, from, 0);
    while (item != -1 && !files->IsKeySelected(item))
        item = files->StepItem(direction, item, 0);
    if (item != -1 && show)
        PreviewItem(item);
    return item;
}

template <class Base>
int CBrowseFrame<Base>::AllocPreviewBuffer(size_t size)
{
    for (size_t slot = 0; slot < m_pPreviewBuffers.size(); ++slot) {
        if (m_pPreviewBuffers[slot] != nullptr)
            continue;
        // An empty file still takes a slot: it previews as nothing, not as too large.
        const size_t bytes = std::max<size_t>(size, 1);
        if (AllocBlock(&m_pPreviewBuffers[slot], bytes) != 0) {
            m_pPreviewBuffers[slot] = nullptr;
            return -1;
        }
        m_nPreviewBufferSizes[slot] = size;
        return static_cast<int>(slot);
    }
    return -1;
}

template <class Base>
void CBrowseFrame<Base>::FreePreviewBuffers()
{
    for (size_t slot = 0; slot < m_pPreviewBuffers.size(); ++slot) {
        if (m_pPreviewBuffers[slot] != nullptr)
            FreeBlock(&m_pPreviewBuffers[slot]);
        m_nPreviewBufferSizes[slot] = 0;
    }
    // What was shown from them is gone with them.
    m_nPreviewSlot = -1;
    m_nPreviewSize = 0;
    m_strPreviewName.clear();
}

template <class Base>
void CBrowseFrame<Base>::ShowHeaderAnd(const char* text)
{
    const std::string markup = m_location.m_strHeader + text;
    ShowPreview(nullptr, markup.c_str(), markup.size());
}

template <class Base>
void CBrowseFrame<Base>::PreviewItem(int item)
{
    if (item == -1)
        return;
    if (m_nFilesMode == 0)
        PreviewMember(item);
    else
        PreviewListItem(item);
}

template <class Base>
void CBrowseFrame<Base>::PreviewListItem(int item)
{
    auto* list = dynamic_cast<CFileView*>(m_pFilesView);
    CComputerDoc* catalogue = list != nullptr ? list->GetCatalogue() : nullptr;
    if (catalogue == nullptr || item < 0 || item >= list->m_records.Capacity())
        return;
    char name[MAX_PATH] = {};
    list->GetItemName(name, item);
    const uint64_t size = list->GetItemSize(item);
    const DisplayRecord& record = list->m_records[item];
    const int folderCode = record.kind == IK_FOLDER ? GetLocationKind(*catalogue, record.key) : 0;
    const int code = ItemStatisticsCode(record.kind, folderCode);
    if (code != 0 || m_bStatisticsOnly) {
        const FileRecord* file = record.kind != IK_FOLDER && list->m_pFiles != nullptr ? &list->m_pFiles[record.key]
                                                                                       : nullptr;
        ShowHeaderAnd(ItemStatisticsText(code, name, file).c_str());
        return;
    }
    FreePreviewBuffers();
    const int slot = size < kFilePreviewLimit ? AllocPreviewBuffer(static_cast<size_t>(size)) : -1;
    if (slot == -1) {
        ShowHeaderAnd(kPreviewSizeError);
        return;
    }
    CString path;
    list->GetItemPath(path, item);
    const size_t slotSize = m_nPreviewBufferSizes[static_cast<size_t>(slot)];
    const long long got = ReadFileInto(path.GetString(), m_pPreviewBuffers[static_cast<size_t>(slot)], slotSize);
    if (got < 0) {
        FreePreviewBuffers();
        return;
    }
    m_nPreviewSlot = slot;
    m_nPreviewSize = PreviewLength(static_cast<size_t>(got), slotSize);
    m_strPreviewName = name;
    ShowPreview(name, m_pPreviewBuffers[static_cast<size_t>(slot)], m_nPreviewSize);
}

template <class Base>
void CBrowseFrame<Base>::PreviewMember(int member)
{
    if (m_pZipView == nullptr)
        return;
    CZipDoc* doc = m_pZipView->GetDocument();
    if (doc != nullptr && (member < 0 || member >= doc->m_nMemberCapacity))
        return;
    char name[MAX_PATH] = {};
    m_pZipView->GetItemName(name, member);
    if (doc != nullptr && m_bStatisticsOnly) {
        ShowHeaderAnd(MemberStatisticsText(name, doc->m_pMembers[member]).c_str());
        return;
    }
    g_ZipObject.m_pCurrentDocument = doc;
    if (doc == nullptr || doc->m_pMembers[member].central.uncompressedSize >= kMemberPreviewLimit) {
        g_ZipObject.m_pCurrentDocument = nullptr;
        ShowHeaderAnd(kPreviewSizeError);
        return;
    }
    FreePreviewBuffers();
    const int slot = AllocPreviewBuffer(doc->m_pMembers[member].central.uncompressedSize);
    if (slot == -1) {
        g_ZipObject.m_pCurrentDocument = nullptr;
        return;
    }
    // The runner asks for the password when a selected member is encrypted:
    // for the preview that is the one member, whatever an action marked.
    std::vector<uint8_t> marks;
    for (int m = doc->m_nFirstMember; m != -1; m = doc->m_pMembers[m].next)
        marks.push_back(doc->m_pMembers[m].mark);
    doc->ClearSelection();
    doc->m_pMembers[member].mark = MM_SELECTED;
    std::vector<uint8_t> bytes;
    const bool failed = CUnZipRunner().ExtractToBuffer(bytes, member);
    size_t index = 0;
    for (int m = doc->m_nFirstMember; m != -1 && index < marks.size(); m = doc->m_pMembers[m].next)
        doc->m_pMembers[m].mark = marks[index++];
    // A clear that came in while the prompt was up took the slot with it.
    void* buffer = m_pPreviewBuffers[static_cast<size_t>(slot)];
    if (failed || buffer == nullptr) {
        FreePreviewBuffers();
        return;
    }
    const size_t length = PreviewLength(bytes.size(), m_nPreviewBufferSizes[static_cast<size_t>(slot)]);
    if (length != 0)
        std::memcpy(buffer, bytes.data(), length);
    m_nPreviewSlot = slot;
    m_nPreviewSize = length;
    m_strPreviewName = name;
    ShowPreview(name, buffer, length);
}

template <class Base>
int CBrowseFrame<Base>::ShowPreview(const char* name, const void* data, size_t size)
{
    int kind = PK_STATISTICS;
    if (name != nullptr) {
        m_strPreviewText = name;
        kind = GetPreviewKind(name);
    } else {
        m_strPreviewText.assign(static_cast<const char*>(data), data != nullptr ? size : 0);
    }
    if (IsPictureKind(kind)) {
        auto* picture = dynamic_cast<CDIBview*>(m_pPreviewViews[PreviewPanes::picture]);
        if (picture != nullptr && picture->LoadPicture(kind, data, size, name)) {
            SelectPreviewView(PreviewPanes::picture);
            picture->Invalidate();
        } else {
            m_strPreviewText = PictureErrorText(kind);
            kind = PK_STATISTICS;
        }
    } else if (kind != PK_STATISTICS) {
        if (auto* text = dynamic_cast<CPreview*>(m_pPreviewViews[PreviewPanes::text])) {
            SelectPreviewView(PreviewPanes::text);
            text->SetData(kind, data, size, name);
        }
    }
    m_nPreviewKind = kind;
    if (kind == PK_STATISTICS) {
        SelectPreviewView(PreviewPanes::statistics);
        PreviewPanes::ShowMarkup(m_pPreviewViews[PreviewPanes::statistics], m_strPreviewText);
    }
    return kind;
}

template <class Base>
void CBrowseFrame<Base>::OnShowWindowKind(UINT id)
{
    const BrowseWindowHooks& hooks = GetBrowseWindowHooks();
    if (m_kind == BrowseKind::explorer && hooks.showWindowKind)
        hooks.showWindowKind(id == ID_SHOW_CONTROL_PANEL ? 0 : 2);
}

template <class Base>
void CBrowseFrame<Base>::OnFavorites()
{
    if (m_kind == BrowseKind::explorer)
        OpenPath(kFavoritesPath, BrowseReuseWindows());
}

template <class Base>
void CBrowseFrame<Base>::OnVirusScan()
{
    // The scan works on the archive the window shows, if it shows one.
    CZipDoc* doc = m_nFilesMode == 0 && m_pZipView != nullptr ? dynamic_cast<CZipDoc*>(m_pZipView->GetDocument())
                                                              : nullptr;
    const auto& scan = GetBrowseWindowHooks().virusScan;
    if (doc == nullptr || !scan)
        return;
    CZipObject& z = g_ZipObject;
    z.m_targetPath = doc->GetPathName();
    GetNameWithoutTags(z.m_archiveFileName, z.m_targetPath, true);
    z.m_pCurrentDocument = doc;
    z.m_pSourceView = m_pZipView;
    scan();
    if (this->m_hWnd != nullptr)
        this->BringWindowToTop();
}

template <class Base>
void CBrowseFrame<Base>::OnCreateDesktopShortcut()
{
    const auto& create = GetBrowseWindowHooks().createDesktopShortcut;
    if (m_kind != BrowseKind::explorer || !create)
        return;
    create(m_location.m_nCode, m_location.m_strDisplayName.c_str(), LocationPath().c_str());
}

template <class Base>
void CBrowseFrame<Base>::OnUpdateDelete(CCmdUI* ui)
{
    if (m_kind != BrowseKind::navigator) {
        ui->ContinueRouting();
        return;
    }
    auto* files = dynamic_cast<CCommonView*>(m_pFilesView);
    ui->Enable(files != nullptr && files->GetSelectedCount() > 0);
}

template <class Base>
void CBrowseFrame<Base>::OnUpdateEnabled(CCmdUI* ui)
{
    ui->Enable(TRUE);
}

// Messages.

template <class Base>
void CBrowseFrame<Base>::SetCaption(const char* text)
{
    const std::string caption = text != nullptr ? text : "";
    if (m_kind == BrowseKind::explorer)
        this->SetWindowText((std::string(kExplorerTitle) + " - " + caption).c_str());
    else
        this->SetWindowText(caption.c_str());
}

template <class Base>
LRESULT CBrowseFrame<Base>::OnCaptionText(WPARAM, LPARAM lParam)
{
    SetCaption(reinterpret_cast<const char*>(lParam));
    return 0;
}

template <class Base>
LRESULT CBrowseFrame<Base>::OnHelpMessage(WPARAM, LPARAM)
{
    if (m_kind != BrowseKind::explorer)
        return this->Default();
    AppServices::ShowHelp(kHelpTopic);
    return TRUE;
}

template <class Base>
LRESULT CBrowseFrame<Base>::OnWindowPosChangingMessage(WPARAM, LPARAM lParam)
{
    const BrowseWindowHooks& hooks = GetBrowseWindowHooks();
    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    if (pos != nullptr && hooks.shellRequestRunning && hooks.shellRequestRunning())
        pos->flags |= SWP_NOZORDER;
    return this->Default();
}

template <class Base>
LRESULT CBrowseFrame<Base>::OnQueryOpenMessage(WPARAM, LPARAM)
{
    const BrowseWindowHooks& hooks = GetBrowseWindowHooks();
    if (hooks.shellRequestRunning && hooks.shellRequestRunning())
        return FALSE;
    return this->Default();
}

template <class Base>
LRESULT CBrowseFrame<Base>::OnQueryNewPalette(WPARAM wParam, LPARAM lParam)
{
    if (m_pPreviewView == nullptr || m_pPreviewView->m_hWnd == nullptr)
        return 0;
    return m_pPreviewView->SendMessage(WM_QUERYNEWPALETTE, wParam, lParam);
}

template <class Base>
LRESULT CBrowseFrame<Base>::OnPaletteChanged(WPARAM, LPARAM lParam)
{
    if (m_pPreviewView == nullptr || m_pPreviewView->m_hWnd == nullptr)
        return 0;
    return m_pPreviewView->SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(m_pPreviewView->m_hWnd), lParam);
}

template <class Base>
void CBrowseFrame<Base>::Activated(bool active)
{
    if (!active)
        return;
    AppServices::WindowActivated(m_kind == BrowseKind::explorer ? 1 : 2, this);
    // A dialog that just closed sets the flag: the folders are as they were.
    if (!g_bSkipActivation && Catalogue() != nullptr)
        Catalogue()->UpdateAllViews(nullptr, HINT_REREAD_FOLDER);
    g_bSkipActivation = 0;
}

template class CBrowseFrame<CFrameWnd>;
template class CBrowseFrame<CMDIChildWnd>;
