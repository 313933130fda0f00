// CToolBar: a control bar over the common tool-bar control. Its buttons come
// from an RT_TOOLBAR resource (version 1, image width, image height, count,
// then one command id per item, 0 for a separator) and the bitmap of the same
// id, its images in a row. A button's style (TBBS_ bits) joins the control's
// button style and state. A separator can make room for a child control:
// SetButtonInfo gives it a width, GetItemRect its place. With CBRS_TOOLTIPS
// the frame answers the tool tips from the command's string resource
// ("status text\ntool tip"); with CBRS_FLYBY the status text shows in the
// frame's status bar while the cursor is over the button.
#pragma once

#include "framework/ControlBar.h"

#include <commctrl.h>

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    // ctrlStyle: the control's own styles (TBSTYLE_FLAT ...).
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                  UINT id = AFX_IDW_TOOLBAR);

    BOOL LoadToolBar(UINT id);
    BOOL LoadToolBar(const char* name);
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(const char* name);
    // ids: one command per item, ID_SEPARATOR for a separator; images follow the buttons.
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(SIZE button, SIZE image);
    // The buttons sit centred in a bar of that height.
    void SetHeight(int height);

    int GetCount() const;
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    virtual void GetItemRect(int index, LPRECT rect) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    // For a separator, image is its width in pixels.
    void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
    void SetButtonInfo(int index, UINT id, UINT style, int image);

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void SetBarStyle(DWORD style) override;

    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};

protected:
    DECLARE_MESSAGE_MAP()

    BOOL LoadToolBarResource(HINSTANCE module, const char* name);
    BOOL LoadBitmapResource(HINSTANCE module, const char* name);
    // A vertical bar wraps after every button.
    void SetWrapping(BOOL vertical);

    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    void OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params);
    void OnNcPaint();
    void OnHotItemChange(NMHDR* header, LRESULT* result);

    HBITMAP m_hbmImageWell = nullptr;   // owned
    int m_nImages = 0;
};
