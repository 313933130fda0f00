// CZipListView: the Vaz Evedudavi list: the zip-file list with
// single-click opening, the Keenpack commands, a press that makes it the
// docking frame's key target and a drop that extracts into the default
// extract folder.
#pragma once

#include "framework/ToolTipCtrl.h"
#include "views/ListView.h"

#include <functional>
#include <string>

class CZipListView : public CListView
{
    DECLARE_DYNCREATE(CZipListView)
public:
    CZipListView();
    ~CZipListView() override;

    void SetAsDragSource() override;
    int SetAsDropTarget(DisplayNode* node, int x, int y) override;
    CWnd* GetFocusWindow() override;
    void ReleaseKeyTarget() override;
    BOOL OnLeftRelease(UINT flags, int x, int y) override;
    void ShowContextMenu(int screenX, int screenY, int reserved) override;
    void OpenItem(int key) override;

    // The tool tip over a row: the zip file's full path in lower case;
    // -1 (and no text) beside the rows, else the row's record.
    int ToolTipAt(CPoint point, std::string& text);

    // Hooks of the windows above this layer: the docking frame's key
    // target, and a Navigator window on a folder ("Show home folder").
    using KeyTargetHook = std::function<void(CWnd* view)>;
    using OpenNavigatorHook = std::function<void(int folder)>;
    static KeyTargetHook SetKeyTargetHook(KeyTargetHook hook);
    static OpenNavigatorHook SetOpenNavigatorHook(OpenNavigatorHook hook);

    // "Single click to Open", on at start.
    BOOL m_bSingleClickOpen = TRUE;
    // The tip over the rows, made with the first mouse move; the record
    // whose path it shows (-1 none).
    CToolTipCtrl m_toolTip;
    int m_nTipRecord = -1;

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnEraseBkgnd(CDC* dc);
    void OnMouseMove(UINT flags, CPoint point);
    void OnShowHomeFolder();
    void OnHelpContents();
    void OnSingleClickOpen();
    void OnUpdateSingleClickOpen(CCmdUI* cmdUI);
    void OnUpdateRenameItem(CCmdUI* cmdUI);
};
