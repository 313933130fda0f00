// CSplitterFrame: the base of the list frames. A tree pane and a files
// pane side by side (the outer splitter, CSplitWindow), a column-header bar
// under the files pane (the inner splitter, CSplitTool), three view modes,
// the split ratio kept across resizes, the files view replaced by kind when
// a folder needs another one, the files pane's sort, folder and help
// commands, and the placement restored from the environment file.
//
// State: m_nViewMode (splitTreeOnly, splitBoth, splitFilesOnly; files only
// at first) and m_fSplitRatio (0.4 at first) decide the tree column's width
// from the frame's width at every resize. m_pTreeView and m_pFilesView are
// the panes (0, 0) of the outer and inner splitter, set when the client is
// made; m_pFilesView changes when a folder wants another kind of view.
//
// The files view's class and document for a folder come from
// ChooseFilesView, which the list frames fill in; the default keeps the
// view there is. What the frame asks of the views and dialogs above this
// layer goes through SplitFrameHooks.
#pragma once

#include "app/controls/HeaderBar.h"
#include "app/controls/SplitLayout.h"
#include "app/controls/SplitTool.h"
#include "app/controls/SplitWindow.h"
#include "app/controls/TreeTool.h"
#include "framework/MDIChildWnd.h"

struct FrameStateRecord;

class CSplitterFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CSplitterFrame)
public:
    CSplitterFrame();

    // The files view wanted for a catalogue folder; a null class keeps the
    // one there is.
    struct FilesViewChoice
    {
        const CRuntimeClass* viewClass = nullptr;
        CDocument* document = nullptr;
    };
    virtual FilesViewChoice ChooseFilesView(int folder);

    // Shows a catalogue folder in the files pane: the view of the wanted
    // kind (replaced when needed) gets WM_USER+7 with the folder. An index
    // the catalogue does not hold does nothing.
    void ShowFolder(int folder);
    // Mode and ratio from a window record (the list frames' restore); a
    // ratio outside 0 … 1 or an unknown mode gives the default.
    void TakeRestoredLayout(const FrameStateRecord& record);
    // The tree column's width applied for a frame client width.
    void SetTreeColumnWidth(int frameWidth);
    // The catalogue folder the files view lists, or -1.
    int GetFilesViewFolder();

    void OnUpdateFrameTitle(BOOL addToTitle) override;

    CSplitWindow m_wndSplitter;   // tree | files
    CSplitTool m_wndSplitTool;    // files view over the header bar
    CTreeTool m_wndTreeTool;      // never made by the list frames
    CHeaderBar m_wndHeaderBar;
    CView* m_pTreeView = nullptr;
    CView* m_pFilesView = nullptr;
    float m_fSplitRatio = kDefaultSplitRatio;
    int m_nViewMode = splitFilesOnly;

protected:
    DECLARE_MESSAGE_MAP()

    // The client as the list frames make it: the context's view class as
    // the tree, filesViewClass on filesDoc as the files view, the header
    // bar under it. The tree column takes treeWidth.
    BOOL CreateSplitClient(CCreateContext* context, const CRuntimeClass* filesViewClass, CDocument* filesDoc,
                           int treeWidth, int height);
    // The files view of choice.viewClass in place of the one there is.
    BOOL ReplaceFilesView(const FilesViewChoice& choice);
    int ClientWidth() const;

    int OnCreate(LPCREATESTRUCTA cs);
    void OnWindowPosChanging(WINDOWPOS* pos);
    LRESULT OnOpenItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnHeaderScroll(WPARAM, LPARAM lParam);
    LRESULT OnHeaderReset(WPARAM, LPARAM);
    LRESULT OnActivateViewFrame(WPARAM, LPARAM);
    LRESULT OnCommandHelp(WPARAM, LPARAM);
    void OnHelpContents();
    void OnUpdateEnabled(CCmdUI* ui);
    void OnTreePane();
    void OnFilesPane();
    void OnSplitPane();
    void OnUpdateTreePane(CCmdUI* ui);
    void OnUpdateFilesPane(CCmdUI* ui);
    void OnUpdateSplitPane(CCmdUI* ui);
    void OnGotoParent();
    void OnUpdateGotoParent(CCmdUI* ui);
    void OnCreateFolder();
    void OnUpdateCreateFolder(CCmdUI* ui);
    void OnSortBy(UINT id);
    void OnSortByFolder();
    void OnCloseFrame();
    void OnToolbar();
    void OnViewZipList();
    void OnCancelMenu() {}

    // The folder last shown, for when no hook tells the files view's own.
    int m_nShownFolder = -1;
};
