// COldToolBar: a tool bar that draws its buttons itself from one bitmap
// strip instead of wrapping the common tool-bar control; the column-header
// bar (CHeaderBar) is one. Its items are (command, style, image) entries;
// a separator keeps its width in the image field. Layout and hit tests are
// the plain functions of ToolBarLayout.h.
//
// Drawing: every bar shares two memory contexts (the strip, and a
// monochrome mask) and a dither brush, made by the first bar constructed
// and kept until the program ends. A disabled or indeterminate image is
// embossed through the mask; a checked or indeterminate face is dithered.
//
// Mouse: a press on an enabled button captures the mouse and tracks it;
// the button looks pressed exactly while the cursor is over it, and a
// release over it sends the command to the owner (a check box toggles).
// Each press and release asks the owner frame's update handler first, so
// a button disabled meanwhile does nothing.
#pragma once

#include "app/controls/ToolBarLayout.h"
#include "framework/ControlBar.h"

#include <vector>

class COldToolBar : public CControlBar
{
    DECLARE_DYNAMIC(COldToolBar)
public:
    COldToolBar();
    ~COldToolBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    void SetSizes(SIZE button, SIZE image);
    // The buttons sit centred in a bar of that height.
    void SetHeight(int height);
    // The strip, in the current system colours; FALSE when the resource is
    // missing or cannot be loaded.
    BOOL LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCEA(id)); }
    BOOL LoadBitmap(const char* name);
    // ids: one command per item, 0 for a separator; buttons take the images
    // in turn. Without ids the entries are only made. FALSE when memory
    // runs out, keeping the buttons the bar had.
    BOOL SetButtons(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_items.size()); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
    void SetButtonInfo(int index, UINT id, UINT style, int image);
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    // The button being tracked, or -1.
    int GetTrackedButton() const { return m_iButtonCapture; }
    HBITMAP GetStrip() const { return m_hbmImageWell; }

    virtual void GetItemRect(int index, LPRECT rect) const;
    virtual int HitTest(CPoint point);

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void DoPaint(CDC* dc) override;

    CSize m_sizeButton;
    CSize m_sizeImage{16, 15};
    int m_cxSharedBorder = 0;   // neighbouring buttons overlap by this much
    int m_cySharedBorder = 0;
    bool m_bWin4 = true;        // the flat Windows 4 look

protected:
    DECLARE_MESSAGE_MAP()

    void InvalidateButton(int index);
    // Asks the command target's update handler about one button.
    void UpdateButton(int index);
    // Selects the strip and a mask of the button size into the shared
    // contexts; false when that fails. EndDrawButton puts them back.
    bool PrepareDrawButton();
    void EndDrawButton();
    void DrawButton(CDC* dc, int x, int y, int image, UINT style);
    void CreateMask(int image, CPoint offset, bool hilite, bool hiliteShadow);

    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCancelMode();
    void OnSysColorChange();

    std::vector<ToolItem> m_items;
    HBITMAP m_hbmImageWell = nullptr;   // owned
    HINSTANCE m_hInstImageWell = nullptr;
    HRSRC m_hRsrcImageWell = nullptr;
    int m_iButtonCapture = -1;
    // Update handlers that are missing disable their buttons.
    BOOL m_bDisableIfNoHandler = TRUE;

private:
    HGDIOBJ m_oldStrip = nullptr;
    HGDIOBJ m_oldMask = nullptr;
    HBITMAP m_mask = nullptr;
};

// A bitmap resource in the current system colours, drawn through the tool
// bars' shared strip context; nullptr when missing or unreadable.
HBITMAP LoadStripBitmap(HINSTANCE module, const char* resource);
