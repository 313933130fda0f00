// CBrowseFrame: the one window logic of the Explorer (over CFrameWnd) and
// the Navigator (over CMDIChildWnd). A folder tree on the left, a files
// pane that shows the archive view, the folder list or the Vaz Evedudavi
// list, and a preview beside or below the files or none.
//
// All arrangements exist at once and only one is shown: the files frame
// alone, the beside splitter (files | preview) or the below splitter (files
// over preview), each alone or in the tree splitter's second pane. The one
// shown carries the frame's pane id; hidden ones carry kHiddenPaneId. The
// views move between the arrangements by changing their parent; inside a
// container the shown files view carries the pane id and the others their
// own ids, likewise the preview views inside a preview frame.
//
// What differs between the two windows is the kind given to the
// constructor (BrowseKind) and the activation, closing and destruction the
// two thin classes do themselves. The plain rules live in
// BrowseWindowRules.h, the location and history in LocationState.h, and
// what the window asks of the program in BrowseWindowHooks.h.
#pragma once

#include "app/base/WindowOptionRecord.h"
#include "framework/FrameWnd.h"
#include "framework/SplitterWnd.h"
#include "views/BrowseWindowRules.h"
#include "views/LocationState.h"
#include "views/NavigationBar.h"

#include <array>
#include <string>

class CCmdUI;
class CCustomSplitter;
class CExplorerSubFrame;
class CFilePane;
class CFolderCombo;
class CPrevFrame;
class CTreeView;
class CView;
class CZLFloatView;
class CZipDoc;
class CZipView;

constexpr UINT kHiddenPaneId = 0xE9FF;

template <class Base>
class CBrowseFrame : public Base
{
public:
    explicit CBrowseFrame(BrowseKind kind);
    ~CBrowseFrame() override;

    // Lays a new window out by a window-option record: styles, placements,
    // tree panel, then the size rule.
    void ApplyWindowOptions(const WindowOptionRecord& record);
    // Moves to a location: a path, or a catalogue folder node (-1 none) and
    // file record (-1 the folder itself).
    void ShowLocation(const char* path, int folder, int file);
    // direction 1 writes the window-state block into the record, 0 applies it
    // from a record of version 2 and size 670 (and writes the location back).
    void SaveWindowState(int direction, WindowOptionRecord& record);
    // The archive view leaves, or joins, an archive document.
    void DetachZipView(CZipDoc* doc);
    void AttachZipView(CZipDoc* doc);
    CZipView* GetZipView() const { return m_pZipView; }
    // While the files pane shows an archive: Goto Parent.
    void LeaveArchive();

    void ShowTreePanel(BOOL show);
    void SetPreviewPlacement(int placement);
    // The files view of the location (0 archive, 1 folder list, 2 favourites).
    void SelectFilesView();
    void SelectPreviewView(int kind);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnUpdateFrameTitle(BOOL) override;

    // The full path of the current location ("" before the first move).
    std::string LocationPath() const;
    BrowseKind Kind() const { return m_kind; }
    // The shown bars: an action bar, a navigation bar (nullptr when none).
    CCorvTool* ShownActionBar() const { return m_pActionBar; }
    CNavigationBar* ShownNavigationBar() const { return m_pNavigationBar; }
    // What the statistics view shows now.
    std::string ShownMarkup() const;

    // The preview of the selected items. Items are the current files view's
    // keys: record indices in the folder and favourites lists, members in
    // the archive view.
    // Preview or statistics of one item (-1 nothing).
    void PreviewItem(int item);
    // Data with its name, or markup without one; the kind shown (0 markup).
    int ShowPreview(const char* name, const void* data, size_t size);
    // The first free slot with a block of size bytes; -1 when none is free
    // or the block cannot be had.
    int AllocPreviewBuffer(size_t size);
    // Frees every slot and forgets the preview they held.
    void FreePreviewBuffers();
    // The next selected item from `from` in the direction (2 forward, 3
    // back), or with a start mode (1 first, 4 last) from that end; -1 when
    // there is none. Previews it when show is set.
    int FindPreviewable(int direction, int startMode, bool show, int from);

