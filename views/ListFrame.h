// CListFrame: the frame of the windows over a list document (the Finder,
// the Vaz Evedudavi). It builds the splitter frame's client through five
// operations its subclasses fill (files pane, tree pane, bars, the view a
// new frame starts with, the header bitmap), restores the split from the
// window record, keeps the header's six panes on the files view's columns,
// and adds "Search subfolders" and "Clear List". While the list has no
// filter text those and the pane-mode commands are unavailable.
#pragma once

#include "app/controls/SplitterFrame.h"

class CComputerDoc;

constexpr UINT ID_SEARCH_SUBFOLDERS = 32790;   // "Search &subfolders"
constexpr UINT ID_LIST_CLEAR = 32793;          // "Clear List"

class CListFrame : public CSplitterFrame
{
    DECLARE_DYNAMIC(CListFrame)
public:
    CListFrame();

    virtual BOOL CreateFilesPane(CCreateContext* context);
    virtual BOOL CreateTreePane(CCreateContext* context, int width, int height);
    virtual BOOL CreateBars();
    virtual void ActivateDefaultView();
    virtual UINT GetHeaderBitmapId();

    // The list both views show: the active view's document, else the files view's.
    CComputerDoc* GetListDoc();
    // The Vaz Evedudavi node shows the list, any other folder a file pane.
    FilesViewChoice ChooseFilesView(int folder) override;
    // How many widths the files view reports: a file pane five, a list six.
    int ReportedWidthCount();

protected:
    DECLARE_MESSAGE_MAP()

    BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context) override;
    BOOL CreateHeaderBar();
    bool FilterEmpty();

    LRESULT OnColumnWidths(WPARAM count, LPARAM lParam);
    void OnSearchSubfolders();
    void OnClearList();
    void OnUpdateListCommand(CCmdUI* ui);
    void OnUpdateListTreePane(CCmdUI* ui);
    void OnUpdateListFilesPane(CCmdUI* ui);
    void OnUpdateListSplitPane(CCmdUI* ui);
};
