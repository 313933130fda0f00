// CZipListFrame: the Vaz Evedudavi window, the list frame over the global
// list of favourite folders. It lives as a bordered child inside the
// docking frame (not in an MDI client), with the list tree on the left, the
// zip-file list on the right, a three-button title bar and a tool bar
// (hidden at first) above them.
#pragma once

#include "views/ListFrame.h"
#include "views/ZipListTitleBar.h"
#include "views/ZipListTool.h"

constexpr UINT ID_ZIPLIST_TOOL = 32794;        // "Zip List Tool"
constexpr UINT ID_HIDE_ZIPLIST = 32941;        // "Hide Vaz Evedudavi"
constexpr UINT ID_CLEAR_ZIP_FAVORITES = 32983; // "Clear Vaz Evedudavi"
constexpr UINT ID_BUILD_ZIP_FAVORITES = 32984; // "Build Vaz Evedudavi"
constexpr UINT ID_ZIPLIST_MENU = 32987;        // "List Menu"
constexpr UINT IDR_ZIPLIST_MENU = 286;
constexpr UINT IDB_ZIPLIST_TOOL = 120;
constexpr UINT IDB_ZIPLIST_HEADER = 176;
constexpr UINT IDB_ZIPLIST_TITLE = 280;
constexpr int kZipListInset = 5;

class CZipListFrame : public CListFrame
{
    DECLARE_DYNCREATE(CZipListFrame)
public:
    CZipListFrame();
    ~CZipListFrame() override;

    // The list tree's class.
    virtual const CRuntimeClass* GetTreeViewClass();

    BOOL CreateFilesPane(CCreateContext* context) override;
    BOOL CreateTreePane(CCreateContext* context, int width, int height) override;
    BOOL CreateBars() override;
    void ActivateDefaultView() override;
    UINT GetHeaderBitmapId() override;

    // A plain child of parent, which is no MDI client.
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_BORDER, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    BOOL DestroyWindow() override;
    void ActivateFrame(int showCommand = -1) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnBuildZipFavorites();
    void OnClearZipFavorites();
    void OnUpdateClearZipFavorites(CCmdUI* ui);

    CZipListTitleBar m_wndTitleBar;
    CZipListTool m_wndZipListTool;

protected:
    DECLARE_MESSAGE_MAP()
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    int OnCreate(LPCREATESTRUCTA cs);
    void OnDestroy();
    // Its place in the docking frame: that frame's window rectangle in its
    // client coordinates less the inset at the left, the top and the right.
    bool InsetInParentFrame(RECT& rect) const;
    LRESULT OnSizeParent(WPARAM, LPARAM lParam);
    LRESULT OnTitleWidths(WPARAM, LPARAM lParam);
    LRESULT OnActivateNothing(WPARAM, LPARAM);
    void OnZipListTool();
    void OnUpdateZipListTool(CCmdUI* ui);
    void OnListMenu();
    void OnZipListHelp();
    void OnUpdateAlwaysEnabled(CCmdUI* ui);
};

// The docked Vaz Evedudavi frame, through which the main frame and the
// application object build and clear the list; nullptr when there is none.
extern CZipListFrame* g_pZipListFrame;