    // Preview state.
    int m_nPreviewKind = 0;
    std::string m_strPreviewText;   // the name shown, or the markup
    bool m_bPreviewBusy = false;
    bool m_bClearPending = false;
    bool m_bStatisticsOnly = false;
    int m_nPreviousItem = -1;
    int m_nNextItem = -1;
    int m_nSlideDirection = 0;      // 0 none, 2 forward, 3 backward
    int m_nPreviewSlot = -1;
    int m_nPreviewItem = -1;
    size_t m_nPreviewSize = 0;
    std::string m_strPreviewName;
    // Bars and placement.
    int m_nActionStyle;
    int m_nNavigationStyle;
    uint8_t m_nReserved = 0;
    int m_nPreferredPlacement;
    std::array<CTiledToolBar, 3> m_wndActionBars;
    CNavigationBar m_wndShortBar;
    CNavigationBar m_wndLongBar;
    std::array<CFolderCombo*, 2> m_pFolderCombos{};
    CCorvTool* m_pActionBar = nullptr;
    CNavigationBar* m_pNavigationBar = nullptr;
    int m_nCloseImage = 0;   // the Close button's image on both navigation bars
    // Panes.
    CFrameWnd* m_pPreviewFrame = nullptr;
    CExplorerSubFrame* m_pContainer = nullptr;
    CExplorerSubFrame* m_pFilesFrame = nullptr;
    CExplorerSubFrame* m_pBesideContainer = nullptr;
    CExplorerSubFrame* m_pBelowContainer = nullptr;
    CFrameWnd* m_pBesidePreview = nullptr;
    CFrameWnd* m_pBelowPreview = nullptr;
    CCustomSplitter* m_pBesideSplitter = nullptr;
    CCustomSplitter* m_pBelowSplitter = nullptr;
    CSplitterWnd* m_pTreeSplitter = nullptr;
    // Views.
    CTreeView* m_pTreeView = nullptr;
    BOOL m_bTreeShown = FALSE;
    BOOL m_bTreeAtCreation;
    CView* m_pFilesView = nullptr;
    CView* m_pPreviewView = nullptr;
    CZipView* m_pZipView = nullptr;
    CFilePane* m_pFilePane = nullptr;
    CZLFloatView* m_pFavorites = nullptr;
    std::array<CView*, 3> m_pPreviewViews{};
    // Location.
    CLocationState m_location;
    int m_nFilesMode = 1;
    int m_nPlacement = PP_UNSET;
    int m_nPreviewView = 3;
    std::array<void*, 30> m_pPreviewBuffers{};
    std::array<size_t, 30> m_nPreviewBufferSizes{};   // what each slot holds at most

protected:
    // Template members write the maps by hand; see BrowseFrame.cpp.
    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override;

    BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context) override;
    int OnCreate(LPCREATESTRUCTA cs);
    BOOL CreateBar(CCorvTool& bar, UINT id);
    BOOL CreateFolderCombo(CNavigationBar& bar, int index);
    CExplorerSubFrame* CreateSubFrame(CWnd* parent, UINT id);

    // The id the shown arrangement takes: the tree splitter's second pane
    // while the tree is shown.
    UINT ArrangementPaneId() const;
    CWnd* Arrangement(int placement) const;
    void MoveFilesViews(CWnd* container);
    void SwapShown(CView* shown, CView* next, CWnd* container);
    void SetCloseButton(CNavigationBar& bar);
    void ApplyActionStyle(int style);
    void ApplyNavigationStyle(int style);
    void ApplyStoredLayout(const WindowStateBlock& block);
    WindowStateBlock CurrentWindowState(const WindowOptionRecord& record) const;
    // Opens a path through the application; reuse lets this window show it.
    void OpenPath(const std::string& path, BOOL reuse);
    // The statistics view shows the location's markup.
    void ShowStatistics();
    void ClearPreview();
    // The statistics pane shows the location header and the text.
    void ShowHeaderAnd(const char* text);
    void PreviewListItem(int item);
    void PreviewMember(int member);
    // The slide steps: Initiate, Next, Previous.
    void InitiatePreview();
    void StepPreview(int direction);
    CPrevFrame* PreviewFrame() const;
    void SetCaption(const char* text);
    void ApplySortKeys(const std::array<int32_t, 3>& keys);
    std::array<int32_t, 3> SortKeysOfFilesView() const;

    // Handlers.
    void OnOpen();
    void OnNewNavigator();
    void OnCloseCommand();
    void OnReuseWindows();
    void OnUpdateReuseWindows(CCmdUI* ui);
    void OnPreviewPlacement(UINT id);
    void OnUpdatePreviewPlacement(CCmdUI* ui);
    void OnPreviewButton();
    void OnUpdatePreviewButton(CCmdUI* ui);
    void OnStatisticsOnly();
    void OnUpdateStatisticsOnly(CCmdUI* ui);
    void OnTreePanel();
    void OnUpdateTreePanel(CCmdUI* ui);
    void OnActionStyle(UINT id);
    void OnUpdateActionStyle(CCmdUI* ui);
    void OnNavigationStyle(UINT id);
    void OnUpdateNavigationStyle(CCmdUI* ui);
    void OnArrange(UINT id);
    void OnGotoParent();
    void OnUpdateGotoParent(CCmdUI* ui);
    void OnHistory(UINT id);
    void OnUpdateHistory(CCmdUI* ui);
    void OnFolderCombo();
    void OnPreviewCommand(UINT id);
    void OnShowWindowKind(UINT id);
    void OnFavorites();
    void OnVirusScan();
    void OnCreateDesktopShortcut();
    void OnUpdateDelete(CCmdUI* ui);
    void OnUpdateEnabled(CCmdUI* ui);
    LRESULT OnOpenItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptionText(WPARAM, LPARAM lParam);
    LRESULT OnBackMenu(WPARAM, LPARAM lParam);
    LRESULT OnForwardMenu(WPARAM, LPARAM lParam);
    LRESULT OnPreviewMenu(WPARAM, LPARAM lParam);
    LRESULT OnHelpMessage(WPARAM, LPARAM);
    LRESULT OnCloseMessage(WPARAM, LPARAM);
    LRESULT OnWindowPosChangingMessage(WPARAM, LPARAM lParam);
    LRESULT OnQueryOpenMessage(WPARAM, LPARAM);
    LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaletteChanged(WPARAM, LPARAM lParam);
    LRESULT FillHistoryMenu(LPARAM menu, HistoryDirection direction);
    LRESULT OnCreateMessage(WPARAM, LPARAM lParam);

    // Activation, for both windows: the program's current window and a
    // refresh of the catalogue's views.
    void Activated(bool active);
    // Before the framework's close: the thin classes tell the registry.
    virtual void Closing() {}

    const BrowseKind m_kind;
};
